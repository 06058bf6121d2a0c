/*
 * Gives a form Enter navigation over the fields of _tab_order. install_form_navigation() fills
 * _nav_widgets and puts one filter object on each target; navigation_event_filter() then closes an
 * open list, waits for a completer, or moves to the nearest field that _can_focus() accepts. A
 * move clears the old mark, sets the focus, marks the new field and scrolls it into view.
 * Selecting, scrolling and the check for lost focus run later through timers, and Enter with no
 * field left ahead calls _on_nav_end().
 */
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include "ui/widgets/form_navigation/nav_highlight.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>

// Supplies the QObject that event filters and timers need and hands each event to its owner. The
// owner holds it in _filter, so the reference stays valid for the filter's life.
class FormNavigationMixin::Filter : public QObject {
public:
    explicit Filter(FormNavigationMixin& owner) : owner_(owner) {}
    bool eventFilter(QObject* obj, QEvent* event) override { return owner_.navigation_event_filter(obj, event); }

private:
    FormNavigationMixin& owner_;
};

namespace {

bool _is_enter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool _popup_visible(const QCompleter* completer)
{
    // A null completer counts as closed, so callers can pass combo->completer() unchecked.
    return completer && completer->popup() && completer->popup()->isVisible();
}

// The editable combo box around a line editor, or null.
QComboBox* _editable_parent_combo(QObject* obj)
{
    auto* line = qobject_cast<QLineEdit*>(obj);
    auto* combo = line ? qobject_cast<QComboBox*>(line->parentWidget()) : nullptr;
    return combo && combo->isEditable() ? combo : nullptr;
}

bool _is_value_field(const QWidget* widget)
{
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QDoubleSpinBox*>(widget)
           || qobject_cast<const QSpinBox*>(widget) || qobject_cast<const QDateEdit*>(widget);
}

}  // namespace

FormNavigationMixin::FormNavigationMixin() : _filter(std::make_unique<Filter>(*this)) {}

FormNavigationMixin::~FormNavigationMixin() = default;

QObject* FormNavigationMixin::nav_filter() const { return _filter.get(); }

// The filter is the timer's context: once it is destroyed with the mixin, waiting steps are
// dropped. That is what allows steps to capture `this`; widgets they use need a QPointer of their
// own.
void FormNavigationMixin::_later(int msec, std::function<void()> step)
{
    QTimer::singleShot(msec, _filter.get(), std::move(step));
}

// Can be called again after _tab_order changes: the list is rebuilt, and installing the same
// filter twice on a widget leaves it installed once.
void FormNavigationMixin::install_form_navigation()
{
    _nav_widgets.clear();
    bool mark_stays = false;
    for (QWidget* element : _tab_order) {
        QWidget* target = _resolve_editable_target(element);
        if (!target) continue;
        _nav_widgets.append(NavEntry{element, target});
        target->installEventFilter(_filter.get());
        mark_stays =
            mark_stays || (_last_highlighted_widget && _find_visual_parent(target) == _last_highlighted_widget);
    }
    // A field the new order still holds keeps its mark, to be cleared as Enter moves on.
    if (!mark_stays) _last_highlighted_widget = nullptr;
}

// Gives the field itself, even for an editable combo box, whose inner text is handled in
// _focus_widget(). A QTextEdit gives null and so keeps Enter for line breaks.
QWidget* FormNavigationMixin::_resolve_editable_target(QWidget* widget)
{
    if (!widget) return nullptr;
    if (qobject_cast<QTextEdit*>(widget)) return nullptr;
    return widget;
}

