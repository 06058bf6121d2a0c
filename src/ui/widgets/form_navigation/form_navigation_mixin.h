#pragma once

#include "ui/widgets/form_navigation/form_validators.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QEvent;

// One field of a form's Enter order: the listed widget and the widget that is watched,
// focused and scrolled to (the same widget for every kind forms list).
struct NavEntry {
    QPointer<QWidget> widget;
    QPointer<QWidget> target;
};

// The keyboard flow every data-entry form shares: Enter moves to the next field of the form's
// own order, Shift+Enter to the previous one, Enter past the last field runs `_on_nav_end`;
// the field reached is marked and scrolled into view. The form lists this base right after its
// widget class (moc wants the QObject base first), fills `_tab_order`, then calls
// install_form_navigation() as the last step of its construction. The watching is done by a
// filter object the base owns, so a form with filtering of its own keeps it apart.
class FormNavigationMixin : public FormValidators {
public:
    FormNavigationMixin();
    virtual ~FormNavigationMixin();
    FormNavigationMixin(const FormNavigationMixin&) = delete;
    FormNavigationMixin& operator=(const FormNavigationMixin&) = delete;

    // Builds `_nav_widgets` from `_tab_order` and watches each target. Filters and marks left by
    // an earlier call stay, a mark on a field of the new order still known as the field reached;
    // a form that switches orders takes nav_filter() off the old targets.
    void install_form_navigation();
    // The object installed as event filter on every target.
    QObject* nav_filter() const;
    // Enter, Shift+Enter and focus-out handling; true when the event is consumed.
    bool navigation_event_filter(QObject* obj, QEvent* event);

    const QList<NavEntry>& nav_widgets() const { return _nav_widgets; }
    QWidget* last_highlighted_widget() const { return _last_highlighted_widget; }

    static bool _can_focus(QWidget* target, QWidget* widget = nullptr);
    static QWidget* _resolve_editable_target(QWidget* widget);
    static QWidget* _find_visual_parent(QWidget* target);
    static bool _is_completer_active(QObject* obj);

protected:
    // Runs when Enter finds no later field that can take focus; does nothing unless overridden.
    virtual void _on_nav_end() {}

    // The form's input widgets in Enter order; null elements are skipped.
    QList<QWidget*> _tab_order;

    void _nav_focus_next(QObject* current);
    void _nav_focus_prev(QObject* current);
    int _find_nav_index(const QObject* obj) const;
    void _focus_widget(QWidget* target);
    // Marks the field reached; a form with a mark of its own draws it here.
    virtual void _apply_highlight(QWidget* widget);
    void _clear_highlight();
    void _check_and_clear_highlight();
    void _scroll_into_view(QWidget* widget);

private:
    // Runs `step` on the filter's thread after `msec`, never once the form is gone.
    void _later(int msec, std::function<void()> step);

    class Filter;
    std::unique_ptr<Filter> _filter;
    QList<NavEntry> _nav_widgets;
    QPointer<QWidget> _last_highlighted_widget;
};
