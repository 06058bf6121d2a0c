#pragma once

class NavBarAccessor;
class QStackedWidget;
class QString;

// What a page may offer the main window besides being a QWidget. A page derives from the hooks
// it has; the operations the window-wide shortcuts start ("add_clinic", "create_report", ...)
// are Q_INVOKABLE methods of the page, found by name.

// A page that takes over the ribbon's second row each time it becomes current.
class RibbonPage {
public:
    virtual ~RibbonPage() = default;
    virtual void on_page_shown(NavBarAccessor& nav_bar) = 0;
};

// A list page: index 0 of its stack is the list view, higher indexes are open forms.
class FormStackPage {
public:
    virtual ~FormStackPage() = default;
    virtual QStackedWidget* form_stack() const = 0;
    // Shows the list view again.
    virtual void _close_form() = 0;
    // Whether the open form holds input that is not saved.
    virtual bool has_unsaved_edits() const = 0;
};

// The window that holds the pages, as a page inside it reaches it (its top-level window).
class PageHost {
public:
    virtual ~PageHost() = default;
    // Makes the page current when the signed-in user may open it; warns and stays otherwise.
    virtual void open_page(const QString& page_id) = 0;
    // The window-wide shortcuts' path: opens the page and, when the user may create there,
    // starts its new-record operation `method_name` shortly after.
    virtual void start_new_record(const QString& page_id, const QString& method_name) = 0;
    // After a restore has replaced the database: drops every page, the calling one included, on
    // a later turn of the event loop and shows a new dashboard on the reopened connection.
    virtual void rebuild_after_restore() = 0;
};
