#pragma once
// A spawn slot: where a saucer is created, whether it is taken, and the number text of
// the slot's boss answer board (whose parent node carries the ResultBoard).
namespace engine {
class Node;
class Text;
}  // namespace engine

struct UfoStartPos {
    engine::Node* startPos = nullptr;
    bool hasOneUfoOnThisPos = false;
    engine::Text* text = nullptr;
};