bool FormNavigationMixin::navigation_event_filter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // The wait lets the focus settle on its next widget before the mark is judged.
        _later(80, [this] { _check_and_clear_highlight(); });
        return false;
    }
    if (!_is_enter(event)) return false;

    const bool shift = static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
    // With a list open, Shift+Enter only closes it; a second press moves back.
    if (shift) {
        auto* combo = qobject_cast<QComboBox*>(obj);
        if (combo && combo->view() && combo->view()->isVisible()) {
            combo->hidePopup();
            return true;
        }
        auto* line = qobject_cast<QLineEdit*>(obj);
        auto* parent_combo = line ? qobject_cast<QComboBox*>(line->parentWidget()) : nullptr;
        if (parent_combo && _popup_visible(parent_combo->completer())) {
            parent_combo->completer()->popup()->hide();
            return true;
        }
        _nav_focus_prev(obj);
        return true;
    }

    auto* combo = qobject_cast<QComboBox*>(obj);
    // The key may come from the box or its inner editor. Both lead to the box, which is what
    // _nav_widgets holds.
    QComboBox* completing = combo && combo->isEditable() ? combo : _editable_parent_combo(obj);
    if (completing) {
        if (_popup_visible(completing->completer())) {
            // The completer takes this key; move on once it has.
            QPointer<QComboBox> guarded(completing);
            _later(60, [this, guarded] {
                if (guarded) _nav_focus_next(guarded);
            });
            // False lets the completer have the key and write its entry; the move follows 60 ms
            // later, unless the box is gone by then.
            return false;
        }
        _nav_focus_next(completing);
        return true;
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(obj);
        spin && (qobject_cast<QSpinBox*>(obj) || qobject_cast<QDoubleSpinBox*>(obj))) {
        // The key is swallowed below, so the spin box would not commit typed text on its own. This
        // turns the text into the value before the focus moves.
        spin->interpretText();
    }
    _nav_focus_next(obj);
    return true;
}

int FormNavigationMixin::_find_nav_index(const QObject* obj) const
{
    for (int i = 0; i < _nav_widgets.size(); ++i) {
        const NavEntry& entry = _nav_widgets[i];
        if (entry.widget == obj || entry.target == obj) return i;
    }
    return -1;
}

void FormNavigationMixin::_nav_focus_next(QObject* current)
{
    const int index = _find_nav_index(current);
    // An object outside the list neither moves the focus nor ends the form.
    if (index < 0) return;
    for (int j = index + 1; j < _nav_widgets.size(); ++j) {
        const NavEntry& entry = _nav_widgets[j];
        if (_can_focus(entry.target, entry.widget)) {
            QWidget* target = entry.target;
            _focus_widget(target);
            _scroll_into_view(target);
            return;
        }
    }
    // Reached when no later field can take the focus, not only from the last one: with four
    // fields, the third hidden and the fourth disabled, Enter on the second ends the form.
    _clear_highlight();
    _on_nav_end();
}

void FormNavigationMixin::_nav_focus_prev(QObject* current)
{
    const int index = _find_nav_index(current);
    // From the first field (0) or an unknown object (-1) j starts below zero, so nothing moves and
    // there is no wrap to the end.
    for (int j = index - 1; j >= 0; --j) {
        const NavEntry& entry = _nav_widgets[j];
        if (_can_focus(entry.target, entry.widget)) {
            QWidget* target = entry.target;
            _focus_widget(target);
            _scroll_into_view(target);
            return;
        }
    }
}

bool FormNavigationMixin::_can_focus(QWidget* target, QWidget* widget)
{
    if (!target) return false;
    // The field is checked as well as its target; without a field the target stands for both.
    if (!(widget ? widget : target)->isVisible()) return false;
    if (!target->isVisible() || !target->isEnabled()) return false;
    // Combo, spin and date boxes pass before the read-only test, so a read-only spin box can still
    // be reached while a read-only line edit is skipped.
    if (_is_value_field(target)) return true;
    return !target->property("readOnly").toBool();
}

