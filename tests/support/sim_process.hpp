#pragma once
// Runs the headless game driver as a child process and talks to it line by line, so
// tests and bots play the real game exactly as an outside script does.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace simtest {

using Json = nlohmann::json;

class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args = {}) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            close(toChild[0]);
            close(toChild[1]);
            close(fromChild[0]);
            close(fromChild[1]);
            std::vector<char*> argv;
            std::string path = SUMVALE_SIM_PATH;
            argv.push_back(path.data());
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = fdopen(toChild[1], "w");
        out_ = fdopen(fromChild[0], "r");
    }
    ~SimProcess() {
        if (in_) fclose(in_);
        // End of input makes the driver save, remove its temporary data directory and exit;
        // only one that hangs is killed.
        if (pid_ > 0 && !exited_) {
            bool gone = false;
            for (int i = 0; i < 5000 && !gone; ++i) {
                gone = waitpid(pid_, nullptr, WNOHANG) == pid_;
                if (!gone) usleep(1000);
            }
            if (!gone) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (out_) fclose(out_);
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // A command that prints nothing on success. Returns the error line's text, or "".
    void send(const std::string& command) {
        fputs((command + "\n").c_str(), in_);
        fflush(in_);
    }
    // A command that prints one line; its JSON value.
    Json query(const std::string& command) {
        send(command);
        return Json::parse(readLine());
    }
    // Sends a silent command, then a marker query, and returns any error printed first.
    std::string run(const std::string& command) {
        send(command);
        send("prefs");  // a marker: always prints one line and drains nothing
        std::string error;
        for (;;) {
            Json line = Json::parse(readLine());
            if (line.is_object() && line.contains("error")) {
                error = line["error"].get<std::string>();
                continue;
            }
            return error;
        }
    }
    Json state() { return query("state"); }
    pid_t pid() const { return pid_; }

    // Resident memory of the driver process in KiB (0 when unknown).
    long residentKiB() const {
        FILE* status = fopen(("/proc/" + std::to_string(pid_) + "/status").c_str(), "r");
        if (!status) return 0;
        char line[256];
        long kib = 0;
        while (fgets(line, sizeof line, status))
            if (sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
        fclose(status);
        return kib;
    }

    // Closes the input (the driver quits) and returns the exit status.
    int finish() {
        if (in_) {
            fclose(in_);
            in_ = nullptr;
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string readLine() {
        std::string line;
        for (int c; (c = fgetc(out_)) != EOF;) {
            if (c == '\n') return line;
            line.push_back(static_cast<char>(c));
        }
        throw std::runtime_error("driver ended early after: " + line);
    }

    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    bool exited_ = false;
};

// A fresh data directory removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sumvale-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace simtest
