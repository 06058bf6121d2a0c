/*
 * Builds one group of parameter rows: a header bar with collapse, name, add and remove controls
 * above a container for the rows. The name is the shared state: typing in the header updates
 * group_name and passes it on to the rows, and get_all_data stamps it on the results.
 * parameter_rows holds the rows in the order they were added and changes together with the layout,
 * so the two stay in step.
 */
#include "pages/diagnostic_tests/group_widget.h"

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "pages/diagnostic_tests/parameter_input_row.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GroupWidget::GroupWidget(const QString& name, QWidget* parent) : QWidget(parent), group_name(name)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("groupHeader"));
    header->setFixedHeight(40);
    header->setProperty("look", QStringLiteral("test_group_header"));
    auto* header_layout = new QHBoxLayout(header);
    header_layout->setContentsMargins(10, 4, 6, 4);
    header_layout->setSpacing(8);

    toggle_btn = new QPushButton(QStringLiteral("▼"));
    toggle_btn->setFixedSize(24, 24);
    toggle_btn->setCursor(Qt::PointingHandCursor);
    toggle_btn->setProperty("look", QStringLiteral("test_group_toggle"));

    // A bare line edit: the field look of an input would beat the header's underlined name.
    name_input = new QLineEdit;
    name_input->setPlaceholderText(QStringLiteral("Group Name"));
    name_input->setText(group_name);
    name_input->setFixedHeight(28);
    name_input->setObjectName(QStringLiteral("TestGroupName"));

    auto* add_btn = new QPushButton(QStringLiteral("+ Parameter"));
    add_btn->setFixedHeight(26);
    add_btn->setMinimumWidth(90);
    add_btn->setCursor(Qt::PointingHandCursor);
    add_btn->setProperty("look", QStringLiteral("test_group_add"));

    remove_group_btn = new QPushButton;
    remove_group_btn->setIcon(load_svg_icon(QStringLiteral("close"), theme_colors(current_theme).catalogue_remove, 12));
    remove_group_btn->setIconSize(QSize(12, 12));
    remove_group_btn->setFixedSize(24, 24);
    remove_group_btn->setCursor(Qt::PointingHandCursor);
    remove_group_btn->setToolTip(QStringLiteral("Remove Group"));
    remove_group_btn->setProperty("look", QStringLiteral("test_group_remove"));

    header_layout->addWidget(toggle_btn);
    // The stretch factor gives the name field the width the other controls leave over.
    header_layout->addWidget(name_input, 1);
    header_layout->addWidget(add_btn);
    header_layout->addWidget(remove_group_btn);
    layout->addWidget(header);

    params_container = new QWidget;
    params_layout = new QVBoxLayout(params_container);
    params_layout->setContentsMargins(20, 6, 0, 8);
    params_layout->setSpacing(2);
    layout->addWidget(params_container);

    // The lambdas drop the checked flag that clicked carries. The name field is connected after
    // its initial text was set, so constructing the group does not run _on_name_changed.
    connect(toggle_btn, &QPushButton::clicked, this, [this] { _toggle_collapse(); });
    connect(name_input, &QLineEdit::textChanged, this, &GroupWidget::_on_name_changed);
    connect(add_btn, &QPushButton::clicked, this, [this] { _add_parameter(); });
}

ParameterInputRow* GroupWidget::add_parameter_row(const TestParameterRow& stored)
{
    // The row starts without a parent; adding it to the layout makes params_container its parent
    // and owner.
    auto* row = new ParameterInputRow(nullptr, stored, group_name);
    connect(row->remove_btn, &QPushButton::clicked, this, [this, row] { _remove_parameter_row(row); });
    parameter_rows.append(row);
    params_layout->addWidget(row);
    return row;
}

QList<TestParameterRow> GroupWidget::get_all_data() const
{
    QList<TestParameterRow> named;
    for (const ParameterInputRow* row : parameter_rows) {
        TestParameterRow parameter = row->get_data();
        // Rows without a name are left out, so a row that was added but not filled in never
        // reaches the result.
        if (parameter.parameter_name.isEmpty()) continue;
        parameter.parameter_group = group_name;
        named.append(parameter);
    }
    return named;
}

// Hides the container but keeps the rows, so a collapsed group still returns its data.
void GroupWidget::_toggle_collapse()
{
    collapsed = !collapsed;
    params_container->setVisible(!collapsed);
    toggle_btn->setText(collapsed ? QStringLiteral("▶") : QStringLiteral("▼"));
}

// The rows get the trimmed text while the field keeps what was typed: for " Cells " the rows carry
// "Cells".
void GroupWidget::_on_name_changed(const QString& text)
{
    group_name = text.trimmed();
    for (ParameterInputRow* row : parameter_rows) row->parameter_group = group_name;
}

void GroupWidget::_add_parameter() { add_parameter_row(); }

// Takes the row out of the list and the layout before deleting it. removeOne fails for a row of
// another group or one already removed, and then nothing else is touched.
void GroupWidget::_remove_parameter_row(ParameterInputRow* row)
{
    if (!parameter_rows.removeOne(row)) return;
    params_layout->removeWidget(row);
    // Deletion waits for the event loop, because this runs from a click on the row's own button.
    row->deleteLater();
}
