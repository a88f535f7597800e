#pragma once
// A spawn slot: where a saucer is created, whether it is taken, and the number text of
// the slot's boss answer board (whose parent node carries the ResultBoard).
#include <cstdint>

namespace engine {
class Node;
class Text;
}  // namespace engine

struct UfoStartPos {
    engine::Node* startPos = nullptr;
    bool hasOneUfoOnThisPos = false;
    engine::Text* text = nullptr;
    // Which placement holds the slot (0: none), counted per slot. A saucer or board frees it
    // only while it is still its own: one cleared away with its level, or one whose slot was
    // freed and taken again meanwhile, leaves the new one's alone.
    uint64_t holder = 0;
    uint64_t placements = 0;

    // A saucer or board is put here; the ticket it frees the slot with.
    uint64_t Take() {
        hasOneUfoOnThisPos = true;
        return holder = ++placements;
    }
    void Leave(uint64_t ticket) {
        if (ticket != 0 && ticket == holder) Clear();
    }
    void Clear() {
        hasOneUfoOnThisPos = false;
        holder = 0;
    }
};
