/*
 * Builds the style sheet rule that marks the focused field of the report form. The widget's kind,
 * and for a combo box its height, choose the text placed around the text colour, and the rule is
 * then assembled in one pass. It applies only while the widget's navFocus property is "true".
 */
#include "pages/reports/report_field_highlight.h"

#include "ui/theme_colors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int kCompactComboHeight = 36;

struct MarkSpacing {
    // Between the background colour and the text colour.
    QString before_text;
    // After the text colour.
    QString after_text;
};

// The pieces have to join into valid declarations: before_text ends in "color: " and after_text
// starts by closing it. A line edit gives "; padding: 7px 11px; color: ", the colour, then ";
// font-size: 14px;".
MarkSpacing spacing_of(const QWidget* widget)
{
    const QString font = QStringLiteral("; font-size: 14px;");
    if (qobject_cast<const QComboBox*>(widget)) {
        // Uses the height at the time of the call, so a combo box resized later needs a new rule.
        if (widget->height() <= kCompactComboHeight)
            return {QStringLiteral("; color: "), QStringLiteral("; font-size: 13px;")};
        return {QStringLiteral("; padding: 7px 11px; padding-right: 31px; color: "), font};
    }
    if (qobject_cast<const QDateEdit*>(widget)) return {QStringLiteral("; padding: 7px 35px 7px 11px; color: "), font};
    if (qobject_cast<const QDoubleSpinBox*>(widget) || qobject_cast<const QSpinBox*>(widget))
        return {QStringLiteral("; padding: 9px 11px; color: "), font};
    if (qobject_cast<const QLineEdit*>(widget)) return {QStringLiteral("; padding: 7px 11px; color: "), font};
    return {QStringLiteral("; color: "), QStringLiteral(";")};
}

}  // namespace

QString report_field_highlight_rule(const QWidget* widget, const NavColors& colors)
{
    const QString selector = nav_selector_class(widget) + QStringLiteral("[navFocus=\"true\"]");
    const MarkSpacing spacing = spacing_of(widget);
    QString rule =
        QStringLiteral("\n%1 { border: 2px solid %2; border-radius: 4px; background-color: %3%4%5%6 }\n")
            .arg(selector, colors.primary, colors.background, spacing.before_text, colors.text, spacing.after_text);
    const auto* combo = qobject_cast<const QComboBox*>(widget);
    if (combo && combo->isEditable()) {
        // The inner line edit draws an editable combo's selection, hence the descendant selector.
        rule += QStringLiteral("%1 QLineEdit { selection-background-color: %2; selection-color: %3; }\n")
                    .arg(selector, colors.primary, ON_ACCENT);
    }
    return rule;
}
