#pragma once
// Opens the device's mail program on a prepared message to the feedback address, with
// the device model and operating system filled in.
#include <string>

#include "ui/popup_base.hpp"

namespace corvane::Sumvale::UI {

class PopupFeedback : public PopupBase {
public:
    void OnClickBtnEmail();
    void OpenMail();
    // Escaped for a mailto link: spaces come out as %20, never "+".
    static std::string MyEscapeURL(const std::string& url);
    // The whole mailto link for this product, device and system.
    static std::string MailLink(const std::string& productName, const std::string& deviceModel,
                                const std::string& operatingSystem);
};

}  // namespace corvane::Sumvale::UI
