#pragma once

#include "data/data_stamp.h"
#include "operations/common/off_thread_read.h"
#include "pages/page_hooks.h"
#include "ui/async_data_loader.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class AuthManager;
class DateFilterWidget;
class ListTable;
class ModernCard;
class NavBarAccessor;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class ServiceBase;

// What every list page shares: a stack whose view 0 is the list and whose later views are the
// page's forms, rows loaded off the user-interface thread, the ribbon's search box and date
// filter over the filled table, the bulk delete of the ticked rows, and the checks of the
// page's own module. A page adds its columns, how a load fills them, its actions and its forms.
//
// Search: the search box filters the filled rows at each keystroke. A page whose list query
// stops at LIST_CUT rows (has_row_cut) says so under the table when a load reached the cut;
// while its whole list is cut, a search text is looked for by the page's query itself, over
// the whole table, once the typing pauses, and clearing the text brings back the newest rows.
class ListPage : public QWidget, public RibbonPage, public FormStackPage {
    Q_OBJECT

public:
    // `name` prefixes the object names ("Patients" gives "PatientsPageMain"). The first load
    // starts once control returns to the event loop, shown or not. The page's service reads its
    // rows and does its writes.
    ListPage(ServiceBase& service, const QString& module_id, const QString& name, QWidget* parent = nullptr);
    ~ListPage() override;

    // The most rows a cut list query returns, newest first.
    static constexpr int LIST_CUT = 500;
    // How long the typing must pause before a search reaches the database.
    static constexpr int SEARCH_PAUSE_MS = 300;
    // The rows a fill adds at one turn of the event loop; a cut list fills in one.
    static constexpr int FILL_STEP = 1000;
    static_assert(FILL_STEP >= LIST_CUT);

    QString page_module_id() const;
    AuthManager* auth_manager() const;

    // With the list showing, takes the ribbon's search box, emptied, and action area (the date
    // filter, back at "All Dates", when the rows carry a date and, with the create right, "New"),
    // shows the rows those two let through, and reloads shortly after unless its rows are
    // current; with a form showing, hides the search box and empties the actions.
    void on_page_shown(NavBarAccessor* nav_bar);
    void on_page_shown(NavBarAccessor& nav_bar) override { on_page_shown(&nav_bar); }
    QStackedWidget* form_stack() const override { return stacked_widget; }
    // No question before a form is left, unless the page knows its form holds unsaved input.
    bool has_unsaved_edits() const override { return false; }
    // A form's Close or Cancel: asks first when the form holds unsaved input.
    void close_form_asking();
    // Starts a load, with the search text when the whole list is cut; one asked for while
    // another runs follows it. Rows a write overtook are loaded once more while the list shows.
    void refresh_data();
    // Shows the rows that pass the date filter and contain the search text in a column other
    // than the actions; rows the page's query found for this very text all pass the text.
    void apply_filters();
    // The navigation bar last given, while its ribbon lives.
    NavBarAccessor* current_nav_bar() const;
    bool is_loading() const { return _data_loader.is_loading(); }
    // Whether the rows shown are the newest alone (first_rows_read), the whole list still read.
    bool first_rows_showing() const { return _shown == Shown::FirstRows; }
    // Whether the rows shown, or those of the load under way, are what a load asked for now
    // would bring: found for the text the search needs now, with nothing written since.
    bool rows_current() const;
    // Under the table, shown while the rows shown are a cut list.
    QLabel* cut_notice() const { return _cut_notice; }

protected:
    ServiceBase& _service;

public:
    QStackedWidget* stacked_widget;
    QWidget* table_view_widget;
    QPointer<DateFilterWidget> date_filter;

protected:
    // The list's table; the page calls this once while it builds its list view, after adding
    // the table (or the card holding it) to list_layout(): the cut notice goes under it. The
    // search and date filter become its filter's.
    void set_table(ListTable* list_table);
    QVBoxLayout* list_layout() const { return _list_layout; }
    // A card under the list view's last widget, its column without margins or spacing, for the
    // table: built inside it (the card as its parent), the table's and the card's own style
    // sheets are worked out once when the page shows, not again at each move into a parent.
    struct ListCard {
        ModernCard* card;
        QVBoxLayout* column;
    };
    ListCard add_list_card();
    // Switches the stack and lets the ribbon follow.
    void show_view(int index);
    // The right of the page's module to `action`, asked where the action runs; false has shown
    // "Access Denied".
    bool enforce(const QString& action);

    // The ids of the ticked rows the search leaves shown; a ticked row the search hides is left
    // alone.
    QStringList visible_checked_ids() const;

    // The rights a row's buttons follow, read once a fill, so that a change of the user's rights
    // shows at the next one.
    struct RowRights {
        bool update = false;
        bool remove = false;
    };
    // The rights a fill's rows follow; the bulk delete follows the delete right from now on.
    RowRights read_row_rights();
    // Shows the rows the page has just handed to its list table's model. Every fill_table goes
    // through here: the number of rows tells whether a load was cut. The first FILL_STEP rows
    // are in when it returns; the rest follow a step at each turn of the event loop.
    void show_rows();

