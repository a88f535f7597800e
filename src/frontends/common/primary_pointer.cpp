/*
 * Lets one holder at a time drive the pointer: a press inside the game area claims it, and that
 * holder's release frees it.
 */
#include "frontends/common/primary_pointer.hpp"

namespace corvane::Sumvale::Frontend {

bool PrimaryPointer::press(engine::Vec2 window) {
    if (!fit_.inside(window)) return false;  // the backdrop is not part of the game
    input_.pointerDown(fit_.toGame(window));
    return true;
}

void PrimaryPointer::mouseDown(engine::Vec2 window) {
    // The holder is tested first, so a press while a finger holds sends no second pointerDown.
    if (holder_ == Holder::None && press(window)) holder_ = Holder::Mouse;
}

void PrimaryPointer::mouseMove(engine::Vec2 window) {
    if (holder_ == Holder::Finger) return;
    input_.pointerMove(fit_.toGame(window));
}

void PrimaryPointer::mouseUp(engine::Vec2 window) {
    if (holder_ != Holder::Mouse) return;
    // No inside test here: a drag that ends on the backdrop must still release.
    input_.pointerUp(fit_.toGame(window));
    holder_ = Holder::None;
}

void PrimaryPointer::fingerDown(int64_t finger, engine::Vec2 window) {
    if (holder_ != Holder::None || !press(window)) return;
    holder_ = Holder::Finger;
    finger_ = finger;
}

void PrimaryPointer::fingerMove(int64_t finger, engine::Vec2 window) {
    if (holder_ == Holder::Finger && finger == finger_) input_.pointerMove(fit_.toGame(window));
}

void PrimaryPointer::fingerUp(int64_t finger, engine::Vec2 window) {
    // Other fingers lifting leave the hold alone.
    if (holder_ != Holder::Finger || finger != finger_) return;
    input_.pointerUp(fit_.toGame(window));
    holder_ = Holder::None;
}

}  // namespace corvane::Sumvale::Frontend
