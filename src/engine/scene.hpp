#pragma once
// A scene owns a forest of nodes. Templates are named builders that make a node tree
// with its components and wiring; instantiating one runs the creation hooks at once.
// A dormant scene (one being loaded) runs no hook until it is awakened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.hpp"

namespace engine {

struct Template {
    std::string name;
    std::function<void(Node& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

class Scene {
public:
    Scene(World& world, std::string name, bool dormant);
    ~Scene();

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }

    Node& createNode(std::string name, Node* parent = nullptr);
    // Builds the template's tree at a world position (no rotation), under `parent` or at
    // the root, then runs the creation hooks of what it made.
    Node& instantiate(const Template& tmpl, Vec3 position, Node* parent = nullptr);

    size_t rootCount() const { return roots_.size(); }
    Node* root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // First node whose path of names from a root matches "a/b/c".
    Node* find(const std::string& path) const;

    // While a build bracket is open, creation hooks are queued and run when it closes.
    void beginBuild() { ++buildDepth_; }
    void endBuild();

    bool dormant() const { return dormant_; }
    // Runs the creation hooks of everything built while dormant, in creation order.
    void awaken();

private:
    friend class Node;
    friend class World;
    void componentAttached(Component& c);
    void runCreationHooks(Component& c);
    void flushPendingCreations();
    std::unique_ptr<Node> takeRoot(Node* node);
    void adoptRoot(std::unique_ptr<Node> node);

    World* world_;
    std::string name_;
    bool dormant_;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Handle<Component>> pendingCreation_;
};

}  // namespace engine
