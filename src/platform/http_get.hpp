#pragma once
// One bounded HTTP(S) GET for the remote tuning values, run on a worker of the main-thread
// queue. Each platform brings its own: libcurl on the desktop (platform/curl), the
// browser's own request in the web build (platform/browser).
#include <chrono>
#include <cstddef>
#include <string>

namespace corvane::Sumvale::Utils {

struct HttpReply {
    bool ok = false;
    std::string body;   // when ok: the whole body of a 200 answer
    std::string error;  // otherwise: why there is none
};

HttpReply HttpGet(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBytes);

// The error texts both platforms give.
inline std::string HttpTooLarge(std::size_t maxBytes) {
    return "response larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace corvane::Sumvale::Utils
