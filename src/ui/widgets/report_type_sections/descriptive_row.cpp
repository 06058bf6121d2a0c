/*
 * Lays out one fixed-height line with a name input, a default-text input and a remove button,
 * filled from a record and read back as one. The remove button is not connected here; the owner of
 * the row has to do that, as DescriptiveSection does.
 */
#include "ui/widgets/report_type_sections/descriptive_row.h"

#include "ui/widgets/inputs.h"
#include "ui/widgets/report_type_sections/section_kit.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace report_type_sections;

DescriptiveRow::DescriptiveRow(const Record& record, QWidget* parent) : QWidget(parent)
{
    setFixedHeight(42);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);

    name_input = new ModernInput;
    name_input->setPlaceholderText(QStringLiteral("Parameter Name"));
    name_input->setText(_text_of(record, QStringLiteral("parameter_name")));
    name_input->setMinimumWidth(180);
    // Both inputs take stretch 2, like the header labels of DescriptiveSection, so they share the
    // width equally.
    layout->addWidget(name_input, 2);

    default_input = new ModernInput;
    default_input->setPlaceholderText(QStringLiteral("Default Text"));
    default_input->setText(_text_of(record, QStringLiteral("reference_low")));
    default_input->setMinimumWidth(180);
    layout->addWidget(default_input, 2);

    remove_btn = _del_btn();
    layout->addWidget(remove_btn);
}

// A blank name is returned as an empty string; dropping unnamed rows is left to the caller.
Record DescriptiveRow::get_data() const
{
    return {{QStringLiteral("parameter_name"), name_input->text().trimmed()},
            {QStringLiteral("reference_low"), default_input->text().trimmed()},
            {QStringLiteral("reference_high"), QString()},
            {QStringLiteral("unit"), QString()},
            {QStringLiteral("parameter_group"), QString()}};
}
