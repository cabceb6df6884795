#pragma once

namespace Engine {
class Scene;
}

namespace Nimbrel::Content {

// The CHANGE_NAME popup: title, name field, error label (hidden), OK and close buttons; its name
// change goes to the PlayFabProfile of the object tagged "PlayFab".
void BuildChangeNameScene(Engine::Scene& scene);

} // namespace Nimbrel::Content
