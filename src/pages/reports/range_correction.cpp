/*
 * Carries ranges and units corrected in result rows back to the test catalogue, or puts the
 * catalogue's values back in the inputs. Writing compares each row's inputs with its parameter
 * record, splits a changed range text into low and high bounds, stores the collected changes in
 * one transaction and then refreshes the rows' records. Those records are the baseline for both
 * the comparison and the restoring.
 */
#include "pages/reports/range_correction.h"

#include "data/connection.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_choices.h"
#include "ui/widgets/inputs.h"

#include <QRegularExpression>

namespace {

const QString kGreaterEqual = QStringLiteral("≥");
const QString kLessEqual = QStringLiteral("≤");
const QString kLess = QStringLiteral("<");

QString unit_of(const Record& param_data) { return param_data.value(QStringLiteral("unit")).toString().trimmed(); }

// A row with its full new record, kept apart from the row until the save completes.
struct Correction {
    ParameterResultRow* row;
    Record corrected;
};

}  // namespace

RangeBounds split_range_text(const QString& text)
{
    const QString range = text.trimmed();
    if (range.startsWith(kGreaterEqual)) return {range.mid(1).trimmed(), {}};
    if (range.startsWith(kLessEqual)) return {{}, range.mid(1).trimmed()};
    // The sign stays in the bound here, unlike above: "<5" gives the high bound "<5", while "≤5"
    // gives "5".
    if (range.startsWith(kLess)) return {{}, range};
    // The first part is lazy but takes at least one character, so a leading minus stays with the
    // low bound: "-5-10" gives "-5" and "10".
    static const QRegularExpression pair(QStringLiteral("^(.+?)\\s*[-\u2013]\\s*(.+)$"));
    const QRegularExpressionMatch match = pair.match(range);
    if (match.hasMatch()) return {match.captured(1).trimmed(), match.captured(2).trimmed()};
    return {range, {}};
}

void write_back_ranges(Db& conn, const QList<ParameterResultRow*>& rows)
{
    QList<Correction> corrections;
    for (ParameterResultRow* row : rows) {
        if (row->is_custom || !row->ref_range_input) continue;
        const QVariant id = row->param_data.value(QStringLiteral("id"));
        if (id.isNull() || id.toLongLong() == 0) continue;
        const QString range = row->ref_range_input->text().trimmed();
        const QString unit = row->unit_input ? row->unit_input->text().trimmed() : QString();
        // Compared as composed text, so when only the unit changed the record's bounds are kept
        // and not split anew.
        const bool same_range = range == reference_range_text(row->param_data);
        if (same_range && unit == unit_of(row->param_data)) continue;
        Record corrected = row->param_data;
        if (!same_range) {
            const RangeBounds bounds = split_range_text(range);
            corrected.insert(QStringLiteral("reference_low"), bounds.low);
            corrected.insert(QStringLiteral("reference_high"), bounds.high);
        }
        corrected.insert(QStringLiteral("unit"), unit);
        corrections.append({row, corrected});
    }
    if (corrections.isEmpty()) return;
    Transaction save(conn);
    for (const Correction& correction : corrections) {
        const Record& p = correction.corrected;
        update_test_parameter(
            conn, p.value(QStringLiteral("id")).toLongLong(),
            {{QStringLiteral("parameter_name"), p.value(QStringLiteral("parameter_name"), QString())},
             {QStringLiteral("reference_low"), p.value(QStringLiteral("reference_low"))},
             {QStringLiteral("reference_high"), p.value(QStringLiteral("reference_high"))},
             {QStringLiteral("unit"), p.value(QStringLiteral("unit"))},
             {QStringLiteral("display_order"), p.value(QStringLiteral("display_order"), 0)},
             {QStringLiteral("parameter_group"), p.value(QStringLiteral("parameter_group"), QString())}});
    }
    save.complete();
    // Only after complete() returns: an exception before it leaves the rows' records as they were.
    for (const Correction& correction : corrections) correction.row->param_data = correction.corrected;
}

void restore_shown_ranges(const QList<ParameterResultRow*>& rows)
{
    for (ParameterResultRow* row : rows) {
        if (row->is_custom) continue;
        if (row->ref_range_input) row->ref_range_input->setText(reference_range_text(row->param_data));
        if (row->unit_input) row->unit_input->setText(row->param_data.value(QStringLiteral("unit")).toString());
        // Comes last, since locking picks the look from the text then shown: an empty column is
        // drawn invisible.
        row->enable_edit_mode(false);
    }
}
