/*
 * Lays out the graded rows and the switch for the grade bar, and converts them to parameters and
 * settings. The two are independent: get_parameters reads only the rows, while get_config and
 * load_config handle only the switch.
 */
#include "pages/diagnostic_tests/report_type_sections/graded_section.h"

#include "operations/diagnostic_tests/section_settings.h"
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace report_type_sections;

GradedSection::GradedSection(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->addWidget(_caption(QStringLiteral("Parameter Name")), 2);
    QLabel* default_caption = _caption(QStringLiteral("Default Result"));
    // Equals the fixed width of the default input in GradedRow; change both together, or the
    // caption no longer fits its column.
    default_caption->setFixedWidth(100);
    header->addWidget(default_caption);
    header->addWidget(_caption(QStringLiteral("Grade Scale Type")), 2);
    header->addSpacing(28);
    layout->addLayout(header);

    place_rows(this, layout, QStringLiteral("+ Add Parameter"), [this] { add_row(); });

    auto* bar_line = new QHBoxLayout;
    bar_line->addWidget(_caption(QStringLiteral("Show grade scale bar in report?")));
    bar_yes = new QRadioButton(QStringLiteral("Yes"));
    bar_no = new QRadioButton(QStringLiteral("No"));
    // Makes the pair exclusive, so reading bar_yes alone is enough in get_config.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {bar_yes, bar_no}) {
        button->setProperty("look", QStringLiteral("section_option"));
        group->addButton(button);
        bar_line->addWidget(button);
    }
    bar_line->addStretch();
    bar_yes->setChecked(true);
    layout->addLayout(bar_line);

    auto* note = new QLabel(QStringLiteral(
        "\U0001F7E1 Report will show: Parameter + grade bubble (1+/2+) + visual grade bar showing selected position"));
    note->setStyleSheet(_note_style());
    note->setWordWrap(true);
    layout->addWidget(note);
}

GradedRow* GradedSection::add_row(const TestParameterRow& stored) { return append_row(this, new GradedRow(stored)); }

// Reads the rows afresh on each call, so edits need no separate commit.
QList<TestParameterRow> GradedSection::get_parameters() const { return _numbered_parameters(row_data()); }

Json GradedSection::get_config() const { return settings_json(GradedSettings{bar_yes->isChecked()}); }

// Leaves the rows alone, unlike the culture section's load_config, so rows may be added before or
// after it.
void GradedSection::load_config(const Json& config)
{
    (graded_settings_from(config).show_grade_bar ? bar_yes : bar_no)->setChecked(true);
}
