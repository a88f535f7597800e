// Remote configuration: the document format, the file and HTTP sources (against a small
// HTTP server on 127.0.0.1 run by the test itself) and the start-up copy into the
// preference store.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/game_base.hpp"
#include "engine/log.hpp"
#include "engine/main_thread_queue.hpp"
#include "engine/prefs.hpp"
#include "engine/world.hpp"
#include "platform/local_services.hpp"
#include "services/analytics_manager.hpp"
#include "services/services.hpp"

using namespace corvane::Sumvale::Utils;
using corvane::Sumvale::Core::GameBase;

namespace {

// Tests remote configuration at three levels: parsing and loading called directly, a fetch through
// the service on a bare main-thread queue, and a whole start-up driven by world frames. Fetches
// run in the background and their results arrive only when the test's own thread runs the queue,
// so these tests start the work, drain the queue and then look at status, values or log lines. The
// HTTP cases share one loopback server, whose silent path keeps a request in flight until the
// shortened timeout ends it.
const std::string kFullDocument = R"({"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS": 3, "COUNT_LEVEL_WIN_SHOW_ADS": "4",)"
                                  R"( "INTERSTITIAL_TIME_LEVEL_COMPLETED": 45, "AUTO_ATTACK_TIME_EASY": 25,)"
                                  R"( "AUTO_ATTACK_TIME_NORMAL": 15, "AUTO_ATTACK_TIME_HARD": 5})";

// Serves fixed bodies by path, one connection at a time. "/silent" reads the request and
// never answers; "/moved" redirects to "/full" and "/to-file" to a file: URL.
class TestHttpServer {
public:
    // Any failure to bind, listen or read the port back returns early with port_ still 0 and no
    // thread started. Tests check running() instead of catching an exception.
    explicit TestHttpServer(std::map<std::string, std::string> bodies) : bodies_(std::move(bodies)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so test processes running side by side do not
        // collide. getsockname then reads back the chosen port, which is in network byte order.
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }

