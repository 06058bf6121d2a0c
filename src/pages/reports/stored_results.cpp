#include "pages/reports/stored_results.h"

#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_choices.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>

namespace {

QString row_name(const ParameterResultRow* row)
{
    const QString name = row->is_custom ? row->name_input->text() : row->param_data.parameter_name;
    return name.trimmed().toLower();
}

}  // namespace

bool write_stored_result(const QList<QWidget*>& entries, qint64 test_id, const ResultRow& stored)
{
    const QString key_name = stored.parameter_name.trimmed().toLower();
    const QString key_group = stored.parameter_group.trimmed().toLower();
    const QVariant value = stored.has_result() ? stored.result_value : QString();
    ParameterResultRow* by_name = nullptr;
    for (QWidget* entry : entries) {
        if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            if (row->test_id.toLongLong() != test_id || row_name(row) != key_name) continue;
            if (row->parameter_group.trimmed().toLower() == key_group) {
                by_name = row;
                break;
            }
            if (!by_name) by_name = row;
        } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            if (table->test_id.toLongLong() == test_id && table->set_result(key_name, key_group, value)) return true;
        }
    }
    if (!by_name) return false;
    _set_result_widget_value(by_name->result_input, value);
    by_name->set_flagged(stored.is_abnormal);
    return true;
}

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
        if (interpretation.isEmpty()) continue;
        card->_interp_active->setChecked(true);
        show_from_start(card->_interp_test_name_input, result.row.interpretation_name);
        card->_interp_text_input->setText(interpretation);
    }
}

QList<std::pair<qint64, ResultRow>> StoredResults::take_left()
{
    QList<std::pair<qint64, ResultRow>> left;
    for (const Waiting& result : std::as_const(waiting_)) {
        if (!result.written) left.append({result.test_id, result.row});
    }
    waiting_.clear();
    return left;
}
