#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QObject;
class RibbonToolbar;

// What the current page may do with the ribbon: its search box and its page action area, and
// marking a navigation button. The ribbon owns exactly one for its whole life.
class NavBarAccessor {
public:
    explicit NavBarAccessor(RibbonToolbar* ribbon);

    void set_search_placeholder(const QString& text);
    void set_search_visible(bool visible);
    QString get_search_text() const;
    // Every navigation button of every tab is active exactly when it carries `page_id`.
    void set_active_nav(const QString& page_id);
    // Empties the action area; its widgets are detached at once and deleted later, but for the
    // kept ones, which are hidden where they are.
    void clear_action_buttons();
    // Appends to the action area, left to right; the ribbon owns the widget from then on.
    void add_action_button(QWidget* widget);
    // Appends, and shows, an action its page shows again each time: a clear hides it in the
    // action area, so that the next showing builds nothing. The page deletes it.
    void add_kept_action(QWidget* widget);
    // Whether `widget` is a kept action of this ribbon.
    bool keeps(const QWidget* widget) const;
    // The parent of the action area's widgets: an action made inside it is not styled again when
    // it is added.
    QWidget* action_area() const;

    // Makes `filter` the one receiver of the search box's text changes: every earlier
    // connection, another page's included, is removed first. It ends with `context`.
    void set_search_filter(QObject* context, std::function<void(const QString&)> filter);
    // Removes every connection of the search box's text changes; none is no error.
    void remove_search_filters();

    RibbonToolbar* _ribbon;
    QLineEdit* search_input;

private:
    QList<QPointer<QWidget>> kept_;
};