    ~TestHttpServer() {
        // The order matters: raise the flag, join, then close the sockets. silent_ has no lock and
        // may be read here only because the server thread has ended.
        stop_ = true;
        // The thread is not joinable when the constructor returned early, and joining it then
        // would throw.
        if (thread_.joinable()) thread_.join();
        for (int fd : silent_) ::close(fd);
        ::close(listener_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool running() const { return port_ != 0; }
    int silentConnections() const { return silentCount_; }

private:
    void serve() {
        while (!stop_) {
            // Waits at most 20 ms at a time so that stop_ is checked again soon. A blocking accept
            // would leave the destructor stuck in join when no client comes.
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) answer(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[1024];
        // Headers may arrive in several pieces, so reading goes on until the blank line that ends
        // them. A second without data, a closed connection or a read error ends the loop, and
        // whatever has arrived is used.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) break;
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /full HTTP/1.1" the first space is at 3, so start is 4; the next space is at 9
        // and the five characters between give "/full". Without any space, npos + 1 wraps to 0 and
        // the whole request becomes the path, which keeps substr in range.
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        std::string response;
        if (path == "/silent") {
            // Returns without closing the socket, so the client sees an open connection with no
            // answer and has to run into its own timeout. The destructor closes it.
            silent_.push_back(client);
            ++silentCount_;
            return;
        }
        if (path == "/to-file" || path == "/moved") {
            response = "HTTP/1.1 302 Found\r\nContent-Length: 0\r\nLocation: ";
            response += path == "/moved" ? "/full\r\n" : "file:///etc/hostname\r\n";
        } else if (auto it = bodies_.find(path); it != bodies_.end()) {
            // The size is counted in bytes from the stored body. This branch writes the blank line
            // itself, because the body has to come after it.
            response = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                       std::to_string(it->second.size()) + "\r\n";
            response += "Connection: close\r\n\r\n" + it->second;
        } else {
            response = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
        }
        // Only the redirect and 404 responses still lack the end of their headers here; a 200
        // response already contains it and is left alone.
        if (response.find("\r\n\r\n") == std::string::npos) response += "Connection: close\r\n\r\n";
        // send may accept only part of the data, so the loop continues from what was sent.
        // MSG_NOSIGNAL turns a client that hung up early into an error return; otherwise SIGPIPE
        // could end the whole test binary.
        for (size_t sent = 0; sent < response.size();) {
            const ssize_t n = ::send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        ::close(client);
    }

    std::map<std::string, std::string> bodies_;
    int listener_ = -1;
    // Stays 0 until the socket is listening, which is what running() relies on.
    int port_ = 0;
    // Set by the destroying thread and read by the server thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> silentCount_{0};
    std::vector<int> silent_;  // server thread only until it is joined
    std::thread thread_;
};

// Runs the queue until the background work has finished and its continuation ran.
void drain(engine::MainThreadQueue& queue) {
    // Running a continuation can queue more background work, so waiting and running alternate
    // until nothing is left. The limit of 100 rounds stops a queue that keeps refilling itself;
    // the caller's expectations then report the failure.
    for (int i = 0; i < 100 && queue.busy(); ++i) {
        queue.waitIdle();
        queue.runPending();
    }
}

RemoteFetchLimits quickLimits() {
    RemoteFetchLimits limits;
    // The fetch test expects this number in the error text "no answer within 300 ms", so change
    // both together. The size limit keeps its default, which the "/oversized" case expects to be
    // 65536 bytes.
    limits.timeout = std::chrono::milliseconds(300);
    return limits;
}

// Shared by every fetch test; started once for the whole binary.
TestHttpServer& server() {
    // Starts on the first call and stops at process exit. "/malformed" lacks its closing brace,
    // and the 71680 padding characters of "/oversized" alone exceed the 65536-byte limit. Paths
    // such as "/silent" and "/moved" are handled in answer() and need no entry.
    static TestHttpServer instance({
        {"/full", kFullDocument},
        {"/hard9", R"({"AUTO_ATTACK_TIME_HARD": 9})"},
        {"/malformed", R"({"AUTO_ATTACK_TIME_HARD": 9)"},
        {"/oversized", R"({"padding": ")" + std::string(70 * 1024, 'x') + R"("})"},
    });
    return instance;
}

}  // namespace

TEST(RemoteConfigDocument, ParsesNumbersAndTextsAndRefusesEverythingElse) {
    // Numbers and quoted texts both come out as text: 9 becomes "9", "-4" loses its quotes and 2.5
    // keeps its fraction.
    const RemoteDocument good = LocalRemoteConfigService::Parse(R"({"A": 9, "B": "-4", "C": 2.5})");
    ASSERT_TRUE(good.ok) << good.error;
    EXPECT_EQ(good.values, (std::map<std::string, std::string>{{"A", "9"}, {"B", "-4"}, {"C", "2.5"}}));

    // The inputs cover no content, two top levels that are not objects, an unclosed object, and
    // values that are neither number nor text. A failed parse must also return no values, so a
    // caller cannot pick up half a document.
    for (const char* bad : {"", "[1, 2]", "9", R"({"A": 9)", R"({"A": true})", R"({"A": {"B": 1}})"}) {
        const RemoteDocument d = LocalRemoteConfigService::Parse(bad);
        EXPECT_FALSE(d.ok) << bad;
        EXPECT_NE(d.error.find("malformed document"), std::string::npos) << bad;
        EXPECT_TRUE(d.values.empty()) << bad;
    }
}

TEST(RemoteConfigDocument, LoadsFromAFileAndFailsWithoutASource) {
    const auto dir = std::filesystem::temp_directory_path() / ("sumvale-rc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "remote.json").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(path) << R"({"AUTO_ATTACK_TIME_HARD": 9})";

    const RemoteDocument fromFile = LocalRemoteConfigService::Load(path, {});
    ASSERT_TRUE(fromFile.ok) << fromFile.error;
    EXPECT_EQ(fromFile.values.at("AUTO_ATTACK_TIME_HARD"), "9");

    RemoteFetchLimits tiny;
    // The document is 28 bytes long, so a limit of 8 must refuse it; the limit holds for files as
    // well as for HTTP.
    tiny.maxBytes = 8;
    EXPECT_FALSE(LocalRemoteConfigService::Load(path, tiny).ok);
    EXPECT_FALSE(LocalRemoteConfigService::Load(dir.string(), {}).ok) << "a directory is not a document";
    const RemoteDocument none = LocalRemoteConfigService::Load("", {});
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("no network"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// Outcome of one fetch from the test server, as the service reports it.
TEST(RemoteConfigFetch, HttpSourcesEndInSuccessOrOneClearFailure) {
    ASSERT_TRUE(server().running());
    struct Case {
        std::string path;
        FetchStatus status;
        std::string errorPart;  // of lastFetchError()
    };
    const std::vector<Case> cases = {
        {"/full", FetchStatus::Success, ""},
        {"/moved", FetchStatus::Success, ""},
        {"/malformed", FetchStatus::Failure, "malformed document"},
        {"/oversized", FetchStatus::Failure, "larger than 65536 bytes"},
        {"/silent", FetchStatus::Failure, "no answer within 300 ms"},
        {"/missing", FetchStatus::Failure, "HTTP status 404"},
        {"/to-file", FetchStatus::Failure, "Protocol \"file\" not supported or disabled"},
    };
    for (const Case& c : cases) {
        // The queue is declared before the service and so is destroyed after it, which matters
        // because the service is given the queue.
        engine::MainThreadQueue queue;
        LocalRemoteConfigService remote(queue, server().url(c.path), quickLimits());
        // The default 7 differs from the 5 that "/full" serves, so the last check can tell which
        // of the two is in use.
        remote.setDefaults({{"AUTO_ATTACK_TIME_HARD", 7}});
        int calls = 0;
        // The callback gets true even for failed fetches: it says that the fetch ended, and
        // lastFetchStatus() says how.
        remote.fetch(std::chrono::seconds(0), [&](bool completed) {
            EXPECT_TRUE(completed);
            ++calls;
        });
        EXPECT_EQ(remote.lastFetchStatus(), FetchStatus::Pending) << c.path << ": the caller never waits";
        drain(queue);
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(remote.lastFetchStatus(), c.status) << c.path;
        EXPECT_NE(remote.lastFetchError().find(c.errorPart), std::string::npos)
            << c.path << ": " << remote.lastFetchError();
        // Also called after a failure, where it must leave the default in force: "7" is read back,
        // not "5".
        remote.activate();
        EXPECT_EQ(remote.getString("AUTO_ATTACK_TIME_HARD"), c.status == FetchStatus::Success ? "5" : "7") << c.path;
    }
}

TEST(RemoteConfigFetch, ContinuationAfterTheServiceIsGoneDoesNothing) {
    engine::MainThreadQueue queue;
    bool called = false;
    {
        // The silent path ensures that no answer can arrive before the inner scope destroys the
        // service. The queue and the flag live outside that scope, so the late continuation still
        // runs against valid objects and must not reach the callback.
        LocalRemoteConfigService remote(queue, server().url("/silent"), quickLimits());
        remote.fetch(std::chrono::seconds(0), [&](bool) { called = true; });
    }
    drain(queue);
    EXPECT_FALSE(called);
}

// The whole start-up against the real local backends, through the frame loop.
class RemoteConfigFetchStartUp : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("sumvale-startup-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // GameBase reads and writes through this static binding, so its accessors see this
        // fixture's store. TearDown must clear it before the world is destroyed.
        GameBase::Bind(&world.prefs());
        world.log().setCapture(true);
        world.setDrawingEnabled(false);
    }
    void TearDown() override {
        // The services were built on the world, so they go first, while it still exists.
        services.reset();
        GameBase::Bind(nullptr);
        std::filesystem::remove_all(dir);
    }

    void startWith(const std::string& source) {
        // On a repeated call the new services are built before the old ones are destroyed. Tests
        // that start several times therefore remove the previous node first.
        services = std::make_unique<LocalServices>(world, LocalServices::Options{dir.string(), source, quickLimits()});
        // The services are installed before the manager that uses them is added.
        services->install();
        node = &world.createScene("game" + std::to_string(world.sceneCount())).createNode("Services");
        node->addComponent<AnalyticsManager>();
        world.runFrame(1.0f / 60);
    }

    // Frames until the check and the fetch are done.
    void settle() {
        // Runs whole frames where drain() only runs the queue, so components are updated too. More
        // than one round is needed because the check's continuation starts the fetch, which makes
        // the queue busy again.
        for (int i = 0; i < 100 && world.mainThread().busy(); ++i) {
            world.mainThread().waitIdle();
            world.runFrame(1.0f / 60);
        }
    }

    std::vector<std::string> lines(engine::LogLevel level) {
        std::vector<std::string> out;
        // Taking the captured lines empties the log, including lines of other levels that are
        // dropped here. A later call sees only what was logged since.
        for (auto& line : world.log().takeCaptured())
            if (line.level == level) out.push_back(line.text);
        return out;
    }

    // Declared before services, so it is also destroyed after them.
    engine::World world;
    std::filesystem::path dir;
    std::unique_ptr<LocalServices> services;
    engine::Node* node = nullptr;
};

TEST_F(RemoteConfigFetchStartUp, FullDocumentIsCopiedAndLogged) {
    startWith(server().url("/full"));
    settle();
    EXPECT_EQ(GameBase::FirstOpenCountLevelWinTurnOnAds(), 3);
    // The document holds this value as the text "4", so this also covers the conversion from text
    // to int.
    EXPECT_EQ(GameBase::CountLevelWinShowAds(), 4);
    EXPECT_EQ(GameBase::InterstitialTimeLevelCompleted(), 45);
    EXPECT_EQ(GameBase::AutoAttackTimeEasy(), 25);
    EXPECT_EQ(GameBase::AutoAttackTimeNormal(), 15);
    EXPECT_EQ(GameBase::AutoAttackTimeHard(), 5);
    const std::vector<std::string> debug = lines(engine::LogLevel::Debug);
    // The whole list is compared, so wording, order, the leading space in the third line and any
    // extra debug line all count.
    const std::vector<std::string> expected = {
        "RemoteConfig configured and ready!",
        "Fetching data...",
        " GameBase.FirstOpenCountLevelWinTurnOnAds 3",
        "GameBase.CountLevelWinShowAds 4",
        "GameBase.InterstitialTimeLevelCompleted 45",
        "GameBase.AutoAttackTimeEasy 25",
        "GameBase.AutoAttackTimeNormal 15",
        "GameBase.AutoAttackTimeHard 5",
        "RemoteConfig fetch completed",
    };
    EXPECT_EQ(debug, expected);
}

TEST_F(RemoteConfigFetchStartUp, OnlyHardDefinedLeavesTheOthersAtTheirDefaults) {
    // The document has no such key, and 40 differs from the default 20. This shows that a
    // successful fetch overwrites a stored value even for a key it does not define, whereas a
    // failed one leaves the store alone.
    world.prefs().setInt(GameBase::AUTO_ATTACK_TIME_EASY, 40);
    startWith(server().url("/hard9"));
    settle();
    EXPECT_EQ(GameBase::AutoAttackTimeHard(), 9);
    EXPECT_EQ(GameBase::AutoAttackTimeEasy(), 20) << "an undefined key takes the registered default";
    EXPECT_EQ(GameBase::AutoAttackTimeNormal(), 12);
    EXPECT_EQ(GameBase::FirstOpenCountLevelWinTurnOnAds(), 2);
    EXPECT_EQ(GameBase::CountLevelWinShowAds(), 2);
    EXPECT_EQ(GameBase::InterstitialTimeLevelCompleted(), 30);
}

TEST_F(RemoteConfigFetchStartUp, FailedFetchLeavesTheStoreUntouchedWithOneErrorLine) {
    for (const std::string& source : {server().url("/malformed"), server().url("/silent"), std::string()}) {
        SCOPED_TRACE(source);
        world.prefs().setInt(GameBase::AUTO_ATTACK_TIME_HARD, 11);
        // Taken after the 11 is stored and before start-up, so the comparison covers the entire
        // store, not just this key.
        const auto before = world.prefs().all();
        startWith(source);
        settle();
        EXPECT_EQ(world.prefs().all(), before);
        const std::vector<std::string> errors = lines(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 can match only at the start, so this checks the prefix and leaves
        // the rest of the line free.
        EXPECT_EQ(errors[0].rfind("RemoteConfig LastFetchStatus: Failure", 0), 0u) << errors[0];
        // Removes this round's manager before the next start on the same world, so that two
        // managers do not answer one fetch.
        node->destroy();
        world.runFrame(1.0f / 60);
    }
}

TEST_F(RemoteConfigFetchStartUp, ManagerDestroyedDuringTheFetchIsNotCalledBack) {
    startWith(server().url("/silent"));
    // The check ends first; its continuation starts the fetch.
    bool fetching = false;
    // Stops at the frame that logs the start of the fetch. Another round would call waitIdle again
    // and sit out the request, leaving nothing in flight to test.
    for (int i = 0; i < 100 && !fetching; ++i) {
        world.mainThread().waitIdle();
        world.runFrame(1.0f / 60);
        for (const std::string& line : lines(engine::LogLevel::Debug))
            fetching = fetching || line == "Fetching data...";
    }
    ASSERT_TRUE(fetching);
    node->destroy();
    world.runFrame(1.0f / 60);
    // Lets the request time out with the manager gone. The service records the failure, but no
    // error line may appear, since reporting it is the manager's part.
    settle();
    EXPECT_TRUE(lines(engine::LogLevel::Error).empty());
    EXPECT_EQ(services->remoteConfig().lastFetchStatus(), FetchStatus::Failure) << "the service itself still finished";
}

// A fetched value outside its key's range never reaches the store: the stored value stays,
// the error line names the key, the value and the range, and the other keys still copy.
TEST_F(RemoteConfigFetchStartUp, ValuesOutsideTheirRangeAreRejectedAndTheOthersStillCopy) {
    struct Case {
        std::string key;
        std::string value;
        bool accepted;
        std::string range;  // as the error line gives it
    };
    // Both edges of each range are tried from inside and outside, as with 600 accepted and 601
    // refused. 2147483647 is the largest 32-bit int, so it converts without overflow and must be
    // refused by the range alone.
    const std::vector<Case> cases = {
        {"AUTO_ATTACK_TIME_HARD", "0", false, "1 to 600"},
        {"AUTO_ATTACK_TIME_HARD", "1", true, "1 to 600"},
        {"AUTO_ATTACK_TIME_HARD", "600", true, "1 to 600"},
        {"AUTO_ATTACK_TIME_HARD", "601", false, "1 to 600"},
        {"AUTO_ATTACK_TIME_HARD", "2147483647", false, "1 to 600"},
        {"AUTO_ATTACK_TIME_HARD", "-5", false, "1 to 600"},
        {"AUTO_ATTACK_TIME_EASY", "601", false, "1 to 600"},
        {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "0", true, "0 to 1000"},
        {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "1000", true, "0 to 1000"},
        {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "1001", false, "0 to 1000"},
        {"COUNT_LEVEL_WIN_SHOW_ADS", "-1", false, "0 to 1000"},
        {"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS", "2147483647", false, "0 to 1000"},
    };
    // Each number differs from the good value for the same key, so a kept value cannot be mistaken
    // for a copied one. AUTO_ATTACK_TIME_NORMAL is absent because no case replaces it.
    const std::map<std::string, int> stored = {{"AUTO_ATTACK_TIME_HARD", 11},
                                               {"AUTO_ATTACK_TIME_EASY", 21},
                                               {"INTERSTITIAL_TIME_LEVEL_COMPLETED", 31},
                                               {"COUNT_LEVEL_WIN_SHOW_ADS", 3},
                                               {"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS", 4}};
    // Good values for every key; each case replaces one of them.
    const std::map<std::string, std::string> good = {{"FIRST_OPEN_COUNT_LEVEL_WIN_TURN_ON_ADS", "5"},
                                                     {"COUNT_LEVEL_WIN_SHOW_ADS", "6"},
                                                     {"INTERSTITIAL_TIME_LEVEL_COMPLETED", "45"},
                                                     {"AUTO_ATTACK_TIME_EASY", "25"},
                                                     {"AUTO_ATTACK_TIME_NORMAL", "15"},
                                                     {"AUTO_ATTACK_TIME_HARD", "5"}};
    std::filesystem::create_directories(dir);
    const std::string document = (dir / "remote.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + c.value);
        // Stored again for each case, because the previous round copied its good values over them.
        for (const auto& [key, value] : stored) world.prefs().setInt(key, value);
        std::map<std::string, std::string> values = good;
        values[c.key] = c.value;
        std::string json = "{";
        // json starts as "{" with size 1, so the first key gets only its opening quote and later
        // ones get a comma as well. Values stay unquoted and are read as numbers:
        // {"AUTO_ATTACK_TIME_EASY": 25, and so on. The closing brace is added on writing.
        for (const auto& [key, value] : values) json += (json.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
        std::ofstream(document) << json << "}";

        startWith(document);
        settle();
        // For AUTO_ATTACK_TIME_HARD, 600 is accepted and expected back as 600, while 601 is
        // refused and the stored 11 is expected.
        const int expected = c.accepted ? std::stoi(c.value) : stored.at(c.key);
        EXPECT_EQ(world.prefs().getInt(c.key, -1), expected);
        for (const auto& [key, value] : good) {
            if (key == c.key) continue;
            EXPECT_EQ(world.prefs().getInt(key, -1), std::stoi(value)) << key << " still copies";
        }
        const std::vector<std::string> errors = lines(engine::LogLevel::Error);
        if (c.accepted) {
            // The message is built only when the expectation fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u);
            // For COUNT_LEVEL_WIN_SHOW_ADS with -1 the single line must contain the key, "-1" in
            // quotes, "0 to 1000" and "keeping 3".
            for (const std::string& part :
                 {c.key, "\"" + c.value + "\"", c.range, "keeping " + std::to_string(expected)})
                EXPECT_NE(errors[0].find(part), std::string::npos) << part << " is not in: " << errors[0];
        }
        node->destroy();
        world.runFrame(1.0f / 60);
    }
}
