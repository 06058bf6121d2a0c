#include "pages/reports/result_section.h"

#include "data/connection.h"
#include "operations/reports/stored_result_design.h"
#include "pages/reports/collapse_toggle.h"
#include "pages/reports/parameter_result_row.h"
#include "pages/reports/result_choices.h"
#include "pages/reports/result_key.h"
#include "pages/reports/result_rows_block.h"
#include "pages/reports/select_test_dialog.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "permissions/guards.h"
#include "render/results/result_design.h"
#include "render/results/result_row.h"
#include "ui/widgets/inputs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <cstdio>

namespace {

struct CustomRow {
    ResultRow data;
    QVariant test_id;
    QString parameter_group;
};

// Restores the cursor and painting however the build ends.
class BuildGuard {
public:
    explicit BuildGuard(QWidget* form) : form_(form)
    {
        form_->setUpdatesEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BuildGuard()
    {
        QApplication::restoreOverrideCursor();
        form_->setUpdatesEnabled(true);
    }

private:
    QWidget* form_;
};

QString report_type_of(const DiagnosticTest& test)
{
    return test.report_type.isEmpty() ? QStringLiteral("reference_range") : test.report_type;
}

// What a test without catalogue parameters is entered with.
QList<ResultRow> fallback_parameters(const QString& report_type, const ResultDesign& design)
{
    auto parameter = [](const QString& name, const QString& value, const QString& group) {
        ResultRow row;
        row.parameter_name = name;
        row.result_value = value.isNull() ? QLatin1String("") : value;
        row.parameter_group = group;
        return row;
    };
    if (report_type == QLatin1String("titration")) {
        const QStringList antigens = design.antigens.value_or(QStringList{QStringLiteral("Antigen")});
        const QStringList dilutions = design.dilutions.value_or(
            QStringList{QStringLiteral("1/20"), QStringLiteral("1/40"), QStringLiteral("1/80")});
        QList<ResultRow> made;
        for (const QString& antigen : antigens) {
            if (antigen.isEmpty()) continue;
            for (const QString& dilution : dilutions) {
                if (!dilution.isEmpty())
                    made.append(parameter(antigen + QStringLiteral(" (") + dilution + QLatin1Char(')'),
                                          QStringLiteral("-"), antigen));
            }
        }
        if (made.isEmpty())
            made.append(parameter(QStringLiteral("Test (1/80)"), QStringLiteral("-"), QStringLiteral("Test")));
        return made;
    }
    return {parameter(
        report_type == QLatin1String("descriptive") ? QStringLiteral("Description") : QStringLiteral("Result"),
        QString(), QString())};
}

// Titration parameters make a grid only when they name their antigen in the group; the rows of
// an older catalogue, one per antigen without dilutions, leave the grid to the configuration.
bool names_antigens(const QList<ResultRow>& params)
{
    return std::any_of(params.begin(), params.end(),
                       [](const ResultRow& param) { return !param.parameter_group.trimmed().isEmpty(); });
}

SubGroups group_parameters(const QList<ResultRow>& params)
{
    SubGroups groups;
    for (const ResultRow& param : params) {
        const QString name = param.parameter_group.trimmed();
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == name; });
        if (it == groups.end()) {
            groups.append({name, {}});
            it = groups.end() - 1;
        }
        it->second.append(param);
    }
    return groups;
}

const DiagnosticTest* test_with_id(const QList<DiagnosticTest>& tests, const QVariant& test_id)
{
    for (const DiagnosticTest& test : tests) {
        if (!test_id.isNull() && test.id == test_id.toLongLong()) return &test;
    }
    return nullptr;
}

QString row_name(const ParameterResultRow* row)
{
    const QString name = row->is_custom ? row->name_input->text() : row->param_data.parameter_name;
    return name.trimmed().toLower();
}

}  // namespace

ResultSection::ResultSection(ReportsService& reports_service, std::function<QList<qint64>()> selected_test_ids,
                             QWidget* parent)
    : QWidget(parent), reports(reports_service), selected_test_ids_(std::move(selected_test_ids))
{
    params_layout = new QVBoxLayout(this);
    params_layout->setContentsMargins(0, 8, 0, 0);
    params_layout->setSpacing(12);
}

