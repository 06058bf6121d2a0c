/*
 * Builds the widgets, style strings and parameter records that the section editors have in common.
 * The widget helpers return objects for the caller to place in a layout, which then gives them a
 * parent. The column helpers turn stored columns into input text, and the record helpers turn
 * inputs back into numbered parameters.
 */
#include "pages/diagnostic_tests/report_type_sections/section_kit.h"

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/inputs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace report_type_sections {

QLabel* _caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QStringLiteral("section_caption"));
    return label;
}

QString _note_style()
{
    const ThemeColors colors = theme_colors(current_theme);
    return QStringLiteral(
               "font-size: 11px; color: %1; background: %2; border: 1px solid %3; border-radius: 7px; "
               "padding: 8px 12px; margin-top: 8px;")
        .arg(colors.section_note_text, colors.section_note_bg, colors.section_note_border);
}

QPushButton* _del_btn()
{
    auto* button = new QPushButton;
    // The icon is drawn in the current theme's colour here, so a button that already exists does
    // not follow a later theme change.
    button->setIcon(load_svg_icon(QStringLiteral("close"), theme_colors(current_theme).catalogue_remove));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("look", QStringLiteral("test_parameter_remove"));
    return button;
}

QPushButton* _add_btn(const QString& text)
{
    auto* button = new QPushButton(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(34);
    button->setProperty("look", QStringLiteral("section_add"));
    return button;
}

QString _combo_style()
{
    const Theme& t = current_theme;
    // The light theme gets a lower tint value than the other themes. The result colours the
    // selected and hovered items of the popup, not the closed combo.
    const QString hover = color_tint(t.primary, t.name == QLatin1String("light") ? 0x18 : 0x25);
    return QStringLiteral(
               "QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 6px 10px; "
               "padding-right: 28px; color: %3; font-size: 13px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
               "width: 24px; }"
               "QComboBox::down-arrow { width: 14px; height: 14px; margin-right: 6px; }"
               "QComboBox QAbstractItemView { background-color: %5; color: %3; selection-background-color: %6; "
               "border: 1px solid %2; border-radius: 4px; padding: 4px; outline: none; }"
               "QComboBox QAbstractItemView::item { padding: 6px 10px; min-height: 24px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover { background-color: %6; }")
        .arg(t.input_bg, t.border, t.text_primary, t.primary, t.bg_surface, hover);
}

QString _text_of(const std::optional<QString>& column) { return column.value_or(QString()); }

// A lower bound of spaces counts as blank: low "  " and high "Negative" give "Negative". The text
// comes back untrimmed, so callers trim it themselves where they need to.
QString _worded_reference_of(const TestParameterRow& row)
{
    const QString low = _text_of(row.reference_low);
    return low.trimmed().isEmpty() ? _text_of(row.reference_high) : low;
}

QList<TestParameterRow> _numbered_parameters(const QList<TestParameterRow>& rows)
{
    QList<TestParameterRow> kept;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].parameter_name.trimmed().isEmpty()) continue;
        TestParameterRow parameter = rows[i];
        // The index counts blank rows too: of three rows with the middle one unnamed, the kept
        // ones get 0 and 2. It replaces the number the row came with; the other fields, id
        // included, are copied.
        parameter.display_order = i;
        kept.append(parameter);
    }
    return kept;
}

QHBoxLayout* _row_line(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 3, 0, 3);
    layout->setSpacing(8);
    return layout;
}

ModernInput* _row_name_input(const TestParameterRow& row, int min_width)
{
    ModernInput* input = _row_input(row.parameter_name, QStringLiteral("Parameter Name"));
    input->setMinimumWidth(min_width);
    return input;
}

ModernInput* _row_input(const QString& text, const QString& placeholder)
{
    // The text goes in as stored, outer spaces included; trimming happens when an input is read
    // for saving.
    auto* input = new ModernInput;
    input->setPlaceholderText(placeholder);
    input->setText(text);
    return input;
}

TestParameterRow _row_record(const ModernInput* name_input, const ModernInput* default_input, const QString& scale)
{
    // Designated initializers have to follow the order in which TestParameterRow declares its
    // fields. The default `scale` gives an empty reference_high, not NULL.
    return {.parameter_name = name_input->text().trimmed(),
            .reference_low = default_input->text().trimmed(),
            .reference_high = scale,
            .unit = QString(),
            .parameter_group = QString()};
}

}  // namespace report_type_sections
