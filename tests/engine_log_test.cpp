// Log lines reach whoever listens, also the errors written before anyone did.
#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using engine::Log;
using engine::LogLevel;
using engine::LogLine;

std::vector<std::string> Texts(const std::vector<LogLine>& lines) {
    std::vector<std::string> out;
    for (auto& line : lines) out.push_back(line.text);
    return out;
}

TEST(Log, ErrorsWrittenBeforeAnyoneListensReachEveryLaterListener) {
    Log log;
    // A debug line written with no listener is dropped; only the error below is held back for
    // later.
    log.debug("chatter");
    log.error("store file kept aside");
    std::vector<std::string> heard;
    log.addSink([&heard](const LogLine& line) { heard.push_back(line.text); });
    // Turning the capture on counts as one more listener, so it is handed the early error as well,
    // although the sink has already had it.
    log.setCapture(true);
    log.error("later");
    EXPECT_EQ(heard, (std::vector<std::string>{"store file kept aside", "later"}));
    EXPECT_EQ(Texts(log.takeCaptured()), (std::vector<std::string>{"store file kept aside", "later"}));
}

TEST(Log, OnlyWhatNobodyHeardIsHandedOn) {
    Log log;
    log.setCapture(true);
    // The capture hears this error, so it is not held back, and a sink added afterwards gets
    // nothing.
    log.error("heard by the capture");
    log.takeCaptured();
    std::vector<std::string> heard;
    log.addSink([&heard](const LogLine& line) { heard.push_back(line.text); });
    EXPECT_TRUE(heard.empty());
}

}  // namespace
