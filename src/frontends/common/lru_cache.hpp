#pragma once
// A small cache that forgets what was used longest ago once its entries cost more than
// `capacity` together (each costs 1 unless told: a count of entries, or bytes), handing
// each forgotten value to `drop` (a texture to destroy, a surface to free).
#include <functional>
#include <iterator>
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
        return &entries_.front().value;
    }
    // The newest entry stays even when it alone costs more than the capacity.
    Value& add(const std::string& key, Value value, size_t cost = 1) {
        if (find(key)) erase(index_[key]);
        entries_.push_front(Entry{key, std::move(value), cost});
        index_[key] = entries_.begin();
        cost_ += cost;
        while (cost_ > capacity_ && entries_.size() > 1) erase(std::prev(entries_.end()));
        return entries_.front().value;
    }
    // A new capacity; what no longer fits is forgotten at once, oldest first.
    void setCapacity(size_t capacity) {
        capacity_ = capacity;
        while (cost_ > capacity_ && entries_.size() > 1) erase(std::prev(entries_.end()));
    }
    size_t capacity() const { return capacity_; }
    void clear() {
        for (auto& e : entries_) drop_(e.value);
        entries_.clear();
        index_.clear();
        cost_ = 0;
    }
    size_t size() const { return entries_.size(); }
    size_t cost() const { return cost_; }

private:
    struct Entry {
        std::string key;
        Value value;
        size_t cost;
    };
    void erase(typename std::list<Entry>::iterator it) {
        drop_(it->value);
        cost_ -= it->cost;
        index_.erase(it->key);
        entries_.erase(it);
    }

    size_t capacity_;
    size_t cost_ = 0;
    std::function<void(Value&)> drop_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace corvane::Sumvale::Frontend
