/*
 * Keeps the object tree and drives the lifecycle of the components on it. SetActive and SetParent
 * compare the active state before and after a change, and only a real crossing runs Activate or
 * Deactivate through the subtree. Two flags on each component make Awake run once and keep
 * OnEnable and OnDisable paired. World position, rotation and scale are not stored but worked out
 * from the parent chain on each call, so moving a parent moves its children at once.
 */
#include "engine/GameObject.h"

#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

GameObject::~GameObject() = default;

// One inactive or suspended ancestor is enough to make this false, as is a scene that is not
// loaded.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf || o->_suspended)
            return false;
    return _scene->isLoaded();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    // Must be read before the flag changes. Under an inactive parent both readings are false, so
    // only the flag is set; the parent's own activation reaches this object later.
    bool was = activeInHierarchy();
    _activeSelf = active;
    ChangeCounter::Bump();
    bool now = activeInHierarchy();
    if (!was && now)
        Activate();
    else if (was && !now)
        Deactivate();
}

void GameObject::Activate() {
    if (destroyed())
        return;
    // Index loop: Awake may add components to this object.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // The pointer stays good when the vector grows, because the components sit behind
        // unique_ptr.
        Component* c = _components[i].get();
        if (c->destroyed())
            continue;
        if (!c->_awoken) {
            c->_awoken = true;
            c->Awake();
        }
        if (!activeInHierarchy())
            return; // Awake switched the object off
        // Awake also runs on disabled components, but OnEnable does not. The second flag stops a
        // repeat if Awake already led to the enabling.
        if (c->_enabled && !c->_enabledCalled) {
            c->_enabledCalled = true;
            c->OnEnable();
        }
    }
    // Iterates over a copy because callbacks may add, move or reorder children; the test in the
    // loop passes over those that have left this parent.
    auto children = _children;
    for (auto* child : children)
        if (child->_activeSelf && child->_parent == this && child->activeInHierarchy())
            child->Activate();
}

void GameObject::Deactivate() {
    auto& runtime = Runtime::Current();
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Routines stop for every component, even one that is disabled, and before its OnDisable
        // runs.
        runtime.StopAllRoutines(*c);
        if (c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
    auto children = _children;
    for (auto* child : children)
        if (child->_activeSelf && child->_parent == this)
            child->Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Set before Awake, which may already use its object. On an inactive object nothing more
    // happens here, and Activate later makes the calls.
    c->_gameObject = this;
    _components.push_back(std::move(component));
    ChangeCounter::Bump();
    if (activeInHierarchy() && !destroyed()) {
        c->_awoken = true;
        c->Awake();
        // Checked again because Awake may have disabled or destroyed the component or switched the
        // object off.
        if (c->_enabled && !c->_enabledCalled && activeInHierarchy() && !c->destroyed()) {
            c->_enabledCalled = true;
            c->OnEnable();
        }
    }
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto* child : _children)
        if (child->_name == name && !child->destroyed())
            return child;
    return nullptr;
}

// "Panel/Title" first looks for Panel among the children, then for Title among Panel's. A part
// that is not found ends the loop with null. Inactive children are found too, and the first of
// equal names wins.
GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        auto slash = path.find('/', start);
        auto part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        current = current->FindChild(part);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(current);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // A cycle would make every walk up the parents endless.
    for (GameObject* p = parent; p; p = p->_parent)
        assert(p != this && "an object cannot become its own descendant");
    // World values depend on the old parent chain, so they are taken before the links change.
    Vector3 world = position();
    Vector3 worldScale = lossyScale();
    bool was = activeInHierarchy();

    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        _scene->RemoveRoot(this);
    }
    _parent = parent;
    ChangeCounter::Bump();
    if (parent) {
        if (&parent->scene() != _scene)
            MoveToScene(&parent->scene());
        parent->_children.push_back(this);
    } else {
        _scene->AddRoot(this);
    }

    if (worldPositionStays) {
        SetPosition(world);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::One();
        // World scale 2 under a parent of scale 4 becomes local scale 0.5. A parent scale of zero
        // cannot be divided out, so the world value is kept as it is.
        auto ratio = [](float w, float p) { return p == 0 ? w : w / p; };
        transform.localScale = {ratio(worldScale.x, parentScale.x), ratio(worldScale.y, parentScale.y),
                                ratio(worldScale.z, parentScale.z)};
    }

    // Lifecycle calls come last, so handlers see the object in its final place.
    bool now = activeInHierarchy();
    if (!was && now)
        Activate();
    else if (was && !now)
        Deactivate();
}

void GameObject::MoveToScene(Scene* scene) {
    // Taken from the old scene before _scene is overwritten. Each object is handed over
    // separately, hence the recursion through the children.
    auto owned = _scene->Take(this);
    _scene = scene;
    scene->Adopt(std::move(owned));
    for (auto* child : _children)
        child->MoveToScene(scene);
}

int GameObject::siblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->rootObjects();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    // Removed first, so the index counts positions without this object: moving A to 1 in A, B, C
    // gives B, A, C.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    ChangeCounter::Bump();
}

void GameObject::SetAsLastSibling() {
    // The clamp in SetSiblingIndex turns this oversized index into the end of the list.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

namespace {
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0)
        return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

Vector3 GameObject::lossyScale() const {
    Vector3 s = transform.localScale;
    for (const GameObject* p = _parent; p; p = p->_parent)
        s = s.Scale(p->transform.localScale);
    return s;
}

float GameObject::rotationZ() const {
    float r = transform.localRotationZ;
    for (const GameObject* p = _parent; p; p = p->_parent)
        r += p->transform.localRotationZ;
    return r;
}

// Scales, then rotates, then shifts. At (10, 0) with scale 2 and 90 degrees, the local point (1,
// 0) becomes (2, 0), then (0, 2), then (10, 2). The call to position() climbs to the root through
// each parent's TransformPoint.
Vector3 GameObject::TransformPoint(Vector3 local) const {
    return position() + RotateZ(local.Scale(lossyScale()), rotationZ());
}

// Undoes the steps of TransformPoint in reverse order. An axis with zero scale gives 0, since its
// local value cannot be recovered.
Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 d = RotateZ(world - position(), -rotationZ());
    Vector3 s = lossyScale();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

Vector3 GameObject::position() const {
    return _parent ? _parent->TransformPoint(transform.localPosition) : transform.localPosition.get();
}

void GameObject::SetPosition(Vector3 world) {
    transform.localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
}

} // namespace Engine
