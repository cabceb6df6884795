#pragma once

#include "engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// A loaded scene: it owns its objects; its roots keep their order.
class Scene {
public:
    Scene(int buildIndex, std::string name) : _buildIndex(buildIndex), _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return _buildIndex; }
    const std::string& name() const { return _name; }
    bool isLoaded() const { return _loaded; }
    const std::vector<GameObject*>& rootObjects() const { return _roots; }

    // Creates an object in this scene, under parent when given (which must be in this scene).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Every object of the scene, roots and children, in creation order.
    std::vector<GameObject*> AllObjects() const;
    std::size_t objectCount() const { return _objects.size(); }

private:
    friend class Runtime;
    friend class GameObject;

    void AddRoot(GameObject* o, int index = -1);
    void RemoveRoot(GameObject* o);
    std::unique_ptr<GameObject> Take(GameObject* o);
    void Adopt(std::unique_ptr<GameObject> o);
    void DeleteDestroyed();

    int _buildIndex;
    std::string _name;
    bool _loaded = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};

} // namespace Engine
