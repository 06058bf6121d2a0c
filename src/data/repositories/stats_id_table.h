#pragma once

#include <QHash>

#include <vector>

// Values keyed by row id for the dashboard's one-pass sums. Ids of one table run almost without
// gaps, so a plain array by offset from the first id serves them; ids spread far apart fall
// back to a hash.
template <typename T>
class IdTable {
public:
    // Ids from first_id to last_id, of which about `expected` will be stored.
    IdTable(qint64 first_id, qint64 last_id, qint64 expected) : first_id_(first_id)
    {
        const qint64 spread = last_id - first_id + 1;
        if (spread > 0 && spread <= kMaxSpreadPerEntry * expected + kSmallSpread) {
            by_offset_.resize(static_cast<size_t>(spread));
        } else {
            by_id_.reserve(expected);
        }
    }

    // The entry of an id in the range, default-made when new.
    T& operator[](qint64 id)
    {
        if (!by_offset_.empty()) return by_offset_[static_cast<size_t>(id - first_id_)];
        return by_id_[id];
    }

    // The entry of an id, or null when the id is outside the range or has none.
    const T* find(qint64 id) const
    {
        if (!by_offset_.empty()) {
            const qint64 offset = id - first_id_;
            if (offset < 0 || offset >= static_cast<qint64>(by_offset_.size())) return nullptr;
            return &by_offset_[static_cast<size_t>(offset)];
        }
        const auto found = by_id_.constFind(id);
        return found == by_id_.cend() ? nullptr : &found.value();
    }

private:
    static constexpr qint64 kMaxSpreadPerEntry = 8;
    static constexpr qint64 kSmallSpread = 1024;
    qint64 first_id_;
    std::vector<T> by_offset_;
    QHash<qint64, T> by_id_;
};
