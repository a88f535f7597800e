#include "ui/popup_base.hpp"

#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

void PopupBase::Show(std::function<void()> callback) {
    if (callback) callbackWhenHide = std::move(callback);
    if (UiManager* ui = Ui(); ui && ui->popupTargetPosition) node().setPosition(ui->popupTargetPosition->position());
    OnShowing();
    node().setActive(true);
    OnShown();
}

void PopupBase::Hide() {
    OnHiding();
    node().setActive(false);
    OnHidden();
    // A copy, so a callback that shows this popup again with a new one stays safe.
    if (auto callback = callbackWhenHide) callback();
}

}  // namespace corvane::Sumvale::UI
