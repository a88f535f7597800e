#pragma once
// STUB: placeholder so the frame loop compiles; being completed.
#include "engine/node.hpp"
namespace engine {
class DrawList {
public:
    void clear() {}
};
class Visual : public Component {
public:
    Visual() { addRole(kRoleVisual); }
    virtual void draw(DrawList& list) const = 0;
};
}  // namespace engine
