#pragma once

#include "shell/scenes/SceneBase.h"
#include "shell/scenes/SceneContext.h"

class NewsScreenViewHandler;

namespace Nimbrel::Scene {

// NEWS: the title news, fetched once when the popup is created.
class News : public Talvex::SceneManagement::SceneBase<Talvex::SceneManagement::SceneContext> {
public:
    // Set on the template.
    NewsScreenViewHandler* _viewHandler = nullptr;

    void OnCloseButtonClick();

protected:
    void Awake() override;
};

} // namespace Nimbrel::Scene
