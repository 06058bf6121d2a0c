/*
 * Draws and removes the navigation mark through a widget's style sheet and a dynamic property. A
 * caller turns the focused target into its visual widget, builds a rule from the colours and the
 * selector class, and applies it; clearing relies on the sheet that the first apply stored on the
 * widget itself.
 */
#include "ui/widgets/form_navigation/nav_highlight.h"

#include "ui/restyle.h"
#include "ui/style/toolkit_colours.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

const char* const kNavFocus = "navFocus";
const char* const kOrigStyle = "_nav_orig_style";

bool _is_compound_field(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QDateEdit*>(widget)
           || qobject_cast<const QDoubleSpinBox*>(widget) || qobject_cast<const QSpinBox*>(widget);
}

}  // namespace

NavColors nav_theme_colors()
{
    const Theme& theme = current_theme;
    // One missing colour switches all three to the fallbacks, so theme and fallback colours are
    // never mixed in one mark.
    if (theme.primary.isEmpty() || theme.bg_surface.isEmpty() || theme.text_primary.isEmpty()) {
        return {NAV_FALLBACK_ACCENT, NAV_FALLBACK_SURFACE, NAV_FALLBACK_TEXT};
    }
    return {theme.primary, theme.bg_surface, theme.text_primary};
}

QString nav_selector_class(const QWidget* widget)
{
    // A subclass of a listed class gets the Qt base name, which works because a style sheet type
    // selector also matches subclasses.
    if (qobject_cast<const QComboBox*>(widget)) return QStringLiteral("QComboBox");
    if (qobject_cast<const QDateEdit*>(widget)) return QStringLiteral("QDateEdit");
    if (qobject_cast<const QDoubleSpinBox*>(widget)) return QStringLiteral("QDoubleSpinBox");
    if (qobject_cast<const QSpinBox*>(widget)) return QStringLiteral("QSpinBox");
    if (qobject_cast<const QLineEdit*>(widget)) return QStringLiteral("QLineEdit");
    return QString::fromLatin1(widget->metaObject()->className());
}

QLineEdit* inner_line_edit(QWidget* widget)
{
    if (!qobject_cast<QAbstractSpinBox*>(widget)) return nullptr;
    return widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* nav_visual_widget(QWidget* target)
{
    QWidget* parent = target->parentWidget();
    if (qobject_cast<QLineEdit*>(target) && parent && _is_compound_field(parent)) return parent;
    return target;
}

void apply_nav_highlight(QWidget* widget, const QString& rule)
{
    // Stored once only, so marks do not pile up: with sheet A, rule R and then rule S give A+R and
    // then A+S, not A+R+S. An empty sheet is stored as a valid variant too, so it also counts as
    // taken.
    if (!widget->property(kOrigStyle).isValid()) widget->setProperty(kOrigStyle, widget->styleSheet());
    widget->setStyleSheet(widget->property(kOrigStyle).toString() + rule);
    restyle(widget, kNavFocus, true);
}

void clear_nav_highlight(QWidget* widget)
{
    const QVariant original = widget->property(kOrigStyle);
    if (original.isValid()) widget->setStyleSheet(original.toString());
    restyle(widget, kNavFocus, false);
}
