#pragma once
// Scene graph: nodes own their components and children. Lifecycle of a component:
//   creation hook (onCreated)  - when its node is created and first active
//   set-up (onSetUp)           - once, before its first frame tick
//   frame tick (onFrame)       - every frame while its node is active in the hierarchy
//   destroy hook (onDestroyed) - when its node is destroyed
// A node that is inactive when created defers these hooks until it is first active.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class Node;
class Scene;
class World;

// A component class's identity, so getComponent finds a class without the language's run-time
// type information (the browser's build goes without it: it is large there). Its address is
// the identity; each class that getComponent or handle asks for names itself with
// ENGINE_COMPONENT(Class, Base), and asking for one that does not fails to compile.
using ComponentKind = const void*;
template <class T>
inline constexpr char kComponentKind = 0;

#define ENGINE_COMPONENT(Class, Base)                                                                  \
public:                                                                                                \
    using ComponentClass = Class;                                                                      \
    void* asKind(engine::ComponentKind kind) override {                                                \
        return kind == &engine::kComponentKind<Class> ? static_cast<void*>(this) : Base::asKind(kind); \
    }

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void onCreated() {}
    virtual void onSetUp() {}
    virtual void onFrame(float /*deltaTime*/) {}
    virtual void onDestroyed() {}

    using ComponentClass = Component;
    // This component as the class of `kind`, or null when it is none (ENGINE_COMPONENT).
    virtual void* asKind(ComponentKind kind) { return kind == &kComponentKind<Component> ? this : nullptr; }

    Node& node() const { return *node_; }
    bool hasNode() const { return node_ != nullptr; }
    World& world() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Active in the hierarchy and enabled.
    bool isActiveAndEnabled() const;

    bool created() const { return created_; }
    bool setUp() const { return setUp_; }
    bool destroyed() const { return !token_->alive; }
    uint64_t creationOrder() const { return order_; }

    template <class T = Component>
    Handle<T> handle() {
        return Handle<T>(As<T>(this), token_);
    }

    // Engine roles, so the frame loop finds visuals and animators without casts.
    enum Role : uint8_t { kRoleVisual = 1, kRoleAnimator = 2 };
    bool hasRole(Role role) const { return (roles_ & role) != 0; }

    // `component` as a T, or null when it is none (or null).
    template <class T>
    static T* As(Component* component) {
        static_assert(std::is_same_v<typename T::ComponentClass, T>, "the class needs ENGINE_COMPONENT(Class, Base)");
        return component ? static_cast<T*>(component->asKind(&kComponentKind<T>)) : nullptr;
    }
    template <class T>
    static const T* As(const Component* component) {
        return As<T>(const_cast<Component*>(component));
    }

protected:
    void addRole(Role role) { roles_ |= role; }

private:
    friend class Node;
    friend class Scene;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool setUp_ = false;
    bool registered_ = false;
    uint8_t roles_ = 0;
    uint64_t order_ = 0;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

class Node {
public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(const std::string& tag) const { return tag_ == tag; }

    Scene& scene() const { return *scene_; }
    World& world() const;

    // --- hierarchy
    Node* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Node* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    Node* findChild(const std::string& name) const;
    // Path of child names separated by '/', from this node.
    Node* find(const std::string& path);
    Node& createChild(std::string name);
    // Moves this node under another parent (nullptr: scene root), keeping its world
    // transform when asked.
    void setParent(Node* newParent, bool keepWorldTransform = false);
    int siblingIndex() const;

    // --- active flag
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // --- transform (2D with a z coordinate kept for depth)
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }  // degrees about z
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;  // world
    void setPosition(Vec3 worldPosition);
    float rotation() const;  // world, degrees
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    Vec2 right() const;  // world x axis, unit length
    Vec2 up() const;     // world y axis, unit length
    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    Vec2 transformPoint(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 inverseTransformPoint(Vec2 world) const { return worldMatrix().inverse().apply(world); }

    // --- components
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = Component::As<T>(c.get())) return t;
        return nullptr;
    }
    // This node, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    // This node, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = true) const {
        if (!includeInactive && !activeSelf_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- lifetime
    Handle<Node> handle() { return Handle<Node>(this, token_); }
    bool destroyed() const { return !token_->alive; }
    bool destroyRequested() const { return destroyRequested_; }
    // Destroys the node and its subtree after `delay` seconds of game time (0: at the
    // end of this frame).
    void destroy(float delay = 0);
    uint64_t id() const { return id_; }

private:
    friend class Scene;
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void onBecameActive();
    std::unique_ptr<Node> detachChild(Node* child);

    Scene* scene_;
    std::string name_;
    std::string tag_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    uint64_t id_ = 0;
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace engine
