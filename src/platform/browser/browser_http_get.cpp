// The browser's HTTP: the page's own request, so the browser's TLS, cookies policy and
// offline state apply. The build has no threads, so this runs on the page's thread: a
// synchronous request, its size checked before the body is kept.
#include <emscripten.h>

#include <cstdlib>

#include "platform/http_get.hpp"

namespace {

// Returns a malloc'd "status\nbody" (status 0 when the request failed) for C++ to free.
EM_JS(char*, sumvale_http_get, (const char* url), {
    let status = 0;
    let body = "";
    try {
        const request = new XMLHttpRequest();
        request.open("GET", UTF8ToString(url), false);
        request.send(null);
        status = request.status;
        body = request.responseText || "";
    } catch (e) {
        status = 0;
        body = String(e && e.message ? e.message : e);
    }
    const text = status + "\n" + body;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

}  // namespace

namespace corvane::Sumvale::Utils {

HttpReply HttpGet(const std::string& url, std::chrono::milliseconds, std::size_t maxBytes) {
    HttpReply reply;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        reply.error = "only http and https are fetched";
        return reply;
    }
    char* raw = sumvale_http_get(url.c_str());
    const std::string text(raw);
    std::free(raw);
    const size_t newline = text.find('\n');
    const int status = std::atoi(text.substr(0, newline).c_str());
    std::string body = newline == std::string::npos ? std::string() : text.substr(newline + 1);
    if (status == 0) {
        reply.error = "transfer failed: " + body;
    } else if (status != 200) {
        reply.error = "HTTP status " + std::to_string(status);
    } else if (body.size() > maxBytes) {
        reply.error = HttpTooLarge(maxBytes);
    } else {
        reply.ok = true;
        reply.body = std::move(body);
    }
    return reply;
}

}  // namespace corvane::Sumvale::Utils