QList<DiagnosticTest> ResultSection::_get_checked_tests() { return reports.tests_of(selected_test_ids_()); }

void ResultSection::_clear_parameters()
{
    while (QLayoutItem* item = params_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    parameter_rows.clear();
    test_cards.clear();
}

void ResultSection::_load_all_checked_test_parameters(CarryOver carry)
{
    const BuildGuard guard(window());
    QHash<QString, QString> existing_results;
    QSet<QString> flagged_results;
    QList<CustomRow> custom_params;
    if (carry == CarryOver::Typed) {
        for (QWidget* entry : std::as_const(parameter_rows)) {
            if (const auto* table = qobject_cast<TitrationResultTable*>(entry)) {
                for (const ResultRow& cell : table->get_data()) {
                    existing_results.insert(
                        result_key(table->test_id, cell.parameter_name, cell.parameter_group.trimmed()),
                        cell.result_value);
                }
                continue;
            }
            auto* row = qobject_cast<ParameterResultRow*>(entry);
            if (!row) continue;
            const ResultRow result = row->get_data();
            if (row->is_custom) {
                custom_params.append({result, row->test_id, row->parameter_group});
            } else {
                const QString key = result_key(row->test_id, result.parameter_name, result.parameter_group);
                existing_results.insert(key, result.result_value);
                if (row->is_flagged()) flagged_results.insert(key);
            }
        }
    }
    _clear_parameters();
    const QList<DiagnosticTest> tests = _get_checked_tests();
    if (tests.isEmpty()) {
        emit rows_changed();
        return;
    }

    QHash<qint64, QList<ResultRow>> catalogue;
    QList<qint64> ids;
    for (const DiagnosticTest& test : tests) {
        if (test.id != 0) ids.append(test.id);
    }
    if (!ids.isEmpty()) {
        try {
            for (const ResultRow& row : reports.catalogue_parameters_of(ids))
                catalogue[row.test_id.toLongLong()].append(row);
        } catch (const std::exception& error) {
            std::printf("[ERROR] Batch fetch parameters failed: %s\n", error.what());
            std::fflush(stdout);
        }
    }

    const bool can_correct = can_update(this, QStringLiteral("diagnostic_tests"));
    const RowsBlockContext context{&parameter_rows, &reports, can_correct};
    bool built_any = false;
    for (const DiagnosticTest& test : tests) {
        const qint64 test_id = test.id;
        if (test_id == 0) continue;
        built_any = true;
        const QString& test_name = test.name;
        const QString report_type = report_type_of(test);
        const ResultDesign design = stored_result_design(test.report_config);
        QList<ResultRow> params = catalogue.value(test_id);
        if (params.isEmpty() || (report_type == QLatin1String("titration") && !names_antigens(params))) {
            params = fallback_parameters(report_type, design);
        }

        // Everything is made in place: a finished card moved into the section would have its
        // looks worked out again for all it holds.
        auto* card = new TestResultCard(test_name, test_id, this);
        QWidget* body = card->body_layout->parentWidget();
        const SubGroups sub_groups = group_parameters(params);
        if (report_type == QLatin1String("titration")) {
            auto* table = new TitrationResultTable(sub_groups, test_id, test_name, existing_results, body);
            card->body_layout->addWidget(table);
            parameter_rows.append(table);
        } else {
            for (const auto& [grp_name, grp_params] : sub_groups) {
                QWidget* block = build_result_rows_widget(grp_params, test_id, test_name, grp_name, report_type, design,
                                                          existing_results, flagged_results, context, body);
                if (grp_name.isEmpty()) {
                    card->body_layout->addWidget(block);
                    continue;
                }
                const auto [header, toggle] = create_subgroup_header(grp_name, body);
                card->body_layout->addWidget(header);
                block->setContentsMargins(8, 4, 0, 6);
                card->body_layout->addWidget(block);
                install_collapse_toggle(toggle, block);
            }
        }
        params_layout->addWidget(card);
        test_cards.append(card);
        parameter_rows.append(card);

        for (const CustomRow& custom : std::as_const(custom_params)) {
            if (custom.test_id.toLongLong() != test_id) continue;
            auto* row = new ParameterResultRow(custom.data, true, test_id, test_name, custom.parameter_group,
                                               report_type, {}, this);
            _connect_remove(row);
            parameter_rows.append(row);
            params_layout->addWidget(row);
        }
    }
    if (!built_any) {
        auto* hint = new QLabel(
            QStringLiteral("No parameters defined for selected tests. Use '+ Add Custom Parameter' to add results."),
            this);
        hint->setWordWrap(true);
        hint->setProperty("look", QStringLiteral("result-no-parameters"));
        params_layout->addWidget(hint);
        parameter_rows.append(hint);
    }
    emit rows_changed();
}

void ResultSection::_connect_remove(QWidget* row)
{
    auto* result_row = static_cast<ParameterResultRow*>(row);
    if (!result_row->remove_btn) return;
    connect(result_row->remove_btn, &QPushButton::clicked, this, [this, row] { remove_parameter_row(row); });
}

void ResultSection::add_parameter_row(const ResultRow& param_data, bool is_custom, const QVariant& test_id,
                                      const QString& test_name, const QString& parameter_group)
{
    const QList<DiagnosticTest> tests = _get_checked_tests();
    const DiagnosticTest* test = test_with_id(tests, test_id);
    const QString report_type = test ? report_type_of(*test) : QStringLiteral("reference_range");
    const ResultDesign design = test ? stored_result_design(test->report_config) : ResultDesign();
    auto* row =
        new ParameterResultRow(param_data, is_custom, test_id, test_name, parameter_group, report_type, design, this);
    if (is_custom) _connect_remove(row);
    parameter_rows.append(row);
    params_layout->addWidget(row);
    emit rows_changed();
}

void ResultSection::add_custom_parameter()
{
    const QList<DiagnosticTest> tests = _get_checked_tests();
    if (tests.size() > 1) {
        SelectTestDialog dialog(tests, this);
        if (dialog.exec() != QDialog::Accepted) return;
        const QVariant chosen_id = dialog.chosen_test_id();
        const DiagnosticTest* test = test_with_id(tests, chosen_id);
        const DiagnosticTest chosen = test ? *test : DiagnosticTest();
        const int position = _find_test_section_end(dialog.chosen_test_name());
        auto* row = new ParameterResultRow({}, true, chosen_id, dialog.chosen_test_name(), QString(),
                                           report_type_of(chosen), stored_result_design(chosen.report_config), this);
        _connect_remove(row);
        parameter_rows.append(row);
        if (position >= 0) {
            params_layout->insertWidget(position, row);
        } else {
            params_layout->addWidget(row);
        }
    } else {
        if (tests.isEmpty()) {
            add_parameter_row({}, true);
        } else {
            add_parameter_row({}, true, tests.first().id, tests.first().name);
        }
    }
    if (auto* row = parameter_rows.isEmpty() ? nullptr : qobject_cast<ParameterResultRow*>(parameter_rows.last())) {
        const QList<QWidget*> inputs = row->get_editable_inputs();
        if (!inputs.isEmpty()) {
            inputs.first()->setFocus();
            if (auto* line = qobject_cast<QLineEdit*>(inputs.first())) line->selectAll();
        }
    }
    emit rows_changed();
}

int ResultSection::_find_test_section_end(const QString& test_name) const
{
    const QString wanted = test_name.toUpper();
    for (int i = 0; i < params_layout->count(); ++i) {
        QWidget* widget = params_layout->itemAt(i)->widget();
        if (!widget || !widget->objectName().startsWith(QLatin1String("testContainer_"))) continue;
        for (const QLabel* label : widget->findChildren<QLabel*>()) {
            if (label->text().toUpper() == wanted) return i + 1;
        }
    }
    return -1;
}

void ResultSection::remove_parameter_row(QWidget* row)
{
    parameter_rows.removeAll(row);
    params_layout->removeWidget(row);
    row->hide();
    row->deleteLater();
    emit rows_changed();
}

QList<QWidget*> ResultSection::editable_inputs() const
{
    QList<QWidget*> inputs;
    for (QWidget* entry : parameter_rows) {
        if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            inputs += row->get_editable_inputs();
        } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            inputs += table->get_editable_inputs();
        }
    }
    return inputs;
}

