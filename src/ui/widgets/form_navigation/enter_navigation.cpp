/*
 * Moves the focus through a fixed list of fields on Enter and Shift+Enter and marks the field
 * reached. The constructor pairs each field with the widget that takes its focus and filters the
 * events of both; eventFilter() finds the pair a key came from and searches forward or backward
 * for one that can_nav() accepts. _last_highlighted remembers the one marked widget, so a mark is
 * cleared before the next is set, and a delayed check removes it once the focus has left the
 * fields.
 */
#include "ui/widgets/form_navigation/enter_navigation.h"

#include "ui/widgets/form_navigation/nav_highlight.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace {

// Accepts the combo box or its line editor, as events may come from either; null when the box is
// not editable.
QComboBox* editable_combo_of(QObject* obj)
{
    auto* combo = qobject_cast<QComboBox*>(obj);
    if (!combo) {
        auto* line = qobject_cast<QLineEdit*>(obj);
        combo = line ? qobject_cast<QComboBox*>(line->parentWidget()) : nullptr;
    }
    return combo && combo->isEditable() ? combo : nullptr;
}

// An open suggestion list of an editable combo box, or an open drop-down list of any.
bool list_is_open(QObject* obj)
{
    if (QComboBox* combo = editable_combo_of(obj)) {
        const QCompleter* completer = combo->completer();
        if (completer && completer->popup() && completer->popup()->isVisible()) return true;
    }
    auto* combo = qobject_cast<QComboBox*>(obj);
    return combo && combo->view() && combo->view()->isVisible();
}

// What the mark declares between its background and text colours, and after the text colour.
std::pair<QString, QString> mark_padding_and_font(const QString& selector_class)
{
    const QString font = QStringLiteral("; font-size: 14px;");
    if (selector_class == QLatin1String("QComboBox")) {
        // The longhand padding-right must follow the shorthand, which would otherwise reset it.
        // The first part ends in "color: " so that the caller can append the text colour directly.
        return {QStringLiteral("; padding: 7px 11px; padding-right: 31px; color: "), font};
    }
    if (selector_class == QLatin1String("QDateEdit"))
        return {QStringLiteral("; padding: 7px 35px 7px 11px; color: "), font};
    if (selector_class == QLatin1String("QDoubleSpinBox") || selector_class == QLatin1String("QSpinBox")
        || selector_class == QLatin1String("QLineEdit")) {
        return {QStringLiteral("; padding: 7px 11px; color: "), font};
    }
    return {QStringLiteral("; color: "), QStringLiteral(";")};
}

}  // namespace

EnterNavigation::EnterNavigation(const QList<QWidget*>& fields, std::function<void()> on_end, Options options,
                                 QObject* parent)
    : QObject(parent), _on_end(std::move(on_end)), _options(options)
{
    for (QWidget* field : fields) {
        QWidget* target = focus_target(field);
        // Null fields and multi-line text fields get no entry, so positions in _targets can differ
        // from those in `fields`.
        if (!target) continue;
        target->installEventFilter(this);
        // Key presses and focus changes of date and spin boxes reach the box, not its editor.
        if (target != field) field->installEventFilter(this);
        _targets.append(NavEntry{field, target});
    }
}

QWidget* EnterNavigation::focus_target(QWidget* field)
{
    if (!field || qobject_cast<QTextEdit*>(field)) return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(field)) {
        QLineEdit* line = combo->isEditable() ? combo->lineEdit() : nullptr;
        // A read-only text would be turned down by can_nav(); giving the box itself keeps the
        // field reachable.
        return line && !line->isReadOnly() ? line : field;
    }
    if (qobject_cast<QDateEdit*>(field) || qobject_cast<QDoubleSpinBox*>(field) || qobject_cast<QSpinBox*>(field)) {
        if (QLineEdit* line = inner_line_edit(field)) return line;
    }
    return field;
}

