#include "pages/diagnostic_tests/report_type_sections/descriptive_row.h"

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace report_type_sections;

DescriptiveRow::DescriptiveRow(const Record& record, QWidget* parent) : QWidget(parent), stored_(record)
{
    setFixedHeight(42);
    QHBoxLayout* layout = _row_line(this);

    name_input = _row_name_input(record, 180);
    layout->addWidget(name_input, 2);

    default_input = _row_input(record, QStringLiteral("reference_low"), QStringLiteral("Default Text"));
    default_input->setText(_worded_reference_of(record));
    default_input->setMinimumWidth(180);
    layout->addWidget(default_input, 2);

    remove_btn = _del_btn();
    layout->addWidget(remove_btn);
    stored_.note_built(_row_record(name_input, default_input));
}

Record DescriptiveRow::get_data() const
{
    return stored_.saved(
        _row_record(name_input, default_input),
        {{QStringLiteral("parameter_name")}, {QStringLiteral("reference_low"), QStringLiteral("reference_high")}});
}
