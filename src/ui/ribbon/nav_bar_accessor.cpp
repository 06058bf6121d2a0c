/*
 * Gives pages a narrow way to work the ribbon's search box and action area, acting directly on the
 * ribbon's own widgets. Its one piece of state is the list of kept actions, which decides whether
 * a clear hides a widget or deletes it. A page typically clears the area, adds its actions and
 * sets its search filter.
 */
#include "ui/ribbon/nav_bar_accessor.h"

#include "ui/ribbon/nav_button.h"
#include "ui/ribbon/ribbon_toolbar.h"

#include <QHBoxLayout>
#include <QLineEdit>

// The search box pointer is copied here, so the ribbon must have built the box before it makes its
// accessor.
NavBarAccessor::NavBarAccessor(RibbonToolbar* ribbon) : _ribbon(ribbon), search_input(ribbon->_search_input) {}

void NavBarAccessor::set_search_placeholder(const QString& text) { search_input->setPlaceholderText(text); }

void NavBarAccessor::set_search_visible(bool visible) { search_input->setVisible(visible); }

QString NavBarAccessor::get_search_text() const { return search_input->text(); }

void NavBarAccessor::set_active_nav(const QString& page_id)
{
    for (const auto& [tab, tab_buttons] : _ribbon->_all_nav_buttons) {
        for (const auto& [pid, button] : tab_buttons) button->set_active(pid == page_id);
    }
}

void NavBarAccessor::clear_action_buttons()
{
    QHBoxLayout* layout = _ribbon->_action_layout;
    // takeAt hands over the layout item but not the widget, so the item is deleted below and the
    // widget is dealt with separately.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget(); widget && keeps(widget)) {
            widget->hide();
        } else if (widget) {
            widget->setParent(nullptr);
            // Deferred, because the clear may run inside a signal handler of the very button being
            // removed.
            widget->deleteLater();
        }
        delete item;
    }
}

void NavBarAccessor::add_action_button(QWidget* widget) { _ribbon->_action_layout->addWidget(widget); }

void NavBarAccessor::add_kept_action(QWidget* widget)
{
    if (!keeps(widget)) kept_.append(widget);
    // Drops the entries whose widgets have been deleted since; QPointer has set those to null.
    kept_.removeAll(nullptr);
    _ribbon->_action_layout->addWidget(widget);
    widget->show();
}

// The null test comes first because a deleted widget leaves a null entry that would match a null
// argument.
bool NavBarAccessor::keeps(const QWidget* widget) const { return widget && kept_.contains(widget); }

QWidget* NavBarAccessor::action_area() const { return _ribbon->_action_layout->parentWidget(); }

void NavBarAccessor::set_search_filter(QObject* context, std::function<void(const QString&)> filter)
{
    remove_search_filters();
    QObject::connect(search_input, &QLineEdit::textChanged, context, std::move(filter));
}

void NavBarAccessor::remove_search_filters()
{
    // A null receiver and a null slot match any connection of this signal, whoever made it.
    QObject::disconnect(search_input, &QLineEdit::textChanged, nullptr, nullptr);
}