QList<TestResults> ResultSection::test_groups()
{
    QHash<qint64, QString> report_types;
    for (const DiagnosticTest& test : _get_checked_tests()) report_types.insert(test.id, report_type_of(test));
    QList<qint64> order;
    QHash<qint64, TestResults> groups;
    auto group_for = [&](const QVariant& test_id, const QString& test_name) -> TestResults& {
        const qint64 id = test_id.toLongLong();
        if (!groups.contains(id)) {
            order.append(id);
            groups.insert(id, {.test_id = id,
                               .test_name = test_name,
                               .params = {},
                               .report_type = report_types.value(id, QStringLiteral("reference_range"))});
        }
        return groups[id];
    };
    auto filled = [](const ResultRow& entry) {
        return !entry.parameter_name.isEmpty() && !entry.result_value.isEmpty();
    };
    for (QWidget* entry : std::as_const(parameter_rows)) {
        if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
            const ResultRow result = row->get_data();
            if (filled(result)) group_for(row->test_id, row->test_name).params.append(result);
        } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
            for (const ResultRow& cell : table->get_data()) {
                if (filled(cell)) group_for(cell.test_id, cell.test_name).params.append(cell);
            }
        }
    }
    for (const TestResultCard* card : std::as_const(test_cards)) {
        if (!card->_interp_active->isChecked()) continue;
        const QString text = card->_interp_text_input->text().trimmed();
        const qint64 id = card->_test_id.toLongLong();
        if (text.isEmpty() || !groups.contains(id)) continue;
        ResultRow& first = groups[id].params.first();
        first.interpretation_name = card->_interp_test_name_input->text().trimmed();
        first.interpretation_text = text;
    }
    QList<TestResults> ordered;
    for (qint64 id : order) ordered.append(groups.value(id));
    return ordered;
}

