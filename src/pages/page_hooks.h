#pragma once

class NavBarAccessor;
class QStackedWidget;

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
