/*
 * Builds a line with a name, a default result and a scale choice, and reads it back as a record
 * whose reference_high is the scale's key.
 */
#include "pages/diagnostic_tests/report_type_sections/graded_row.h"

#include "pages/diagnostic_tests/report_type_sections/section_kit.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

using namespace report_type_sections;

namespace {

// Has to equal the first key of kScales: the constructor falls back on the first item, edited_data
// on this key.
const QString kDefaultScale = QStringLiteral("nil_4plus");

// The key is saved, the label only shown. Renaming a key would make rows stored with it show the
// first scale.
const std::pair<const char*, const char*> kScales[] = {
    {"nil_4plus", "NIL / Trace / 1+ / 2+ / 3+ / 4+"},
    {"hpf_count", "0\u20132 / 3\u20135 / 6\u201310 / 11\u201320 / >20"},
    {"absent_present", "Absent / Present"},
    {"custom", "Custom"},
};

}  // namespace

GradedRow::GradedRow(const TestParameterRow& stored, QWidget* parent) : QWidget(parent), stored_(stored)
{
    setFixedHeight(42);
    QHBoxLayout* layout = _row_line(this);

    name_input = _row_name_input(stored, 160);
    layout->addWidget(name_input, 2);

    default_input = _row_input(_text_of(stored.reference_low), QStringLiteral("Default"));
    default_input->setFixedWidth(100);
    layout->addWidget(default_input, 1);

    scale_combo = new IconComboBox;
    scale_combo->setStyleSheet(_combo_style());
    scale_combo->setFixedHeight(36);
    for (const auto& [key, label] : kScales) scale_combo->addItem(QString::fromUtf8(label), QString::fromLatin1(key));
    // A missing or unknown key finds no scale and shows the first, the default.
    scale_combo->setCurrentIndex(std::max(0, scale_combo->findData(_text_of(stored.reference_high))));
    layout->addWidget(scale_combo, 2);

    remove_btn = _del_btn();
    layout->addWidget(remove_btn);
    stored_.note_built(edited_data());
}

TestParameterRow GradedRow::get_data() const
{
    // Each bound has its own input here, so they are separate groups: a new scale leaves the
    // stored default alone, and an unknown stored key survives until the scale is changed.
    return stored_.saved(edited_data(), {kNameColumn, kLowColumn, kHighColumn});
}

TestParameterRow GradedRow::edited_data() const
{
    const QString scale = scale_combo->currentData().toString();
    return _row_record(name_input, default_input, scale.isEmpty() ? kDefaultScale : scale);
}