void ResultSection::load_results(const QList<TestResults>& stored_groups)
{
    for (const TestResults& group : stored_groups) {
        const QVariant tid = group.test_id;
        const QList<DiagnosticTest> tests = _get_checked_tests();
        const DiagnosticTest* test = test_with_id(tests, tid);
        const QString test_name = test ? test->name : QString();
        for (const ResultRow& stored : group.params) {
            const QString key_name = stored.parameter_name.trimmed().toLower();
            const QString key_group = stored.parameter_group.trimmed().toLower();
            const QVariant value = stored.has_result() ? stored.result_value : QString();
            bool matched = false;
            // A name repeated in several groups of one test goes to the row of its own group.
            ParameterResultRow* by_name = nullptr;
            for (QWidget* entry : std::as_const(parameter_rows)) {
                if (auto* row = qobject_cast<ParameterResultRow*>(entry)) {
                    if (row->test_id.toLongLong() != tid.toLongLong() || row_name(row) != key_name) continue;
                    if (row->parameter_group.trimmed().toLower() == key_group) {
                        by_name = row;
                        break;
                    }
                    if (!by_name) by_name = row;
                } else if (auto* table = qobject_cast<TitrationResultTable*>(entry)) {
                    if (table->test_id.toLongLong() == tid.toLongLong()
                        && table->set_result(key_name, key_group, value)) {
                        matched = true;
                        break;
                    }
                }
            }
            if (!matched && by_name) {
                _set_result_widget_value(by_name->result_input, value);
                by_name->set_flagged(stored.is_abnormal);
                matched = true;
            }
            const QString& interpretation = stored.interpretation_text;
            if (!interpretation.isEmpty()) {
                for (TestResultCard* card : std::as_const(test_cards)) {
                    if (card->_test_id.toLongLong() != tid.toLongLong()) continue;
                    card->_interp_active->setChecked(true);
                    show_from_start(card->_interp_test_name_input, stored.interpretation_name);
                    card->_interp_text_input->setText(interpretation);
                    break;
                }
            }
            if (!matched) add_parameter_row(stored, true, tid, test_name, stored.parameter_group);
        }
    }
}