// The old mark goes first, while _last_highlighted_widget still points to it. The content is
// selected in a later step, after the focus events, and only if the target still exists.
void FormNavigationMixin::_focus_widget(QWidget* target)
{
    _clear_highlight();
    QWidget* visual = _find_visual_parent(target);
    target->setFocus();
    QPointer<QWidget> guarded(target);
    _later(0, [guarded] {
        if (!guarded) return;
        if (auto* combo = qobject_cast<QComboBox*>(guarded.data())) {
            // Selected from its end back to its start, so a long entry reads from its start.
            if (QLineEdit* line = combo->isEditable() ? combo->lineEdit() : nullptr)
                line->setSelection(static_cast<int>(line->text().size()), -static_cast<int>(line->text().size()));
            return;
        }
        // Tested by the common base class, so this covers spin boxes and date edits alike.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(guarded.data())) {
            spin->selectAll();
            return;
        }
        // The other Qt widgets that offer to select all of their content.
        if (auto* line = qobject_cast<QLineEdit*>(guarded.data())) {
            line->selectAll();
        } else if (auto* text = qobject_cast<QTextEdit*>(guarded.data())) {
            text->selectAll();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(guarded.data())) {
            plain->selectAll();
        } else if (auto* view = qobject_cast<QAbstractItemView*>(guarded.data())) {
            view->selectAll();
        }
    });
    _apply_highlight(visual);
    _last_highlighted_widget = visual;
}

QWidget* FormNavigationMixin::_find_visual_parent(QWidget* target) { return nav_visual_widget(target); }

void FormNavigationMixin::_apply_highlight(QWidget* widget)
{
    // The colours are read at each move, so a mark set after a change of theme uses the new ones.
    const NavColors colors = nav_theme_colors();
    // Passing the four values in one arg() call fills the places together, so a "%" inside a value
    // is not taken for another place.
    const QString rule = QStringLiteral(
                             "\n%1[navFocus=\"true\"] {\n"
                             "    border: 1px solid %2;\n"
                             "    border-radius: 4px;\n"
                             "    background-color: %3; color: %4;\n"
                             "}\n")
                             .arg(nav_selector_class(widget), colors.primary, colors.background, colors.text);
    apply_nav_highlight(widget, rule);
}

void FormNavigationMixin::_clear_highlight()
{
    if (_last_highlighted_widget) clear_nav_highlight(_last_highlighted_widget);
    // Cleared even if the widget was already gone, so that no later call works on an old mark.
    _last_highlighted_widget = nullptr;
}

// An editor inside an editable combo box is judged by its completer's popup, a combo box by its
// drop-down list. Other objects give false.
bool FormNavigationMixin::_is_completer_active(QObject* obj)
{
    if (QComboBox* combo = _editable_parent_combo(obj)) return _popup_visible(combo->completer());
    auto* combo = qobject_cast<QComboBox*>(obj);
    return combo && combo->view() && combo->view()->isVisible();
}

void FormNavigationMixin::_check_and_clear_highlight()
{
    // This runs from a timer, so it first makes sure the application object exists.
    if (!qApp) return;
    const QWidget* focus = QApplication::focusWidget();
    // No widget of the application has the focus, as when the user switches to another program, so
    // the mark goes.
    if (!focus) {
        _clear_highlight();
        return;
    }
    for (const NavEntry& entry : _nav_widgets) {
        if (!entry.widget) continue;
        // `focus` is not null here, so an entry whose target is null cannot match by accident.
        if (focus == entry.widget || focus == entry.target) return;
        auto* combo = qobject_cast<QComboBox*>(entry.widget.data());
        if (combo && combo->isEditable() && focus == combo->lineEdit()) return;
    }
    _clear_highlight();
}

void FormNavigationMixin::_scroll_into_view(QWidget* widget)
{
    QPointer<QWidget> guarded(widget);
    // The short wait lets the focus change and pending layout work go first, so the position
    // scrolled to is up to date.
    _later(10, [guarded] {
        if (!guarded) return;
        // Climbs to the nearest scroll area and stops there; outer areas are left as they are, and
        // without one nothing happens.
        for (QWidget* parent = guarded->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(parent)) {
                // Keeps 50 pixels around the field where possible, so that its neighbours show
                // too.
                area->ensureWidgetVisible(guarded, 50, 50);
                return;
            }
        }
    });
}
