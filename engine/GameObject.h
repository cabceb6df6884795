#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Watched.h"

#include <cassert>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class Scene;

// Position, rotation about z and scale relative to the parent. 2D games need no more.
// Each field's writes are counted, as every other state the screen shows.
struct Transform {
    Watched<Vector3> localPosition;
    Watched<float> localRotationZ = 0; // degrees
    Watched<Vector3> localScale = Vector3::One();
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        ChangeCounter::Bump();
    }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) {
        _tag = std::move(tag);
        ChangeCounter::Bump();
    }
    Watched<int> layer = 0;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Scene& scene() const { return *_scene; }
    GameObject* parent() const { return _parent; }
    const std::vector<GameObject*>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const {
        return index < _children.size() ? _children[index] : nullptr;
    }
    GameObject* FindChild(const std::string& name) const;
    // A slash-separated path of child names below this object ("Panel/Title").
    GameObject* Find(const std::string& path) const;
    // Null parent makes it a root of its scene. worldPositionStays keeps where it is on screen.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Transform transform;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    float rotationZ() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed())
                out.push_back(t);
        return out;
    }
    // Searches this object, then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (includeInactive || o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }
    // Searches this object, then its children depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto* child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;

    GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

    void Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy())
            return;
        for (auto* t : GetComponents<T>())
            out.push_back(t);
        for (auto* child : _children)
            child->CollectInChildren<T>(out, includeInactive);
    }
    // Lifecycle calls when the object enters or leaves the active hierarchy.
    void Activate();
    void Deactivate();
    void MoveToScene(Scene* scene);

    std::string _name;
    std::string _tag = "Untagged";
    Scene* _scene = nullptr;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _suspended = false; // being built from a template or scene: no lifecycle calls yet
};

} // namespace Engine
