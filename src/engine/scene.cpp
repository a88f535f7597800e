/*
 * Owns a scene's node trees and decides when the creation hooks of new components run. An attached
 * component is either hooked at once or queued, depending on the dormant flag and the build depth.
 * The queue drains when the outermost build bracket closes or the scene awakens, whichever removes
 * the last obstacle.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/world.hpp"

namespace engine {

Scene::Scene(World& world, std::string name, bool dormant)
    : world_(&world), name_(std::move(name)), dormant_(dormant) {}

Scene::~Scene() = default;

Node& Scene::createNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    // Taken before the move; the node stays at the same heap address, so the reference outlives
    // the change of owner.
    Node& ref = *node;
    if (parent) {
        node->parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return ref;
}

Node& Scene::instantiate(const Template& tmpl, Vec3 position, Node* parent) {
    beginBuild();
    Node& root = createNode(tmpl.name, parent);
    if (tmpl.build) tmpl.build(root);
    // Set after the builder, overriding any root transform it chose, and before endBuild, so hooks
    // already see the final placement.
    root.setPosition(position);
    root.setRotation(0);
    endBuild();
    return root;
}

Node* Scene::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r.get();
        // A miss moves on to the next root, so "a/b" is found under a second root "a" when the
        // first has no "b".
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void Scene::componentAttached(Component& c) {
    if (dormant_ || buildDepth_ > 0) {
        pendingCreation_.push_back(c.handle());
        return;
    }
    if (c.node().activeInHierarchy()) runCreationHooks(c);
}

void Scene::runCreationHooks(Component& c) {
    if (c.created_) return;
    // Marked before the hook runs, so re-entry cannot create the component twice.
    c.created_ = true;
    world_->registerComponent(c);
    c.onCreated();
}

void Scene::flushPendingCreations() {
    // Hooks may create more components (templates instantiated from a creation hook);
    // those arrive in a fresh pending list and are flushed by their own bracket.
    std::vector<Handle<Component>> batch;
    batch.swap(pendingCreation_);
    std::sort(batch.begin(), batch.end(),
              [](auto& a, auto& b) { return (a ? a->creationOrder() : 0) < (b ? b->creationOrder() : 0); });
    // Rechecked per handle, because an earlier hook in the batch may have destroyed, created or
    // deactivated this component.
    for (auto& h : batch)
        if (Component* c = h.get(); c && !c->created_ && c->node().activeInHierarchy()) runCreationHooks(*c);
}

void Scene::endBuild() {
    if (--buildDepth_ > 0 || dormant_) return;
    flushPendingCreations();
}

void Scene::awaken() {
    if (!dormant_) return;
    dormant_ = false;
    if (buildDepth_ == 0) flushPendingCreations();
}

std::unique_ptr<Node> Scene::takeRoot(Node* node) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [node](auto& r) { return r.get() == node; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::adoptRoot(std::unique_ptr<Node> node) {
    node->parent_ = nullptr;
    roots_.push_back(std::move(node));
}

}  // namespace engine
