#pragma once
// Integers by key, saved to one human-readable file (prefs.txt: a '#' header line, then
// KEY=VALUE lines, keys sorted). Saving writes a temporary file, syncs it and renames it
// over the old one, so a crash leaves either the old or the new file, never a torn one.
// A file that cannot be read back is set aside next to it (kept) and the store starts
// empty. Without open() the store lives in memory only.
#include <map>
#include <string>

namespace engine {

class Log;

class PreferenceStore {
public:
    PreferenceStore() = default;
    // Saves pending values: a normal exit keeps what was set.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Creates the directory (and its parents) and reads prefs.txt from it. False when the
    // directory cannot be made; the store then stays in memory. A missing file is an
    // empty store; a bad one is renamed to prefs.txt.corrupt-<YYYYmmdd-HHMMSS> and
    // reported as one error line on `log`.
    bool open(const std::string& directory, Log* log = nullptr);
    // $XDG_DATA_HOME/sumvale (when that is an absolute path), else $HOME/.local/share/sumvale.
    static std::string defaultDirectory();

    int getInt(const std::string& key, int defaultValue = 0) const;
    // Keys are letters, digits, '_' and '-'; any other key is refused (logged) so that
    // the file always reads back.
    void setInt(const std::string& key, int value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Writes the file if anything changed since the last save. True when the file holds
    // the current values (or there is no file to write).
    bool flush();

    std::map<std::string, int> all() const { return values_; }
    std::string filePath() const;
    bool isOpen() const { return !directory_.empty(); }

    static bool IsValidKey(const std::string& key);
    // Parses a whole file's text; false (and `out` untouched) when any line is bad.
    static bool Parse(const std::string& text, std::map<std::string, int>& out);
    static std::string Format(const std::map<std::string, int>& values);

private:
    std::map<std::string, int> values_;
    std::string directory_;
    Log* log_ = nullptr;
    bool dirty_ = false;
};

}  // namespace engine
