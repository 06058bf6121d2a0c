// The parameter rows and groups of the test form's reference-range page.
#include "operations/diagnostic_tests/diagnostic_test.h"
#include "pages/diagnostic_tests/group_widget.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"
#include "pages/diagnostic_tests/report_type_sections/pos_neg_section.h"
#include "pages/diagnostic_tests/report_type_sections/titration_section.h"
#include "pages/diagnostic_tests/test_form_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The new row has no stored_place; _load_params_with_groups sets it on the returned row, and a row
// added by the user stays without one.
ParameterInputRow* TestFormWidget::add_parameter_row(const TestParameterRow& stored)
{
    auto* row = new ParameterInputRow(nullptr, stored);
    connect(row->remove_btn, &QPushButton::clicked, this, [this, row] { remove_parameter_row(row); });
    parameter_rows.append(row);
    ref_ungrouped_layout->addWidget(row);
    return row;
}

void TestFormWidget::remove_parameter_row(ParameterInputRow* row)
{
    // A row that is not in the ungrouped list is left alone, so a second call for the same row
    // does nothing.
    if (!parameter_rows.removeOne(row)) return;
    ref_ungrouped_layout->removeWidget(row);
    // The call comes from the click of a button inside this row, so deleting the row at once would
    // destroy the sender while its signal is still being handled.
    row->deleteLater();
}

GroupWidget* TestFormWidget::add_group(const QString& name)
{
    auto* group = new GroupWidget(name, this);
    connect(group->remove_group_btn, &QPushButton::clicked, this, [this, group] { _remove_group(group); });
    group_widgets.append(group);
    ref_groups_layout->addWidget(group);
    _update_ungrouped_visibility();
    return group;
}

// Removes the group but keeps its parameters: each row moves to the end of the ungrouped list with
// its typed values.
void TestFormWidget::_remove_group(GroupWidget* gw)
{
    for (ParameterInputRow* row : QList<ParameterInputRow*>(gw->parameter_rows)) {
        row->parameter_group.clear();
        // The row has left its group, so it no longer claims the place it was loaded from and
        // counts as a newly added one in in_saved_order.
        row->stored_place.reset();
        gw->params_layout->removeWidget(row);
        // The row's delete button now answers to the form's list.
        disconnect(row->remove_btn, &QPushButton::clicked, nullptr, nullptr);
        connect(row->remove_btn, &QPushButton::clicked, this, [this, row] { remove_parameter_row(row); });
        parameter_rows.append(row);
        // Adding the row to this layout also gives it a new parent widget, so it is not destroyed
        // together with the group.
        ref_ungrouped_layout->addWidget(row);
    }
    gw->parameter_rows.clear();
    group_widgets.removeOne(gw);
    ref_groups_layout->removeWidget(gw);
    gw->deleteLater();
    _update_ungrouped_visibility();
}

// The lists are emptied at once while the widgets live until the event loop runs again, so rows
// added or data read straight afterwards see none of the old ones.
void TestFormWidget::_clear_params()
{
    for (ParameterInputRow* row : QList<ParameterInputRow*>(parameter_rows)) {
        ref_ungrouped_layout->removeWidget(row);
        row->deleteLater();
    }
    parameter_rows.clear();
    for (GroupWidget* group : QList<GroupWidget*>(group_widgets)) {
        ref_groups_layout->removeWidget(group);
        group->deleteLater();
    }
    group_widgets.clear();
    pos_neg_widget->clear_rows();
    titration_widget->clear_all();
    descriptive_widget->clear_rows();
}

void TestFormWidget::_load_params_with_groups(const QList<TestParameterRow>& params, const QString& report_type)
{
    // In the test's own order, so that groups stand as they print and a save keeps it.
    QList<TestParameterRow> ordered = params;
    // Parameters with equal display_order keep the order they came in.
    std::stable_sort(ordered.begin(), ordered.end(), [](const TestParameterRow& a, const TestParameterRow& b) {
        return a.display_order < b.display_order;
    });
    if (report_type == QStringLiteral("reference_range")) {
        // Places in `ordered`, by group.
        QList<int> ungrouped;
        // Group names in order of first appearance, because QMap would give them alphabetically.
        // For groups "", "Urine", "Blood", "Urine" the ungrouped places are [0], the keys Urine
        // then Blood, and Urine holds [1, 3]. The places go into stored_place, so a save can tell
        // the original order although the page shows 0, 1, 3, 2.
        QStringList keys;
        QMap<QString, QList<int>> grouped;
        for (int place = 0; place < ordered.size(); ++place) {
            // A missing group and one of blanks alone both count as ungrouped, and " Blood " joins
            // "Blood".
            const QString key = ordered[place].parameter_group.value_or(QString()).trimmed();
            if (key.isEmpty()) {
                ungrouped.append(place);
                continue;
            }
            if (!grouped.contains(key)) keys.append(key);
            grouped[key].append(place);
        }
        for (const int place : ungrouped) add_parameter_row(ordered[place])->stored_place = place;
        for (const QString& key : keys) {
            GroupWidget* group = add_group(key);
            for (const int place : grouped.value(key)) group->add_parameter_row(ordered[place])->stored_place = place;
        }
    } else if (report_type == QStringLiteral("pos_neg")) {
        for (const TestParameterRow& param : ordered) pos_neg_widget->add_row(param);
    } else if (report_type == QStringLiteral("titration")) {
        // Only the name is taken here. Stored titration tests go through load_parameters in
        // load_data instead, which brings their cell values back.
        for (const TestParameterRow& param : ordered) titration_widget->add_antigen(param.parameter_name);
    } else if (report_type == QStringLiteral("descriptive")) {
        for (const TestParameterRow& param : ordered) descriptive_widget->add_row(param);
    }
}

// Without groups every row is ungrouped, so the caption would tell nothing apart.
void TestFormWidget::_update_ungrouped_visibility() { ref_ungrouped_label->setVisible(!group_widgets.isEmpty()); }
