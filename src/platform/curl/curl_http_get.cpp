// The desktop's HTTP: libcurl, TLS verified, redirects only to http and https.
#include <curl/curl.h>

#include <mutex>

#include "platform/http_get.hpp"

namespace corvane::Sumvale::Utils {

namespace {

HttpReply Failed(std::string why) {
    HttpReply reply;
    reply.error = std::move(why);
    return reply;
}

// Filled by onBody while curl_easy_perform runs inside HttpGet. The overflow flag is needed
// because curl reports a refused chunk only as a general write error.
struct Download {
    std::string body;
    std::size_t maxBytes = 0;
    bool overflow = false;
};

// Called by libcurl for each chunk as it arrives, so the cap holds even when the server announces
// no length. With maxBytes 10 and 8 bytes held, 2 more are kept, while 3 more set overflow and
// drop the chunk.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* d = static_cast<Download*>(user);
    const size_t n = size * count;
    if (d->body.size() + n > d->maxBytes) {
        d->overflow = true;
        return 0;  // aborts the transfer
    }
    d->body.append(data, n);
    return n;
}

}  // namespace

HttpReply HttpGet(const std::string& url, std::chrono::milliseconds timeout, std::size_t maxBytes) {
    static std::once_flag curlReady;
    // Global set-up must come before the first handle and run once; workers arriving together wait
    // here until it is done.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    CURL* curl = curl_easy_init();
    if (!curl) return Failed("cannot start an HTTP transfer");
    Download download;
    download.maxBytes = maxBytes;
    // Stays empty when curl has no detail to give, which makes the error text below fall back to
    // curl_easy_strerror.
    char errorText[CURL_ERROR_SIZE] = {0};
    const long timeoutMs = static_cast<long>(timeout.count());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Redirects are followed, but never away from http and https (no file:, no ftp:).
    // Without these guarantees there is no transfer at all.
    const bool guarded = curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                         curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
                         curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
                         curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    if (!guarded) {
        curl_easy_cleanup(curl);
        return Failed("cannot restrict the HTTP transfer to verified http and https");
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Sumvale");

    const CURLcode code = curl_easy_perform(curl);
    long httpStatus = 0;
    // The status belongs to the handle, so it is read before the cleanup.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_easy_cleanup(curl);

    // Tested before the general failure, since an overflow also leaves an error in code and would
    // otherwise be reported as a failed transfer.
    if (download.overflow || code == CURLE_FILESIZE_EXCEEDED) return Failed(HttpTooLarge(maxBytes));
    if (code == CURLE_OPERATION_TIMEDOUT) return Failed("no answer within " + std::to_string(timeoutMs) + " ms");
    if (code != CURLE_OK)
        return Failed(std::string("transfer failed: ") + (errorText[0] ? errorText : curl_easy_strerror(code)));
    // HTTP errors still count as CURLE_OK here, so the status needs its own test; 204 and 404 fail
    // alike.
    if (httpStatus != 200) return Failed("HTTP status " + std::to_string(httpStatus));
    HttpReply reply;
    reply.ok = true;
    reply.body = std::move(download.body);
    return reply;
}

}  // namespace corvane::Sumvale::Utils
