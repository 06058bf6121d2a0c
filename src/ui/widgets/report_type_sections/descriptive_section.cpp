/*
 * Keeps a growing list of parameter rows under a two-column header, with a button that appends an
 * empty row. Each row lives both in the `rows` list and in `rows_layout`, and adding, removing and
 * clearing must change the two together. Reading the parameters walks the list in order, so list
 * order decides the numbering.
 */
#include "ui/widgets/report_type_sections/descriptive_section.h"

#include "ui/widgets/report_type_sections/descriptive_row.h"
#include "ui/widgets/report_type_sections/section_kit.h"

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
        auto* label = new QLabel(text);
        label->setStyleSheet(_section_label_style());
        header->addWidget(label, 2);
    }
    header->addSpacing(28);
    layout->addLayout(header);

    rows_layout = new QVBoxLayout;
    rows_layout->setContentsMargins(0, 0, 0, 0);
    rows_layout->setSpacing(2);
    layout->addLayout(rows_layout);

    QPushButton* add = _add_btn(QStringLiteral("+ Add Parameter"));
    connect(add, &QPushButton::clicked, this, [this] { add_row(); });
    layout->addWidget(add, 0, Qt::AlignLeft);
}

DescriptiveRow* DescriptiveSection::add_row(const Record& record)
{
    auto* row = new DescriptiveRow(record);
    // The row is captured by pointer, so its button removes the right row even after earlier rows
    // are gone and positions have shifted.
    connect(row->remove_btn, &QPushButton::clicked, this, [this, row] { _remove_row(row); });
    rows.append(row);
    rows_layout->addWidget(row);
    return row;
}

void DescriptiveSection::_remove_row(DescriptiveRow* row) { _remove_row_from(rows, rows_layout, row); }

void DescriptiveSection::clear_rows() { _clear_rows_from(rows, rows_layout); }

Records DescriptiveSection::get_parameters() const
{
    Records all;
    // Unnamed rows go in as well, because numbering counts them: filtering here would move C in
    // "A, blank, C" from third to second place.
    for (const DescriptiveRow* row : rows) all.append(row->get_data());
    return _numbered_parameters(all);
}

Json DescriptiveSection::get_config() const { return Json::object(); }

void DescriptiveSection::load_config(const Json&) {}
