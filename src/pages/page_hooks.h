#pragma once

#include <QVariant>

#include <functional>

class NavBarAccessor;
class QStackedWidget;
class QString;

// What a page may offer the main window besides being a QWidget. A page derives from the hooks
// it has, and the window reaches them through these types only.

// A page that takes over the ribbon's second row each time it becomes current.
class RibbonPage {
public:
    virtual ~RibbonPage() = default;
    virtual void on_page_shown(NavBarAccessor& nav_bar) = 0;
};

// A page that can hold input the user has not saved: what building the page again, or closing
// the window, would lose.
class UnsavedInputPage {
public:
    virtual ~UnsavedInputPage() = default;
    virtual bool holds_unsaved_input() const = 0;
};

// A list page: index 0 of its stack is the list view, higher indexes are open forms.
class FormStackPage : public UnsavedInputPage {
public:
    virtual QStackedWidget* form_stack() const = 0;
    // Shows the list view again.
    virtual void _close_form() = 0;
    // Whether the open form holds input that is not saved.
    virtual bool has_unsaved_edits() const = 0;
    // A form is open and holds input that is not saved.
    bool holds_unsaved_input() const override;
};

// A page a window-wide shortcut (and the dashboard's quick actions) starts a new record on.
class NewRecordPage {
public:
    virtual ~NewRecordPage() = default;
    // The page's new-record operation: a new clinic, the new-patient wizard, a new report, ...
    virtual void start_new_record() = 0;
};

// A page of figures worked out from the data: a visit to a data-entry page makes them stale.
class DataFiguresPage {
public:
    virtual ~DataFiguresPage() = default;
    // The figures are read again when the page is next shown.
    virtual void mark_data_dirty() = 0;
    // While a sign-in is checked: starts reading the figures, kept unseen until the page's first
    // show, which takes them when the signed-in user may see all of them. `started` is a read of
    // them already under way, from before the page was built; empty, the page starts its own.
    virtual void read_figures_ahead(std::function<QVariant()> started = {}) = 0;
};

// The window that holds the pages, as a page inside it reaches it (its top-level window).
class PageHost {
public:
    virtual ~PageHost() = default;
    // Makes the page current when the signed-in user may open it; warns and stays otherwise.
    virtual void open_page(const QString& page_id) = 0;
    // The window-wide shortcuts' path: opens the page and, when the user may create there,
    // starts its new-record operation shortly after.
    virtual void start_new_record(const QString& page_id) = 0;
    // After a restore has replaced the database: drops every page, the calling one included, on
    // a later turn of the event loop and shows a new dashboard on the reopened connection.
    virtual void rebuild_after_restore() = 0;
    // Before every page is built again (a theme switch): true when no page holds unsaved input,
    // or the user lets it go when asked, as Back and Close ask. A host without such pages has
    // nothing to ask.
    virtual bool confirm_dropping_open_forms() { return true; }
};
