/*
 * Keeps a scene's objects in two lists: _objects owns them, while _roots holds plain pointers in
 * hierarchy order. Creating an object fills the owning list, then links it to its parent or to the
 * roots. Take and Adopt move ownership alone, so root and parent links must be changed separately.
 * DeleteDestroyed later frees what has been marked destroyed.
 */
#include "engine/Scene.h"

#include "engine/Runtime.h"

#include <algorithm>

namespace Engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    assert(!parent || &parent->scene() == this);
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* o = owned.get();
    _objects.push_back(std::move(owned));
    ChangeCounter::Bump();
    if (parent) {
        o->_parent = parent;
        parent->_children.push_back(o);
    } else {
        AddRoot(o);
    }
    return *o;
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (auto& o : _objects)
        out.push_back(o.get());
    return out;
}

void Scene::AddRoot(GameObject* o, int index) {
    // A negative or too large index appends; with three roots, 1 inserts before the second and 7
    // goes last.
    if (index < 0 || index > static_cast<int>(_roots.size()))
        _roots.push_back(o);
    else
        _roots.insert(_roots.begin() + index, o);
    ChangeCounter::Bump();
}

void Scene::RemoveRoot(GameObject* o) {
    _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
    ChangeCounter::Bump();
}

std::unique_ptr<GameObject> Scene::Take(GameObject* o) {
    for (auto it = _objects.begin(); it != _objects.end(); ++it)
        if (it->get() == o) {
            // Moving the pointer out first leaves an empty slot, so the erase does not delete the
            // object.
            auto owned = std::move(*it);
            _objects.erase(it);
            return owned;
        }
    assert(false && "object not owned by this scene");
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> o) {
    _objects.push_back(std::move(o));
}

void Scene::DeleteDestroyed() {
    ChangeCounter::Bump();
    // Detach first, so no surviving object keeps a pointer to a deleted one.
    for (auto& o : _objects) {
        if (!o->destroyed())
            continue;
        // A destroyed parent's child list is left alone, as it goes in the same sweep.
        if (o->_parent && !o->_parent->destroyed()) {
            auto& siblings = o->_parent->_children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o.get()), siblings.end());
        }
        if (!o->_parent)
            RemoveRoot(o.get());
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->destroyed(); });
}

} // namespace Engine
