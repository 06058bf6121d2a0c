/*
 * Holds a stored report's results until rows exist to show them, then matches each to a row or
 * grid cell. Results are queued by `add`, offered to one test's entries at a time by `write_into`,
 * and finally offered once more by `take_left`, which hands back the rest and empties the queue.
 * Names and groups are compared trimmed and in lower case throughout.
 */
#include "pages/reports/stored_results.h"

#include "pages/reports/parameter_result_row.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>

namespace {

// A custom row is matched by the name typed in it at this moment, any other row by its parameter's
// name.
QString row_name(const ParameterResultRow* row)
{
    const QString name = row->is_custom ? row->name_input->text() : row->param_data.parameter_name;
    return name.trimmed().toLower();
}

// Writes a stored result into the row or grid cell among `entries` that takes it; false when
// none of its test does.
bool write_stored_result(const QList<QWidget*>& entries, qint64 test_id, const ResultRow& stored)
{
    const QString key_name = stored.parameter_name.trimmed().toLower();
    const QString key_group = stored.parameter_group.trimmed().toLower();
    // Gathers the rows that match by name in whatever group, since the fallback below has to know
    // whether the name is unique.
    QList<ParameterResultRow*> named;
    for (QWidget* entry : entries) {
        if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            if (row->test_id.toLongLong() == test_id && row_name(row) == key_name) named.append(row);
        } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            if (table->test_id.toLongLong() == test_id && table->show_stored(stored)) return true;
        }
    }
    ParameterResultRow* taker = nullptr;
    for (ParameterResultRow* row : std::as_const(named)) {
        if (!row->shows_stored() && row->parameter_group.trimmed().toLower() == key_group) {
            taker = row;
            break;
        }
    }
    // With no row of the same group, a lone row of that name still takes the result: one stored
    // under group "Fasting" goes into the only "Glucose" row even if that row has no group. With
    // two "Glucose" rows the choice would be a guess, so neither takes it.
    if (!taker && named.size() == 1 && !named.first()->shows_stored()) taker = named.first();
    if (!taker) return false;
    taker->show_stored(stored);
    return true;
}

}  // namespace

void StoredResults::add(const QList<TestResults>& groups)
{
    for (const TestResults& group : groups) {
        for (const ResultRow& row : group.params) waiting_.append({group.test_id, row});
    }
}

void StoredResults::clear() { waiting_.clear(); }

void StoredResults::write_into(qint64 test_id, const QList<QWidget*>& entries, TestResultCard* card)
{
    for (Waiting& result : waiting_) {
        if (result.written || result.test_id != test_id) continue;
        result.written = write_stored_result(entries, test_id, result.row);
        const QString& interpretation = result.row.interpretation_text;
        // The interpretation is shown even when no row took its result. If several results of the
        // test carry one, the last in stored order stays.
        if (interpretation.isEmpty()) continue;
        card->_interp_active->setChecked(true);
        show_from_start(card->_interp_test_name_input, result.row.interpretation_name);
        card->_interp_text_input->setText(interpretation);
    }
}

QList<std::pair<qint64, ResultRow>> StoredResults::take_left(const QList<QWidget*>& entries)
{
    QList<std::pair<qint64, ResultRow>> left;
    for (const Waiting& result : std::as_const(waiting_)) {
        if (!result.written && !write_stored_result(entries, result.test_id, result.row))
            left.append({result.test_id, result.row});
    }
    waiting_.clear();
    return left;
}
