#include "ui/widgets/inputs.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QLabel>

namespace {

// `padding` and `focus_padding` are the normal and focused paddings; `weight` an optional
// font-weight declaration. No vertical padding: the field centres its text, and forms that set
// a lower height than the usual 38 px must not cut the descenders.
// A field's own sheet outranks the program's, so it carries the disabled look itself.
QString field_style(const QString& padding, const QString& focus_padding, const QString& weight)
{
    const Theme& t = current_theme;
    const ThemeColors d = theme_colors(t);
    return QStringLiteral(
               "QLineEdit { background-color: %1; border: 1px solid %2; border-radius: 4px; padding: %3; "
               "color: %4; font-size: 14px;%5 }"
               "QLineEdit:hover { border: 1px solid %6; }"
               "QLineEdit:focus { border: 2px solid %7; padding: %8; background-color: %1; }")
               .arg(t.bg_surface, d.control_border, padding, t.text_primary, weight, t.primary, t.primary,
                    focus_padding)
           + QStringLiteral("QLineEdit:disabled { background-color: %1; color: %2; border: 1px solid %3; }")
                 .arg(d.disabled_bg, d.disabled_text, d.disabled_border);
}

}  // namespace

ModernInput::ModernInput(const QString& placeholder)
{
    setPlaceholderText(placeholder);
    setFixedHeight(38);
    setStyleSheet(field_style(QStringLiteral("0px 12px"), QStringLiteral("0px 11px"), QString()));
}

ModernInput::ModernInput(const QString& placeholder, LookFromAbove)
{
    setPlaceholderText(placeholder);
    setFixedHeight(38);
}

SearchInput::SearchInput(const QString& placeholder) : ModernInput(placeholder)
{
    icon_label = new QLabel(this);
    icon_label->setPixmap(load_svg_icon(QStringLiteral("search"), current_theme.text_primary, 18).pixmap(18, 18));
    icon_label->setStyleSheet(QStringLiteral("background: transparent; border: none; padding: 0;"));
    icon_label->setFixedSize(18, 18);
    icon_label->move(12, 10);
    setStyleSheet(field_style(QStringLiteral("0px 12px 0px 38px"), QStringLiteral("0px 11px 0px 37px"),
                              QStringLiteral(" font-weight: 500;")));
}

void show_from_start(QLineEdit* field, const QString& text)
{
    field->setText(text);
    field->setCursorPosition(0);
}
