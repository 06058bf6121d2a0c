#include "pages/reports/held_results.h"

#include "pages/reports/parameter_result_row.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "ui/widgets/inputs.h"

#include <QPushButton>

void HeldResults::append(const HeldResults& more)
{
    results += more.results;
    notes += more.notes;
}

HeldResults held_results_of(const QList<QWidget*>& entries, const QList<TestResultCard*>& cards)
{
    HeldResults held;
    for (QWidget* entry : entries) {
        if (const auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            const ResultRow data = row->get_data();
            // A stored result keeps the name its test had then, as a stored titre cell does.
            held.results.append({row->test_id, row->shows_stored() ? data.test_name : row->test_name, data});
        } else if (const auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            for (const ResultRow& cell : table->get_data()) held.results.append({cell.test_id, cell.test_name, cell});
        }
    }
    for (const TestResultCard* card : cards) {
        const QString text = card->_interp_active->isChecked() ? card->_interp_text_input->text().trimmed() : QString();
        const QString name = text.isEmpty() ? QString() : card->_interp_test_name_input->text().trimmed();
        held.notes.append({card->_test_id.toLongLong(), name, text});
    }
    return held;
}

namespace {

// Puts a card's interpretation on its test's results: on the one it was stored with (the last,
// which the card shows) as stored where the card still shows that, else on the first; no other
// result keeps one.
void place_interpretation(QList<ResultRow>& params, const HeldResults::Note& note)
{
    const auto clear = [](ResultRow* row) {
        if (!row) return;
        row->interpretation_name.clear();
        row->interpretation_text.clear();
    };
    ResultRow* holder = nullptr;
    for (ResultRow& row : params) {
        if (row.interpretation_text.isEmpty()) continue;
        clear(holder);
        holder = &row;
    }
    if (note.text.isEmpty()) {
        clear(holder);
        return;
    }
    if (!holder) holder = &params.first();
    const auto take = [](QString& field, const QString& shown) {
        if (field.trimmed() != shown) field = shown;
    };
    take(holder->interpretation_name, note.name);
    take(holder->interpretation_text, note.text);
}

}  // namespace

QList<TestResults> grouped_results(const HeldResults& held, const QHash<qint64, QString>& report_types)
{
    QList<qint64> order;
    QHash<qint64, TestResults> groups;
    for (const HeldResults::Result& result : held.results) {
        if (result.row.parameter_name.isEmpty() || result.row.result_value.isEmpty()) continue;
        const qint64 id = result.test_id.toLongLong();
        if (!groups.contains(id)) {
            order.append(id);
            groups.insert(id, {.test_id = id,
                               .test_name = result.test_name,
                               .params = {},
                               .report_type = report_types.value(id, QStringLiteral("reference_range"))});
        }
        groups[id].params.append(result.row);
    }
    // A later card of a test stands over an earlier one; a test without a card keeps what its
    // results hold.
    QHash<qint64, HeldResults::Note> notes;
    for (const HeldResults::Note& note : held.notes) notes.insert(note.test_id, note);
    for (const HeldResults::Note& note : std::as_const(notes)) {
        if (groups.contains(note.test_id)) place_interpretation(groups[note.test_id].params, note);
    }
    QList<TestResults> ordered;
    for (const qint64 id : order) ordered.append(groups.value(id));
    return ordered;
}
