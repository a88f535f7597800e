// The feedback mail: the link the mail program gets, read back as the program reads it.
#include <cctype>
#include <string>

#include "core/build_settings.hpp"
#include "engine/platform.hpp"
#include "ui_fixture.hpp"

namespace {

using namespace ui_testing;

// Plays the mail program's part for the feedback link: PercentDecode turns each %XX back into its
// byte and copies the rest, so the subject and body can be compared with the plain text. The link
// tests press a button, see that nothing has opened, pass the parent gate and only then read what
// was opened. Other tests measure the popup's close button against its title and box, call the
// escaping directly, and read the log when an opener refuses the store page.
std::string PercentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The second digit is at i + 2, so a percent sign with fewer than two characters behind it
        // is copied as it stands. For %2f the two digits give a slash; i then skips them, and the
        // loop steps past the percent sign.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct Device {
    std::string product, model, os;
};

class FeedbackMail : public ::testing::TestWithParam<Device> {};

TEST_P(FeedbackMail, SubjectAndBodyReadBackExactly) {
    const Device d = GetParam();
    UiScene s;
    s.world.platform().setProductName(d.product);
    s.world.platform().setDeviceModel(d.model);
    s.world.platform().setOperatingSystem(d.os);
    // Called only to take out links recorded so far, so that the count of one below is the mail's
    // alone.
    s.world.platform().takeOpenedUrls();

    s.click(s.ui->popupHome, "btnFeedback");
    ASSERT_TRUE(s.ui->popupFeedback->IsShown());
    EXPECT_TRUE(s.ui->popupHome->IsShown());
    s.click(s.ui->popupFeedback, "btnEmail");
    EXPECT_TRUE(s.world.platform().takeOpenedUrls().empty()) << "the mail leaves the game only past the parent gate";
    s.passParentGate();

    const auto opened = s.world.platform().takeOpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    const std::string& link = opened[0];
    const std::string head = std::string("mailto:") + BuildSettings::kFeedbackAddress + "?subject=";
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. The cuts below rely on its length, hence the assertion that stops the test.
    ASSERT_EQ(link.rfind(head, 0), 0u) << link;
    const size_t bodyAt = link.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    const std::string subject = link.substr(head.size(), bodyAt - head.size());
    // Six is the length of "&body=".
    const std::string body = link.substr(bodyAt + 6);

    std::string upper = d.product;
    // toupper is defined only for unsigned char values and EOF, and a plain char may be negative,
    // so it is cast first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(PercentDecode(subject), "FEEDBACK/SUGGESTION FOR " + upper);
    EXPECT_EQ(PercentDecode(body),
              "Please Enter your message here\n\n\n\n________\n\nPlease Do Not Modify This\n\nModel: " + d.model +
                  "\n\nOS: " + d.os + "\n\n________");
    // Nothing a mail program could split on or read as a space survives unescaped.
    for (const std::string* part : {&subject, &body})
        EXPECT_EQ(part->find_first_of("+ &?=:/\n"), std::string::npos) << *part;
}

// The values hold characters that mean something in a link, a tab and bytes above 0x7f, all of
// which must come back unchanged. The "100%" must return as a percent sign and not start an escape
// of its own.
INSTANTIATE_TEST_SUITE_P(Devices, FeedbackMail,
                         ::testing::Values(Device{"math fun", "Pixel 7", "Android 14"},
                                           Device{"Sumvale", "Tab+ (2024) & co", "Linux 6.1: a/b?x=1 #9 100%"},
                                           Device{"Sumvale", "Galaxy \xc3\xa9t\xc3\xa9", "iOS 17.2\tbeta"}));

// The close button has a corner of the box to itself: not on the title's line, not past
// the box's edge.
TEST(FeedbackLayout, CloseButtonStaysClearOfTheTitle) {
    UiScene s;
    s.click(s.ui->popupHome, "btnFeedback");
    engine::Node& popup = s.ui->popupFeedback->node();
    const engine::Text& title = *popup.findChild("Title")->getComponent<engine::Text>();
    const engine::Image& box = *popup.findChild("Box")->getComponent<engine::Image>();
    const engine::Image& close = *s.button(s.ui->popupFeedback, "btnClose")->targetImage.get();
    // A node's position is the middle of its image, so an edge lies half the size away, with y
    // growing upward.
    auto top = [](const engine::Image& image) { return image.node().position().y + image.size.y * 0.5f; };
    auto bottom = [](const engine::Image& image) { return image.node().position().y - image.size.y * 0.5f; };
    auto right = [](const engine::Image& image) { return image.node().position().x + image.size.x * 0.5f; };
    // Half the font size above the title's middle stands for the top of its line, and the button's
    // lower edge must be higher than that.
    EXPECT_GT(bottom(close), title.node().position().y + title.fontSize * 0.5f);
    EXPECT_LE(top(close), top(box));
    EXPECT_LE(right(close), right(box));
}

}  // namespace

namespace {

TEST(FeedbackEscape, ProductNameOfTwoWords) {
    // The hex digits are lower case and a space becomes %20, not a plus sign, which PercentDecode
    // would leave as a plus.
    EXPECT_EQ(corvane::Sumvale::UI::PopupFeedback::MyEscapeURL("FEEDBACK/SUGGESTION FOR MATH FUN"),
              "FEEDBACK%2fSUGGESTION%20FOR%20MATH%20FUN");
    EXPECT_EQ(corvane::Sumvale::UI::PopupFeedback::MyEscapeURL("Model: a+b\n"), "Model%3a%20a%2bb%0a");
}

// Turns down every link, so the failure path runs without depending on the machine.
class RefusingOpener : public engine::UrlOpener {
public:
    bool open(const std::string&) override { return false; }
};

TEST(RateButton, AStorePageThatCannotOpenIsLogged) {
    ui_testing::UiScene s;
    s.world.platform().setUrlOpener(std::make_unique<RefusingOpener>());
    s.world.log().setCapture(true);
    // Drops the lines captured so far, leaving only those that the rating writes.
    s.world.log().takeCaptured();
    s.ui->popupSetting->OnClickBtnRate();
    EXPECT_TRUE(s.world.platform().takeOpenedUrls().empty()) << "the store page opens only past the parent gate";
    s.passParentGate();
    auto lines = s.world.log().takeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text.rfind("ERROR while rating this game: ", 0), 0u) << lines[0].text;
    // The link is recorded as opened even though the opener refused it.
    EXPECT_EQ(s.world.platform().takeOpenedUrls().size(), 1u);
}

}  // namespace
