#pragma once
// Base of every popup: hidden by deactivating its node, shown by moving it onto the
// popup anchor and activating it. Popups override only the On... hooks and UpdateContent.
#include <functional>

#include "engine/node.hpp"

namespace corvane::Sumvale::UI {

class PopupBase : public engine::Component {
public:
    ENGINE_COMPONENT(PopupBase, engine::Component)
    // Runs at the end of every Hide; Show replaces it only when given one.
    std::function<void()> callbackWhenHide;

    // Every popup starts hidden, whatever the scene left it as.
    void onCreated() override { Hide(); }
    void onSetUp() override {}
    virtual void Show(std::function<void()> callback = {});
    virtual void Hide();
    virtual void OnShowing() {}
    virtual void OnShown() {}
    virtual void OnHiding() {}
    virtual void OnHidden() {}
    virtual void OnEndGame() {}
    virtual void OnPrepareGame() {}
    virtual void UpdateContent() {}

    bool IsShown() const { return hasNode() && node().activeSelf(); }
};

}  // namespace corvane::Sumvale::UI
