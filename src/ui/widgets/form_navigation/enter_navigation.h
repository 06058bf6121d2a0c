#pragma once

#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QEvent;
class QWidget;

// The Enter flow of a dialog's fields: Enter moves to the next field that can take the focus,
// Shift+Enter to the previous one (never past the first), and Enter at the end runs `on_end`;
// the field reached gets a 2 px mark in the theme's primary colour. An open completer or
// drop-down list keeps its Enter. A multi-line text field takes no part, so Enter there breaks
// the line. The object filters the events of the fields' focus targets.
class EnterNavigation : public QObject {
public:
    struct Options {
        // Corner radius of the mark, in pixels.
        int mark_radius = 4;
        // Whether Enter ends the flow on a field whose later fields all cannot take the focus,
        // or only on the last field itself.
        bool end_after_skipped_fields = false;
    };

    EnterNavigation(const QList<QWidget*>& fields, std::function<void()> on_end, Options options,
                    QObject* parent = nullptr);

    bool eventFilter(QObject* obj, QEvent* event) override;

    // Whether a target may take the focus: shown, enabled and not read-only (nor its field
    // hidden).
    static bool can_nav(QWidget* target, QWidget* widget = nullptr);
    // The widget that takes the focus for a field: the text of an editable combo box (the box
    // itself when that text is read-only), the text of a date or spin box, the field itself
    // otherwise; null for a multi-line text field.
    static QWidget* focus_target(QWidget* field);

    const QList<NavEntry>& targets() const { return _targets; }
    QWidget* last_highlighted() const { return _last_highlighted; }
    void clear_highlight();

private:
    int find_index(const QObject* obj) const;
    void move_next(int index);
    void move_prev(int index);
    void focus(QWidget* target);
    void apply_highlight(QWidget* widget);
    void check_clear_highlight();

    std::function<void()> _on_end;
    Options _options;
    QList<NavEntry> _targets;
    QPointer<QWidget> _last_highlighted;
};
