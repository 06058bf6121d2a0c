#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

// A least-recently-used cache of fixed capacity: a full cache drops its least recently used
// entry to make room. Used on the user-interface thread only, so it has no lock.
template <typename Key, typename Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : capacity_(capacity) {}

    // The cached value, marked as most recently used; null when the key is absent.
    const Value* find(const Key& key)
    {
        const auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    const Value& insert(const Key& key, Value value)
    {
        if (const auto found = index_.find(key); found != index_.end()) {
            found->second->second = std::move(value);
            entries_.splice(entries_.begin(), entries_, found->second);
            return found->second->second;
        }
        if (entries_.size() >= capacity_) {
            index_.erase(entries_.back().first);
            entries_.pop_back();
        }
        entries_.emplace_front(key, std::move(value));
        index_.emplace(key, entries_.begin());
        return entries_.front().second;
    }

    // The cached value, or make(), stored, when the key is absent. An exception from make()
    // leaves the cache unchanged.
    template <typename Make>
    Value get_or_make(const Key& key, Make&& make)
    {
        if (const Value* cached = find(key)) return *cached;
        return insert(key, make());
    }

    std::size_t size() const { return entries_.size(); }

private:
    using Entries = std::list<std::pair<Key, Value>>;
    std::size_t capacity_;
    Entries entries_;
    std::map<Key, typename Entries::iterator> index_;
};