bool EnterNavigation::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Letting the event through leaves the choice of an entry to the open list; the focus
        // stays.
        if (list_is_open(obj)) return false;
        const int index = find_index(obj);
        if (index < 0) return true;
        if (key->modifiers().testFlag(Qt::ShiftModifier)) {
            move_prev(index);
        } else {
            move_next(index);
        }
        // Swallowed even where no move was possible, so the key does not go on to a dialog's
        // default button.
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // While the focus is leaving, its next holder is not settled yet, so the check waits 80
        // ms. With this object as context, the call is dropped if the object is destroyed first.
        QTimer::singleShot(80, this, &EnterNavigation::check_clear_highlight);
    }
    return false;
}

int EnterNavigation::find_index(const QObject* obj) const
{
    for (int i = 0; i < _targets.size(); ++i) {
        if (_targets[i].target == obj || _targets[i].widget == obj) return i;
    }
    return -1;
}

void EnterNavigation::move_next(int index)
{
    const int count = static_cast<int>(_targets.size());
    for (int j = index + 1; j < count; ++j) {
        if (can_nav(_targets[j].target, _targets[j].widget)) {
            focus(_targets[j].target);
            return;
        }
    }
    // With three fields and the third disabled, Enter on the second has index 1 and count - 1 = 2:
    // nothing happens unless end_after_skipped_fields is set. Enter on the third itself ends the
    // flow either way.
    if (!_options.end_after_skipped_fields && index != count - 1) return;
    clear_highlight();
    if (_on_end) _on_end();
}

void EnterNavigation::move_prev(int index)
{
    for (int j = index - 1; j >= 0; --j) {
        if (can_nav(_targets[j].target, _targets[j].widget)) {
            focus(_targets[j].target);
            return;
        }
    }
}

bool EnterNavigation::can_nav(QWidget* target, QWidget* widget)
{
    if (!target) return false;
    // isVisible() is also false under a hidden parent, so fields on a page not shown are skipped.
    if (widget && !widget->isVisible()) return false;
    if (!target->isVisible() || !target->isEnabled()) return false;
    // A widget without a readOnly property gives an invalid value, which reads as false and lets
    // it pass.
    return !target->property("readOnly").toBool();
}

void EnterNavigation::focus(QWidget* target)
{
    // Must come before _last_highlighted is overwritten, or the old mark could no longer be found.
    clear_highlight();
    QWidget* visual = nav_visual_widget(target);
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        // Selected on the next pass of the event loop, once the focus change is done. The line is
        // the context, so nothing runs if it is deleted meanwhile.
        QTimer::singleShot(0, line, &QLineEdit::selectAll);
    }
    apply_highlight(visual);
    _last_highlighted = visual;
}

void EnterNavigation::apply_highlight(QWidget* widget)
{
    const NavColors colors = nav_theme_colors();
    const QString selector_class = nav_selector_class(widget);
    const auto [middle, closing] = mark_padding_and_font(selector_class);
    // For a QLineEdit this gives "background-color: B; padding: 7px 11px; color: T; font-size:
    // 14px;", with B and T the theme's colours.
    const QString declarations =
        QStringLiteral("background-color: ") + colors.background + middle + colors.text + closing;
    apply_nav_highlight(widget,
                        QStringLiteral("\n%1[navFocus=\"true\"] { border: 2px solid %2; border-radius: %3px; %4 }\n")
                            .arg(selector_class, colors.primary, QString::number(_options.mark_radius), declarations));
}

void EnterNavigation::clear_highlight()
{
    // A marked widget that was deleted has already turned this QPointer null.
    if (_last_highlighted) clear_nav_highlight(_last_highlighted);
    _last_highlighted = nullptr;
}

void EnterNavigation::check_clear_highlight()
{
    const QWidget* focus_widget = QApplication::focusWidget();
    if (!focus_widget) {
        clear_highlight();
        return;
    }
    for (const NavEntry& entry : QList<NavEntry>(_targets)) {
        if (!entry.widget || !entry.target) continue;
        // Both are compared because a box and its inner editor can each be reported as the focus
        // holder of one field.
        if (focus_widget == entry.target || focus_widget == entry.widget) return;
        auto* combo = qobject_cast<QComboBox*>(entry.widget.data());
        if (combo && combo->isEditable() && focus_widget == combo->lineEdit()) return;
    }
    clear_highlight();
}
