#include "render/page/section_rows.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <optional>

namespace {

using TextField = QString ResultRow::*;
using ValueField = QVariant ResultRow::*;

constexpr std::array<TextField, 11> kTextFields{
    &ResultRow::parameter_name, &ResultRow::parameter_group,     &ResultRow::result_value,
    &ResultRow::unit,           &ResultRow::reference_range,     &ResultRow::reference_low,
    &ResultRow::reference_high, &ResultRow::interpretation_name, &ResultRow::interpretation_text,
    &ResultRow::test_name,      &ResultRow::report_type};
constexpr std::array<ValueField, 3> kValueFields{&ResultRow::id, &ResultRow::test_id, &ResultRow::report_config};

// A row's cells: its texts, its other values, its flag and its layout, in that order.
constexpr qsizetype kValuesAt = kTextFields.size();
constexpr qsizetype kAbnormalAt = kValuesAt + kValueFields.size();
constexpr qsizetype kLayoutAt = kAbnormalAt + 1;
constexpr qsizetype kCells = kLayoutAt + 1;

// A text cell of a null or an empty text, which the texts do not hold: both read back as they
// were.
constexpr quint32 kNullText = 0xFFFFFFFF;
constexpr quint32 kEmptyText = 0xFFFFFFFE;

// Equal as stored: the same type, both null or neither, and the same value, so that a row
// given back reads exactly as the one packed.
bool same_value(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

// What pagination set on a row for the painters; the rows of a table mostly share one.
struct RowLayout {
    TextSlice slice;
    TextSlice interpretation_slice;
    bool interpretation_only = false;
    RangePatient patient;
    QList<double> column_shares;

    static RowLayout of(const ResultRow& row)
    {
        return {row.slice, row.interpretation_slice, row.interpretation_only, row.patient, row.column_shares};
    }
    bool operator==(const RowLayout&) const = default;
};

}  // namespace

struct SectionRows::Packed {
    // The distinct texts one after the other, and where each starts; a text ends where the
    // next starts.
    QString texts;
    QList<quint32> text_starts;
    QVariantList values;
    QList<RowLayout> layouts;
    // Row by row, kCells indices into the above (the flag as 0 or 1).
    QList<quint32> cells;

    QString text(quint32 index) const
    {
        if (index == kNullText) return {};
        if (index == kEmptyText) return QLatin1String("");
        const qsizetype start = text_starts.at(index);
        const qsizetype end = index + 1 < text_starts.size() ? text_starts.at(index + 1) : texts.size();
        return texts.mid(start, end - start);
    }
};

namespace {

// Gathers the rows into the packing: texts are found by hash, and the other values and the
// layouts, which change seldom from one row to the next, are kept again only when they differ
// from the last row's.
class Packer {
public:
    explicit Packer(SectionRows::Packed& packed) : packed_(packed) {}

    void add(const ResultRow& row)
    {
        for (const TextField field : kTextFields) packed_.cells.append(text_index(row.*field));
        for (qsizetype i = 0; i < qsizetype(kValueFields.size()); ++i) {
            packed_.cells.append(value_index(i, row.*kValueFields.at(static_cast<size_t>(i))));
        }
        packed_.cells.append(row.is_abnormal ? 1 : 0);
        const RowLayout layout = RowLayout::of(row);
        if (packed_.layouts.isEmpty() || !(packed_.layouts.last() == layout)) packed_.layouts.append(layout);
        packed_.cells.append(static_cast<quint32>(packed_.layouts.size() - 1));
    }

private:
    quint32 text_index(const QString& text)
    {
        if (text.isNull()) return kNullText;
        if (text.isEmpty()) return kEmptyText;
        const auto found = texts_.constFind(text);
        if (found != texts_.cend()) return *found;
        const auto index = static_cast<quint32>(packed_.text_starts.size());
        packed_.text_starts.append(static_cast<quint32>(packed_.texts.size()));
        packed_.texts.append(text);
        texts_.insert(text, index);
        return index;
    }

    quint32 value_index(qsizetype column, const QVariant& value)
    {
        std::optional<quint32>& last = last_values_.at(static_cast<size_t>(column));
        if (!last || !same_value(packed_.values.at(*last), value)) {
            packed_.values.append(value);
            last = static_cast<quint32>(packed_.values.size() - 1);
        }
        return *last;
    }

    SectionRows::Packed& packed_;
    QHash<QString, quint32> texts_;
    std::array<std::optional<quint32>, kValueFields.size()> last_values_;
};

}  // namespace

SectionRows::SectionRows(const QList<ResultRow>& rows) : count_(rows.size())
{
    if (rows.isEmpty()) return;
    auto packed = std::make_shared<Packed>();
    packed->cells.reserve(rows.size() * kCells);
    Packer packer(*packed);
    for (const ResultRow& row : rows) packer.add(row);
    packed->texts.squeeze();
    packed->text_starts.squeeze();
    packed->values.squeeze();
    packed->layouts.squeeze();
    packed_ = std::move(packed);
}

ResultRow SectionRows::at(qsizetype index) const
{
    Q_ASSERT(index >= 0 && index < count_);
    if (whole_) return whole_->at(from_ + index);
    const quint32* cells = packed_->cells.constData() + (from_ + index) * kCells;
    ResultRow row;
    for (size_t i = 0; i < kTextFields.size(); ++i) row.*kTextFields.at(i) = packed_->text(cells[i]);
    for (size_t i = 0; i < kValueFields.size(); ++i) row.*kValueFields.at(i) = packed_->values.at(cells[kValuesAt + i]);
    row.is_abnormal = cells[kAbnormalAt] != 0;
    const RowLayout& layout = packed_->layouts.at(cells[kLayoutAt]);
    row.slice = layout.slice;
    row.interpretation_slice = layout.interpretation_slice;
    row.interpretation_only = layout.interpretation_only;
    row.patient = layout.patient;
    row.column_shares = layout.column_shares;
    return row;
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
        part.whole_ = whole_;
    }
    return part;
}

SectionRows SectionRows::unpacked() const
{
    if (whole_ || count_ == 0) return *this;
    SectionRows rows;
    rows.whole_ = std::make_shared<const QList<ResultRow>>(list());
    rows.count_ = count_;
    return rows;
}

QList<ResultRow> SectionRows::list() const
{
    if (whole_) return from_ == 0 && count_ == whole_->size() ? *whole_ : whole_->mid(from_, count_);
    QList<ResultRow> rows;
    rows.reserve(count_);
    for (qsizetype i = 0; i < count_; ++i) rows.append(at(i));
    return rows;
}