    // A service's delete of the ticked rows in one write that commits (ServiceBase::delete_each):
    // the number of rows that failed.
    using RowsDelete = std::function<int(const QList<qint64>& ids)>;
    struct BulkDelete {
        QString question_title = QStringLiteral("Confirm Bulk Delete");
        // The question for this many ticked rows, and the toast once all of them went.
        std::function<QString(qsizetype count)> question;
        std::function<QString(qsizetype count)> deleted_toast;
        // The service's delete of the rows.
        RowsDelete delete_rows = {};
        // Follows "N deletion(s) failed." when it gives a text; asked after the deletes.
        std::function<QString()> failure_note = {};
        // Runs once the deletes are stored, before the reload (what lives outside the database).
        std::function<void()> after_delete = {};
    };
    // Under the delete right and after a yes to the question, deletes the ticked rows the
    // search leaves shown (their ids are the texts of column 0) in one write that commits once,
    // each row under a savepoint of its own; then reloads and shows the toast, or "N
    // deletion(s) failed." when rows stayed. Nothing ticked asks nothing.
    void delete_checked_rows(const BulkDelete& bulk);

    // The page's list query, as its service reads it off the user-interface thread: it must not
    // reach the page. `search` is empty for the newest rows; it is set only for a page with a row
    // cut, and the query then looks for the text (trimmed) in the whole table.
    virtual LoadJob list_read(const QString& search) const;
    // The same on a connection of its own, for a page whose feature has no service yet.
    virtual FetchFunction list_fetch(const QString& /*search*/) const { return {}; }
    // A page whose whole list is slow to read may give a read of its newest rows alone: the
    // first load reads them beside the whole list, and they are shown until the list comes.
    virtual LoadJob first_rows_read() const { return {}; }
    virtual void fill_table(const QVariant& result) = 0;
    // True for a page whose list query returns at most LIST_CUT rows, newest first.
    virtual bool has_row_cut() const { return false; }
    // Whether a search text finds a row by the id its check cell shows.
    virtual bool id_is_searchable() const { return true; }
    // Whether a search text finds a row by the text of column `col` (never the actions column).
    virtual bool is_searched_column(int col) const { return col > 0 || id_is_searchable(); }
    virtual QString search_placeholder() const = 0;
    // The column whose text the date filter reads; -1 for rows without a date, which get no
    // date filter.
    virtual int date_column() const = 0;
    // The ribbon's "New".
    virtual void add_record() = 0;
    // Runs first at every on_page_shown, whichever view is current.
    virtual void on_showing() {}

private:
    void take_over_ribbon(NavBarAccessor* nav_bar);
    // The lower-case text the shown rows must contain now; empty when the query found them for it.
    QString current_needle() const;
    // The search box's text, trimmed; empty without a ribbon.
    QString search_text() const;
    // The text the list query has to look for now: the search text while the whole list is cut.
    QString database_search() const;
    // The database's stamp; none when it cannot be read.
    std::optional<DataStamp> current_stamp() const;
    void on_search_edited();
    // Asks for a load when the rows asked for last were found for another text.
    void search_database_if_needed();
    // A catching-up load follows one whose rows a write overtook; it is followed by none.
    void start_load(bool catching_up);
    void show_load(const QVariant& result, const QString& search, bool catching_up);
    // Reads the page's first rows beside its first load, when it gives a read of them.
    void start_first_rows_read();
    // The number of rows that failed.
    int delete_each(const QStringList& ids, const BulkDelete& bulk);
    void show_step(int generation);
    // Gives the model table's filter the page's date column, once: the page's own override
    // answers only once it is built, which set_table, called while it is, comes before.
    void follow_date_column();

    AsyncDataLoader _data_loader;
    AsyncDataLoader _first_rows_loader;
    // What the table shows: no rows yet, the first rows alone, or a load of the whole list.
    enum class Shown { Nothing, FirstRows, WholeList };
    Shown _shown = Shown::Nothing;
    ListTable* _list_table = nullptr;
    bool _date_test_set = false;
    QVBoxLayout* _list_layout;
    QLabel* _cut_notice;
    QTimer* _search_pause;
    int _filled_rows = 0;
    // Counts the fills, so that the steps of a replaced one stop.
    int _fill_generation = 0;
    // Whether the last load of the newest rows reached the cut.
    bool _whole_list_cut = false;
    // The search text of the last load asked for, and of the rows shown.
    QString _requested_search;
    QString _shown_search;
    // Where the database stood when the last load was asked for; none when it failed.
    std::optional<DataStamp> _requested_stamp;
    NavBarAccessor* _nav_bar = nullptr;
    QPointer<QObject> _nav_owner;
    QPointer<QPushButton> _new_button;
};
