/*
 * Writes a feedback mail as a mailto link and has the platform open it, after the button has
 * passed through the parent gate.
 */
#include "ui/popup_feedback.hpp"

#include <cctype>

#include "core/build_settings.hpp"
#include "engine/platform.hpp"
#include "engine/world.hpp"
#include "ui/popup_parent_gate.hpp"
#include "ui/ui_access.hpp"

namespace corvane::Sumvale::UI {

namespace {
std::string Upper(std::string text) {
    // The cast to unsigned char matters: toupper is undefined for a negative char other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty, as it would match without end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

std::string PopupFeedback::MyEscapeURL(const std::string& url) {
    std::string escaped = engine::Platform::EscapeUrl(url);
    // Mail programs read "+" as a plus sign, not a space.
    ReplaceAll(escaped, "+", "%20");
    return escaped;
}

std::string PopupFeedback::MailLink(const std::string& productName, const std::string& deviceModel,
                                    const std::string& operatingSystem) {
    // Subject and body are escaped apart from the link, so the "?", "&" and "=" that join its
    // fields stay separators.
    const std::string subject = MyEscapeURL("FEEDBACK/SUGGESTION FOR " + Upper(productName));
    const std::string body = MyEscapeURL(
        "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: " + deviceModel +
        "\n\nOS: " + operatingSystem + "\n\n________");
    return std::string("mailto:") + BuildSettings::kFeedbackAddress + "?subject=" + subject + "&body=" + body;
}

// The mail leaves the game, so a grown-up opens it.
void PopupFeedback::OnClickBtnEmail() {
    // Without a gate in the scene the button does nothing, rather than opening the mail ungated.
    if (UiManager* ui = Ui(); ui && ui->popupParentGate) ui->popupParentGate->Open([this] { OpenMail(); });
}

void PopupFeedback::OpenMail() {
    engine::Platform& platform = world().platform();
    platform.openUrl(MailLink(platform.productName(), platform.deviceModel(), platform.operatingSystem()));
}

}  // namespace corvane::Sumvale::UI
