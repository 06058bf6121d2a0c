/*
 * Lays out one line of inputs filled from a stored parameter and turns them back into a parameter
 * on save, leaving StoredParameter to compare them with a baseline taken at the end of
 * construction.
 */
#include "pages/diagnostic_tests/report_type_sections/pos_neg_row.h"

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace report_type_sections;

PosNegRow::PosNegRow(const TestParameterRow& stored, QWidget* parent, const QStringList& initial_options)
    : QWidget(parent), exp_val(_worded_reference_of(stored).trimmed()), stored_(stored)
{
    setMinimumHeight(44);
    QHBoxLayout* layout = _row_line(this);

    name_input = _row_name_input(stored, 180);
    layout->addWidget(name_input, 2);

    expected_combo = new IconComboBox;
    expected_combo->setEditable(true);
    expected_combo->setStyleSheet(_combo_style());
    expected_combo->setFixedHeight(36);
    expected_combo->setCursor(Qt::PointingHandCursor);
    expected_combo->lineEdit()->setPlaceholderText(QStringLiteral("Select or type..."));
    layout->addWidget(expected_combo, 2);

    method_input = _row_input(_text_of(stored.unit), QStringLiteral("Method (optional)"));
    method_input->setFixedWidth(140);
    layout->addWidget(method_input);

    remove_btn = _del_btn();
    layout->addWidget(remove_btn);

    update_expected_options(initial_options);
    if (!exp_val.isEmpty()) expected_combo->setCurrentText(exp_val);
    // Has to follow the filling of the inputs. A parameter with both references blank shows the
    // first option, say "Negative"; the baseline then holds "Negative" too, so an untouched save
    // keeps the references blank.
    stored_.note_built(edited_data());
}

void PosNegRow::update_expected_options(const QStringList& opts)
{
    // Read before clear(), which also empties the edit text. Typed text that is not in the list
    // survives, because setCurrentText on an editable combo sets the edit text.
    QString current = expected_combo->currentText();
    if (current.isEmpty()) current = exp_val;
    expected_combo->clear();
    QStringList items = opts;
    if (!exp_val.isEmpty() && !items.contains(exp_val)) items.prepend(exp_val);
    expected_combo->addItems(items);
    if (!current.isEmpty()) {
        expected_combo->setCurrentText(current);
    } else if (!items.isEmpty()) {
        expected_combo->setCurrentIndex(0);
    }
}

void PosNegRow::update_visibility(bool show_expected, bool show_method)
{
    expected_combo->setVisible(show_expected);
    method_input->setVisible(show_method);
}

TestParameterRow PosNegRow::get_data() const
{
    // The combo stands for both reference columns, since its value may come from either. With a
    // blank low and high "Negative", choosing "Positive" saves low "Positive" and an empty high.
    // The group belongs to no input, so a stored row keeps its own.
    return stored_.saved(edited_data(), {kNameColumn, kLowColumn | kHighColumn, kUnitColumn});
}

TestParameterRow PosNegRow::edited_data() const
{
    return {.parameter_name = name_input->text().trimmed(),
            .reference_low = expected_combo->currentText().trimmed(),
            .reference_high = QString(),
            .unit = method_input->text().trimmed(),
            .parameter_group = QString()};
}
