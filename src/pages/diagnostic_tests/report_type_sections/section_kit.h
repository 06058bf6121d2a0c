#pragma once

#include "data/json_text.h"
#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QLayout>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ModernInput;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// What the report-type section editors share: one look (caption, note, add and delete buttons,
// combo) and the row bookkeeping. Styles read the live theme when they are called, so a widget
// keeps the colours of the theme it was built in; the caption takes its look from the
// application sheet.
namespace report_type_sections {

// A new caption over a column or a group of settings, with no parent.
QLabel* _caption(const QString& text);
QString _note_style();
// A new 28 x 28 button with the red "close" icon and no parent.
QPushButton* _del_btn();
// A new dashed button showing `text`, with no parent.
QPushButton* _add_btn(const QString& text);
QString _combo_style();

// The text of a column; empty for NULL.
QString _text_of(const std::optional<QString>& column);
// A worded reference (a default text, an expected normal): reference_low, or reference_high
// when the lower bound is blank, as the seeded catalogue stores a reference without a number.
QString _worded_reference_of(const TestParameterRow& row);

// The pieces a parameter row of these sections is made of: its line (inputs 8 px apart, 3 px
// above and below), the "Parameter Name" input `min_width` wide at least, filled from the row's
// parameter_name, and an input showing `placeholder`, filled with `text`.
QHBoxLayout* _row_line(QWidget* row);
ModernInput* _row_name_input(const TestParameterRow& row, int min_width);
ModernInput* _row_input(const QString& text, const QString& placeholder);
// What a two-input row stores: the name and the default (reference_low) trimmed, `scale` as
// reference_high, no unit and no group.
TestParameterRow _row_record(const ModernInput* name_input, const ModernInput* default_input,
                             const QString& scale = QString());

// `rows` numbered by position from 0, then those whose parameter_name is blank dropped, so
// the kept numbers can have gaps.
QList<TestParameterRow> _numbered_parameters(const QList<TestParameterRow>& rows);

// Takes `row` out of `rows` and `layout` and deletes it later; a row not in the list is left.
template <typename Row>
bool _remove_row_from(QList<Row*>& rows, QLayout* layout, Row* row)
{
    if (!rows.removeOne(row)) return false;
    layout->removeWidget(row);
    row->deleteLater();
    return true;
}

template <typename Row>
void _clear_rows_from(QList<Row*>& rows, QLayout* layout)
{
    for (Row* row : QList<Row*>(rows)) {
        layout->removeWidget(row);
        row->deleteLater();
    }
    rows.clear();
}

}  // namespace report_type_sections
