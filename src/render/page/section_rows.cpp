#include "render/page/section_rows.h"

#include <QHash>

#include <algorithm>

namespace {

// Equal as stored: the same type, both null or neither, and the same value, so that a row
// given back reads exactly as the one packed.
bool same_value(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

// The distinct values of one column, kept in the list shared by all columns; text, the common
// case, is found by hash.
class ColumnValues {
public:
    quint32 index_of(const QVariant& value, QVariantList& values)
    {
        const bool text = value.metaType().id() == QMetaType::QString && !value.isNull();
        if (text) {
            const QString string = value.toString();
            const auto found = texts_.constFind(string);
            if (found != texts_.cend()) return *found;
            texts_.insert(string, static_cast<quint32>(values.size()));
            // A copy of its own, so the text read with the row is let go with the row: the
            // memory of a long report's rows is then given back whole, not kept by one text
            // in every page of it.
            values.append(string.isEmpty() ? value : QVariant(QString(string.constData(), string.size())));
            return static_cast<quint32>(values.size() - 1);
        }
        for (const quint32 index : std::as_const(others_)) {
            if (same_value(values.at(index), value)) return index;
        }
        others_.append(static_cast<quint32>(values.size()));
        values.append(value);
        return static_cast<quint32>(values.size() - 1);
    }

private:
    QHash<QString, quint32> texts_;
    QList<quint32> others_;
};

}  // namespace

SectionRows::SectionRows(const Records& rows) : count_(rows.size())
{
    if (rows.isEmpty()) return;
    auto packed = std::make_shared<Packed>();
    for (const Record& row : rows) {
        for (auto entry = row.cbegin(); entry != row.cend(); ++entry) {
            if (!packed->keys.contains(entry.key())) packed->keys.append(entry.key());
        }
    }
    // In the maps' own order, so a row is rebuilt by appending at the end.
    std::sort(packed->keys.begin(), packed->keys.end());
    const qsizetype columns = packed->keys.size();
    QList<ColumnValues> distinct(columns);
    packed->cells.reserve(rows.size() * columns);
    for (const Record& row : rows) {
        for (qsizetype c = 0; c < columns; ++c) {
            const auto found = row.constFind(packed->keys.at(c));
            packed->cells.append(found == row.cend() ? kAbsent : distinct[c].index_of(*found, packed->values));
        }
    }
    packed->values.squeeze();
    packed_ = std::move(packed);
}

Record SectionRows::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < count_);
    Record row;
    const qsizetype columns = packed_->keys.size();
    const quint32* cells = packed_->cells.constData() + (from_ + index) * columns;
    for (qsizetype c = 0; c < columns; ++c) {
        if (cells[c] != kAbsent) row.insert(row.cend(), packed_->keys.at(c), packed_->values.at(cells[c]));
    }
    return row;
}

SectionRows SectionRows::mid(qsizetype position, qsizetype length) const
{
    SectionRows part;
    position = std::clamp<qsizetype>(position, 0, count_);
    const qsizetype left = count_ - position;
    part.count_ = length < 0 ? left : std::min(length, left);
    part.from_ = from_ + position;
    if (part.count_ > 0) part.packed_ = packed_;
    return part;
}

Records SectionRows::records() const
{
    Records rows;
    rows.reserve(count_);
    for (qsizetype i = 0; i < count_; ++i) rows.append(at(i));
    return rows;
}

Records operator+(const SectionRows& rows, const Records& more) { return rows.records() + more; }
