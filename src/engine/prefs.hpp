#pragma once
// Integers by key, saved to one human-readable file (prefs.txt: a '#' header line, then
// KEY=VALUE lines, keys sorted). An open store saves every change as it is made, so a
// killed game keeps everything it had set. A save writes a temporary file with a name of
// its own (prefs.txt.tmp-<pid>-<counter>-<random>), syncs it and renames it over the old
// one, so a crash leaves either the old or the new file, never a torn one, and two games
// sharing a data directory never trip over each other's temporaries.
// Without open() the store lives in memory only.
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Log;

class PreferenceStore {
public:
    // The file holds a few dozen short lines; anything bigger is not ours to read.
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    // A temporary left by a save that never finished is removed on open once its writer
    // is gone (or it is older than this), never while another game may still be writing it.
    static constexpr int kStaleTemporarySeconds = 60;

    PreferenceStore() = default;
    // Saves whatever a failed save left pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Creates the directory (and its parents) and reads prefs.txt from it. False when the
    // directory cannot be made; the store then stays in memory. A missing file is an
    // empty store. Line ends may be LF, CRLF or CR.
    // - A file that cannot be read at all (not a regular file, bigger than kMaxFileBytes,
    //   a dangling link, no permission, no readable line) is renamed to
    //   prefs.txt.corrupt-<YYYYmmdd-HHMMSS> and the store starts empty.
    // - A file with some bad lines keeps its good lines' values: a copy of the file as it
    //   was is kept under the same corrupt-<time> name and prefs.txt is rewritten at once
    //   with the good values; the problem names the bad lines.
    // A file kept aside never replaces an earlier one (a -1, -2, ... suffix is added).
    // Values set before opening win over the file's and are saved here.
    bool open(const std::string& directory, Log* log = nullptr);
    // The values of the prefs.txt in `directory` as they stand, for a look at a store nobody
    // here has open: nothing is written, moved aside or removed. A missing or unreadable file
    // reads as no values; a bad line is skipped.
    static std::map<std::string, int> Peek(const std::string& directory);
    // $XDG_DATA_HOME/sumvale (when that is an absolute path), else $HOME/.local/share/sumvale.
    static std::string defaultDirectory();

    int getInt(const std::string& key, int defaultValue = 0) const;
    // Keys are letters, digits, '_' and '-'; any other key is refused (a problem) so that
    // the file always reads back. On an open store a write that changes a value is saved
    // before it returns; one that changes nothing does not touch the file.
    void setInt(const std::string& key, int value);
    // Several values in one save: after a kill the file holds all of them or none.
    void setInts(const std::map<std::string, int>& values);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    // Saves again if the last save failed. True when the file holds the current values
    // (or there is no file to write).
    bool flush();

    // Every problem the store has met, oldest first: a file kept aside, a data directory
    // that could not be made, a failed save, a refused key. Each is also written to the
    // Log given to open() as an error line when it happens; this list is for whoever starts
    // listening later (a notice in the game, the driver). Kept for the store's life; past
    // 64 entries the rest are only counted, in one last entry.
    std::vector<std::string> problems() const;
    // A problem met outside the store with where its values end up (a browser's storage
    // refusing them): kept and logged like the store's own.
    void reportProblem(const std::string& problem) { report(problem); }

    // The keys set to a new value or deleted since the last call, for whoever mirrors the
    // store key by key (the browser's storage); reading the file changes no key.
    std::set<std::string> takeChangedKeys() { return std::exchange(changedKeys_, {}); }

    std::map<std::string, int> all() const { return values_; }
    // Moves on whenever the values change (and when a file is read), and is never the same
    // for two stores of the process: whoever mirrors the values elsewhere formats them only
    // once this has moved.
    uint64_t revision() const { return revision_; }
    std::string filePath() const;
    bool isOpen() const { return !directory_.empty(); }

    static bool IsValidKey(const std::string& key);
    struct ParsedFile {
        std::map<std::string, int> values;  // from the good lines; a later line wins
        std::vector<int> badLines;          // 1-based numbers of the lines that did not read
    };
    // Reads every line it can; a leading UTF-8 byte-order mark is skipped.
    static ParsedFile ParseGoodLines(const std::string& text);
    // Parses a whole file's text; false (and `out` untouched) when any line is bad.
    static bool Parse(const std::string& text, std::map<std::string, int>& out);
    static std::string Format(const std::map<std::string, int>& values);

private:
    // Sets one value in memory; true when it changed.
    bool assign(const std::string& key, int value);
    bool save();
    void report(const std::string& problem);

    std::map<std::string, int> values_;
    std::string directory_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    uint64_t revision_ = 0;
    std::set<std::string> changedKeys_;

    mutable std::mutex problemsMutex_;
    std::vector<std::string> problems_;
    size_t problemsNotKept_ = 0;
};

}  // namespace engine
