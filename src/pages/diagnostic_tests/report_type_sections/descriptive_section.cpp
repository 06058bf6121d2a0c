/*
 * Lays out the captions and the list of rows for descriptive tests. All that the section has to
 * save lies in its rows, which the shared ParameterRows code keeps.
 */
#include "pages/diagnostic_tests/report_type_sections/descriptive_section.h"

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace report_type_sections;

DescriptiveSection::DescriptiveSection(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    for (const QString& text : {QStringLiteral("Parameter Name"), QStringLiteral("Default Text")}) {
        // The same stretch as the two inputs of DescriptiveRow, so the captions share the width as
        // the inputs do.
        header->addWidget(_caption(text), 2);
    }
    header->addSpacing(28);
    layout->addLayout(header);

    place_rows(this, layout, QStringLiteral("+ Add Parameter"), [this] { add_row(); });
}

DescriptiveRow* DescriptiveSection::add_row(const TestParameterRow& stored)
{
    // No refresh callback, as nothing else here displays the rows.
    return append_row(this, new DescriptiveRow(stored));
}

QList<TestParameterRow> DescriptiveSection::get_parameters() const { return _numbered_parameters(row_data()); }

Json DescriptiveSection::get_config() const { return Json::object(); }

void DescriptiveSection::load_config(const Json&) {}
