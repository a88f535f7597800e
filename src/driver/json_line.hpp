#pragma once
// One reply of the driver as one JSON line.
#include <nlohmann/json.hpp>
#include <string>

namespace corvane::Sumvale::Driver {

// Text the game did not make (a log line quoting a file name, an extension's error) may hold
// bytes that are not UTF-8; they print as U+FFFD rather than stop the run.
inline std::string JsonLine(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace corvane::Sumvale::Driver
