#pragma once
// What the game may ask of the device: which platform it runs on, the device and OS
// strings, the product name, the screen's pixel size, the sleep time-out, the frame rate
// it wants, URL escaping, opening a URL and a short buzz of the device.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer, WebGL };

// Hands a URL to whatever shows it. False when it was refused or could not be started.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

// Opens nothing; the platform records every URL anyway. The default, so tests and the
// headless driver never launch a program.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

// Starts xdg-open with the URL as its one argument, without a shell. Only mailto:,
// http: and https: links are accepted. The child is reaped by a detached thread, so the
// frame loop never waits for it.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;

    static bool IsAllowedScheme(const std::string& url);
    // The argument vector handed to the spawn: {"xdg-open", url}.
    static std::vector<std::string> BuildArgv(const std::string& url);

protected:
    // Starts the program; the seam that tests replace.
    virtual bool spawn(const std::vector<std::string>& argv);
};

class Platform {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    Platform();
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // "desktop", "android", "ios", "web".
    static bool ParseRuntimePlatform(const std::string& name, RuntimePlatform& out);
    static std::string RuntimePlatformName(RuntimePlatform platform);

    RuntimePlatform runtimePlatform() const { return runtimePlatform_; }
    void setRuntimePlatform(RuntimePlatform platform) { runtimePlatform_ = platform; }
    // Defaults describe this machine (uname, os-release).
    const std::string& deviceModel() const { return deviceModel_; }
    void setDeviceModel(const std::string& model) { deviceModel_ = model; }
    const std::string& operatingSystem() const { return operatingSystem_; }
    void setOperatingSystem(const std::string& os) { operatingSystem_ = os; }
    const std::string& productName() const { return productName_; }
    void setProductName(const std::string& name) { productName_ = name; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // Sizes below one pixel count as one: the game divides by them.
    void setScreenSize(int width, int height);
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int rate) { targetFrameRate_ = rate; }

    // URL escaping of UTF-8 text: a space becomes '+'; bytes below 32 or above 126 and
    // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` become %xx (lower-case hex);
    // every other byte stays as it is.
    static std::string EscapeUrl(const std::string& text);

    // Records the URL and hands it to the opener; false when the opener could not open it.
    bool openUrl(const std::string& url);
    // The URLs asked for since the last call.
    std::vector<std::string> takeOpenedUrls();
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // Counts the buzz and hands it to the vibrator, if one is set (none by default, so tests
    // and the headless driver stay still).
    void vibrate(int milliseconds);
    // The buzzes asked for since the last call, their lengths in milliseconds.
    std::vector<int> takeVibrations();
    // What buzzes the device (a phone's motor, a game controller's rumble).
    void setVibrator(std::function<void(int milliseconds)> vibrator) { vibrator_ = std::move(vibrator); }

private:
    RuntimePlatform runtimePlatform_ = RuntimePlatform::Desktop;
    std::string deviceModel_;
    std::string operatingSystem_;
    std::string productName_ = "Sumvale";
    int screenWidth_ = 540;
    int screenHeight_ = 960;
    int sleepTimeout_ = kSystemSetting;
    int targetFrameRate_ = -1;
    std::unique_ptr<UrlOpener> opener_;
    std::vector<std::string> opened_;
    std::function<void(int)> vibrator_;
    std::vector<int> vibrations_;
};

}  // namespace engine
