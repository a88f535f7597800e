/*
 * Keeps a tree in which a parent, or the scene for a root, owns each node, while parent_ is a
 * plain back pointer. World position, rotation and scale are not stored but worked out by walking
 * up the parents, so a change to an ancestor shows at once. Attaching a component hands it to the
 * scene, and creation hooks still waiting run from onBecameActive when setActive or setParent
 * makes a subtree active.
 */
#include "engine/node.hpp"

#include <algorithm>

#include "engine/scene.hpp"
#include "engine/world.hpp"

namespace engine {

// Needs the node that attach sets, so a component's constructor must not call this.
World& Component::world() const { return node_->world(); }
Scene& Component::scene() const { return node_->scene(); }
bool Component::isActiveAndEnabled() const { return enabled_ && node_ && !destroyed() && node_->activeInHierarchy(); }

Node::Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    id_ = scene.world().nextNodeId();
}

Node::~Node() {
    // Tokens go dead before the members are freed, so handles to this node and its components
    // already read as absent while their destructors run.
    token_->alive = false;
    for (auto& c : components_) c->token_->alive = false;
}

World& Node::world() const { return scene_->world(); }

Node* Node::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::find(const std::string& path) {
    Node* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped: "a//b" finds the same node as "a/b", and an empty path gives
        // this node.
        if (!part.empty()) at = at->findChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

Node& Node::createChild(std::string name) { return scene_->createNode(std::move(name), this); }

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<Node> Node::detachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::setParent(Node* newParent, bool keepWorldTransform) {
    if (newParent == parent_) return;
    // Read before the move, since all three depend on the old parent chain. newParent must lie
    // outside this subtree, as parent walks end only at a null parent_.
    Vec3 worldPos = position();
    float worldRot = rotation();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<Node> self = parent_ ? parent_->detachChild(this) : scene_->takeRoot(this);
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    // Local scale is left as it was, so the world size may change under a new parent.
    if (keepWorldTransform) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    if (!wasActive && activeInHierarchy()) onBecameActive();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // Under an inactive ancestor the flag changes but the subtree stays inactive, so its hooks
    // keep waiting.
    if (!was && activeInHierarchy()) onBecameActive();
}

void Node::onBecameActive() {
    // Run the creation hooks that waited for this subtree to be active, in creation order.
    if (scene_->dormant() || scene_->buildDepth_ > 0) return;
    std::vector<Component*> waiting;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A switched-off child keeps its whole subtree waiting for its own setActive.
        if (!n->activeSelf_) continue;
        for (auto& c : n->components_)
            if (!c->created_) waiting.push_back(c.get());
        for (auto& ch : n->children_) stack.push_back(ch.get());
    }
    // The stack visits children last to first, so creation order has to be restored here.
    std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->order_ < b->order_; });
    // A hook may create, destroy or deactivate what is still in the list, so each entry is checked
    // again.
    for (auto* c : waiting)
        if (!c->created_ && !c->destroyed() && c->node_->activeInHierarchy()) scene_->runCreationHooks(*c);
}

void Node::attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    component->order_ = world().nextCreationOrder();
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_->componentAttached(ref);
}

Affine2 Node::localMatrix() const {
    return Affine2::trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine2 Node::worldMatrix() const {
    Affine2 m = localMatrix();
    // Parents multiply from the left, so a point passes through the local matrix first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    // Depth is summed and takes no part in rotation or scale: z 3 under a parent at 2 gives 5.
    float z = localPosition_.z;
    for (const Node* p = parent_; p; p = p->parent_) z += p->localPosition_.z;
    if (!parent_) return localPosition_;
    Vec2 w = parent_->worldMatrix().apply(localPosition_.xy());
    return {w.x, w.y, z};
}

void Node::setPosition(Vec3 worldPosition) {
    if (!parent_) {
        localPosition_ = worldPosition;
        return;
    }
    float parentZ = 0;
    for (const Node* p = parent_; p; p = p->parent_) parentZ += p->localPosition_.z;
    Vec2 local = parent_->worldMatrix().inverse().apply(worldPosition.xy());
    localPosition_ = {local.x, local.y, worldPosition.z - parentZ};
}

float Node::rotation() const {
    float r = localRotation_;
    // Plain sum without wrapping: 270 under a parent at 180 gives 450.
    for (const Node* p = parent_; p; p = p->parent_) r += p->localRotation_;
    return r;
}

void Node::setRotation(float worldDegrees) { localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f); }

Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    return s;
}

Vec2 Node::right() const {
    float rad = rotation() * kDegToRad;
    // Built from the angle alone, so scale cannot alter its length; 90 degrees gives (0, 1).
    return {std::cos(rad), std::sin(rad)};
}

Vec2 Node::up() const {
    float rad = rotation() * kDegToRad;
    return {-std::sin(rad), std::cos(rad)};
}

void Node::destroy(float delay) { world().requestDestroy(*this, delay); }

}  // namespace engine
