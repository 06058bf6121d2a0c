#include "render/page/section_rows.h"

#include <QHash>

#include <algorithm>

namespace {

// A cell of a row that lacks the key, and the mark of a cell that indexes the texts.
constexpr quint32 kAbsent = 0xFFFFFFFF;
constexpr quint32 kText = 0x80000000;

// Equal as stored: the same type, both null or neither, and the same value, so that a row
// given back reads exactly as the one packed.
bool same_value(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

// Gathers the distinct values of one column into the packing; text, the common case, is found
// by hash and kept in the packing's one string of texts.
class ColumnValues {
public:
    quint32 index_of(const QVariant& value, QVariantList& values, QString& texts, QList<quint32>& text_starts)
    {
        if (value.metaType().id() == QMetaType::QString && !value.isNull() && !value.toString().isEmpty()) {
            const QString text = value.toString();
            const auto found = texts_.constFind(text);
            if (found != texts_.cend()) return *found;
            const quint32 index = kText | static_cast<quint32>(text_starts.size());
            text_starts.append(static_cast<quint32>(texts.size()));
            texts.append(text);
            texts_.insert(text, index);
            return index;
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
            packed->cells.append(
                found == row.cend() ? kAbsent
                                    : distinct[c].index_of(*found, packed->values, packed->texts, packed->text_starts));
        }
    }
    packed->values.squeeze();
    packed->texts.squeeze();
    packed->text_starts.squeeze();
    packed_ = std::move(packed);
}

Record SectionRows::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < count_);
    if (maps_) return maps_->at(from_ + index);
    Record row;
    const qsizetype columns = packed_->keys.size();
    const quint32* cells = packed_->cells.constData() + (from_ + index) * columns;
    for (qsizetype c = 0; c < columns; ++c) {
        const quint32 cell = cells[c];
        if (cell == kAbsent) continue;
        row.insert(row.cend(), packed_->keys.at(c),
                   (cell & kText) ? QVariant(text(cell & ~kText)) : packed_->values.at(cell));
    }
    return row;
}

QString SectionRows::text(quint32 index) const
{
    const qsizetype start = packed_->text_starts.at(index);
    const qsizetype end =
        index + 1 < packed_->text_starts.size() ? packed_->text_starts.at(index + 1) : packed_->texts.size();
    return packed_->texts.mid(start, end - start);
}

SectionRows SectionRows::mid(qsizetype position, qsizetype length) const
{
    SectionRows part;
    position = std::clamp<qsizetype>(position, 0, count_);
    const qsizetype left = count_ - position;
    part.count_ = length < 0 ? left : std::min(length, left);
    part.from_ = from_ + position;
    if (part.count_ > 0) {
        part.packed_ = packed_;
        part.maps_ = maps_;
    }
    return part;
}

SectionRows SectionRows::unpacked() const
{
    if (maps_ || count_ == 0) return *this;
    SectionRows rows;
    rows.maps_ = std::make_shared<const Records>(records());
    rows.count_ = count_;
    return rows;
}

Records SectionRows::records() const
{
    if (maps_) return maps_->mid(from_, count_);
    Records rows;
    rows.reserve(count_);
    for (qsizetype i = 0; i < count_; ++i) rows.append(at(i));
    return rows;
}

Records operator+(const SectionRows& rows, const Records& more) { return rows.records() + more; }
