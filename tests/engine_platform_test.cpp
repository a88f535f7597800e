/*
 * Checks URL escaping, platform names and defaults, and the opening of links. Platform keeps a
 * record of the URLs it was asked to open and hands them on to its opener, while DesktopUrlOpener
 * filters a URL before it reaches the spawn hook. The two recorders below take the place of those
 * last steps, so a test can compare what arrived there.
 */
#include <gtest/gtest.h>

#include "engine/platform.hpp"

using engine::DesktopUrlOpener;
using engine::Platform;
using engine::RuntimePlatform;

namespace {

// Never launches anything: records what would have been spawned.
struct SpawnRecorder : DesktopUrlOpener {
    std::vector<std::vector<std::string>> spawned;
    bool spawn(const std::vector<std::string>& argv) override {
        spawned.push_back(argv);
        return true;
    }
};

struct CountingOpener : engine::UrlOpener {
    // Points to the test's own list, because the opener itself is moved into the Platform and out
    // of the test's reach.
    std::vector<std::string>* seen;
    explicit CountingOpener(std::vector<std::string>* s) : seen(s) {}
    bool open(const std::string& url) override {
        seen->push_back(url);
        return true;
    }
};

}  // namespace

TEST(PlatformEscape, EscapesSpacesControlBytesAndUrlCharacters) {
    // Letters, digits and -_.~()* pass unchanged, a space becomes +, and other bytes become % and
    // two lower-case hex digits. A real + turns into %2b, so it cannot be read as a space. The
    // work goes byte by byte: the two bytes of one accented letter give two escapes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", ""},
        {"AZaz09-_.~()*", "AZaz09-_.~()*"},
        {"a b", "a+b"},
        {"1+1=2", "1%2b1%3d2"},
        {"FEEDBACK/SUGGESTION FOR X", "FEEDBACK%2fSUGGESTION+FOR+X"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"\n\t\r", "%0a%09%0d"},
        {"\xc3\xa9", "%c3%a9"},
        {std::string("\0\x7f\xff", 3), "%00%7f%ff"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Platform::EscapeUrl(in), out) << in;
}

TEST(PlatformNames, ParseAndNameRoundTrip) {
    const std::vector<std::pair<std::string, RuntimePlatform>> names{{"desktop", RuntimePlatform::Desktop},
                                                                     {"android", RuntimePlatform::Android},
                                                                     {"ios", RuntimePlatform::IPhonePlayer},
                                                                     {"web", RuntimePlatform::WebGL}};
    for (const auto& [name, platform] : names) {
        RuntimePlatform out = RuntimePlatform::Desktop;
        ASSERT_TRUE(Platform::ParseRuntimePlatform(name, out)) << name;
        EXPECT_EQ(out, platform);
        EXPECT_EQ(Platform::RuntimePlatformName(platform), name);
    }
    for (std::string bad : {"", "Desktop", "iphone", "webgl", " ios"}) {
        // Names match exactly, capitals and spaces included, and a failed parse leaves out alone.
        // It starts as Android so that a reset to Desktop would show.
        RuntimePlatform out = RuntimePlatform::Android;
        EXPECT_FALSE(Platform::ParseRuntimePlatform(bad, out)) << bad;
        EXPECT_EQ(out, RuntimePlatform::Android) << bad;
    }
}

TEST(PlatformInfo, DefaultsDescribeThisMachine) {
    Platform platform;
    EXPECT_EQ(platform.productName(), "Sumvale");
    EXPECT_EQ(platform.runtimePlatform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(platform.deviceModel().empty());
    EXPECT_FALSE(platform.operatingSystem().empty());
    platform.setSleepTimeout(Platform::kNeverSleep);
    EXPECT_EQ(platform.sleepTimeout(), -1);
}

TEST(PlatformUrls, OpenedUrlsAreRecordedAndHandedToTheOpener) {
    Platform platform;
    platform.openUrl("https://example.org/a");
    std::vector<std::string> seen;
    platform.setUrlOpener(std::make_unique<CountingOpener>(&seen));
    platform.openUrl("mailto:x@y.z?subject=Hi");
    // The first URL was opened before the counting opener was set, so it is in the record but not
    // in seen. Taking the record also empties it.
    EXPECT_EQ(platform.takeOpenedUrls(),
              (std::vector<std::string>{"https://example.org/a", "mailto:x@y.z?subject=Hi"}));
    EXPECT_TRUE(platform.takeOpenedUrls().empty());
    EXPECT_EQ(seen, (std::vector<std::string>{"mailto:x@y.z?subject=Hi"}));
}

TEST(DesktopOpener, SpawnsOneArgumentForAllowedSchemesOnly) {
    // Quotes, spaces and shell signs have to reach spawn unchanged inside one argument. HTTPS in
    // capitals counts as https.
    const std::vector<std::string> allowed{"mailto:a@b.c?subject=A%20B&body=x", "http://example.org",
                                           "HTTPS://example.org/p?q=1;$(reboot)`id`|x",
                                           "https://example.org/a b 'quoted' \"twice\""};
    // Refused for a missing or other scheme, a leading dash, or a newline or zero byte in the
    // text. The length 11 keeps the zero byte and the b after it.
    const std::vector<std::string> refused{
        "",       "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "example.org",
        "--help", "-e http://x",        "httpx://a",           "https://a\nb",      std::string("https://a\0b", 11)};
    SpawnRecorder opener;
    for (const auto& url : allowed) EXPECT_TRUE(opener.open(url)) << url;
    for (const auto& url : refused) EXPECT_FALSE(opener.open(url)) << url;
    ASSERT_EQ(opener.spawned.size(), allowed.size());
    for (size_t i = 0; i < allowed.size(); ++i)
        EXPECT_EQ(opener.spawned[i], (std::vector<std::string>{"xdg-open", allowed[i]}));
}
