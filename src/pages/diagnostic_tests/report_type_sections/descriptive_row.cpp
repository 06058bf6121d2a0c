/*
 * Builds a name and default-text line from a stored parameter and reads it back through stored_,
 * which needs the note taken at the end of construction.
 */
#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace report_type_sections;

DescriptiveRow::DescriptiveRow(const TestParameterRow& stored, QWidget* parent) : QWidget(parent), stored_(stored)
{
    setFixedHeight(42);
    QHBoxLayout* layout = _row_line(this);

    name_input = _row_name_input(stored, 180);
    layout->addWidget(name_input, 2);

    default_input = _row_input(_worded_reference_of(stored), QStringLiteral("Default Text"));
    default_input->setMinimumWidth(180);
    layout->addWidget(default_input, 2);

    remove_btn = _del_btn();
    layout->addWidget(remove_btn);
    // Uses the same _row_record call as get_data, so inputs left alone give equal values.
    stored_.note_built(_row_record(name_input, default_input));
}

TestParameterRow DescriptiveRow::get_data() const
{
    // One input stands for both bounds, hence one group.
    return stored_.saved(_row_record(name_input, default_input), {kNameColumn, kLowColumn | kHighColumn});
}
