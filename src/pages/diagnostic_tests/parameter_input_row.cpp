/*
 * Builds one editable line for a reference-range parameter and turns it back into a record. The
 * constructor fills the inputs and then gives stored_ the record they yield; get_data builds the
 * record again and lets stored_ merge it with the stored columns. Both use edited_data, so an
 * untouched input compares equal.
 */
#include "pages/diagnostic_tests/parameter_input_row.h"

#include "data/reference_range.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

QString text_of(const std::optional<QString>& column) { return column.value_or(QString()).trimmed(); }

}  // namespace

ParameterInputRow::ParameterInputRow(QWidget* parent, const TestParameterRow& stored, const QString& group)
    : QWidget(parent), parameter_group(group), stored_(stored)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    setFixedHeight(46);

    name_input = new ModernInput(QStringLiteral("e.g., Blood Urea"));
    name_input->setFixedWidth(200);
    show_from_start(name_input, stored.parameter_name);

    const QString low = text_of(stored.reference_low);
    const QString high = text_of(stored.reference_high);
    QString range = low;
    // A non-blank upper bound marks a range stored split. A lower bound alone is shown as it
    // stands and leaves the split members empty.
    if (!high.isEmpty()) {
        split_low_ = low;
        split_high_ = high;
        split_shown_ = range_from_bounds(low, high).value_or(QString());
        range = split_shown_;
    }
    ref_range_input = new ModernInput(QStringLiteral("e.g., 10-20 or <5 or >40"));
    ref_range_input->setFixedWidth(160);
    show_from_start(ref_range_input, range);

    unit_input = new ModernInput(QStringLiteral("e.g., mg/dL"));
    unit_input->setFixedWidth(120);
    show_from_start(unit_input, stored.unit.value_or(QString()));

    remove_btn = new QPushButton;
    remove_btn->setFixedSize(30, 30);
    remove_btn->setIcon(load_svg_icon(QStringLiteral("close"), theme_colors(current_theme).catalogue_remove, 14));
    remove_btn->setIconSize(QSize(14, 14));
    remove_btn->setCursor(Qt::PointingHandCursor);
    remove_btn->setProperty("look", QStringLiteral("test_parameter_remove"));

    layout->addWidget(name_input);
    layout->addWidget(ref_range_input);
    layout->addWidget(unit_input);
    layout->addWidget(remove_btn);
    // Keeps the fixed-width fields together at the left of a wide form.
    layout->addStretch();
    // Has to come last: edited_data reads all three inputs and the split members.
    stored_.note_built(edited_data());
}

TestParameterRow ParameterInputRow::get_data() const
{
    // Low and high form one group because a single input edits both.
    return stored_.saved(edited_data(), {kNameColumn, kLowColumn | kHighColumn, kUnitColumn, kGroupColumn});
}

TestParameterRow ParameterInputRow::edited_data() const
{
    const QString range = ref_range_input->text().trimmed();
    // The check for empty keeps a cleared field cleared: if the bounds gave no text to show, an
    // empty field would otherwise match and bring them back.
    const bool kept_split = !split_shown_.isEmpty() && range == split_shown_;
    return {
        .parameter_name = name_input->text().trimmed(),
        .reference_low = kept_split ? split_low_ : range,
        .reference_high = kept_split ? split_high_ : QString(),
        .unit = unit_input->text().trimmed(),
        .parameter_group = parameter_group,
    };
}
