#pragma once
// The full-screen fade overlay that covers the preparation of every level. The scene
// gives its state animator two clips: "fadingIn" ending in OnFadingInCompleted and
// "fadingOut" ending in OnFadingOutCompleted.
#include <functional>

#include "engine/node.hpp"

namespace engine {
class StateAnimator;
}

namespace corvane::Sumvale::UI {

class Fading : public engine::Component {
public:
    static Fading* Instance;
    std::function<void()> _fadingInCallback;
    std::function<void()> _fadingOutCallback;
    engine::StateAnimator* _anim = nullptr;
    // How long the screen stays covered before the preparation runs.
    static constexpr float kCoveredHold = 0.5f;

    void onSetUp() override;
    void onDestroyed() override;
    void FadingIn(std::function<void()> callback);
    void FadingOut(std::function<void()> callback);
    void OnFadingInCompleted();
    void OnFadingOutCompleted();
    // The player left before the covered screen opened on a level: the preparation waiting
    // behind the overlay is dropped and the overlay goes away without starting anything.
    void CancelFadingIn();
    // From the fade-in to the end of the fade-out: the screens change under it, so no
    // press may act on what is about to go or has not shown yet.
    bool IsRunning() const { return node().activeSelf(); }
};

}  // namespace corvane::Sumvale::UI
