#pragma once
// A small cache that forgets what was used longest ago once it holds `capacity` entries,
// handing each forgotten value to `drop` (a texture to destroy, a surface to free).
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace corvane::Sumvale::Frontend {

template <class Value>
class LruCache {
public:
    LruCache(size_t capacity, std::function<void(Value&)> drop) : capacity_(capacity), drop_(std::move(drop)) {}
    ~LruCache() { clear(); }
    LruCache(const LruCache&) = delete;
    LruCache& operator=(const LruCache&) = delete;

    // The value for `key`, now the most recently used; null when there is none.
    Value* find(const std::string& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, it->second);
        return &entries_.front().second;
    }
    Value& add(const std::string& key, Value value) {
        if (Value* old = find(key)) {
            drop_(*old);
            *old = std::move(value);
            return *old;
        }
        entries_.emplace_front(key, std::move(value));
        index_[key] = entries_.begin();
        while (entries_.size() > capacity_) {
            drop_(entries_.back().second);
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        return entries_.front().second;
    }
    void clear() {
        for (auto& e : entries_) drop_(e.second);
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }

private:
    size_t capacity_;
    std::function<void(Value&)> drop_;
    std::list<std::pair<std::string, Value>> entries_;  // most recently used first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Value>>::iterator> index_;
};

}  // namespace corvane::Sumvale::Frontend
