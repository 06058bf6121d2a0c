#include "pages/base/list_page.h"

#include "auth/auth_manager.h"
#include "core/logging.h"
#include "operations/common/service_base.h"
#include "permissions/guards.h"
#include "ui/icons.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/toast.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString cut_notice_text()
{
    return QStringLiteral("Showing the %1 newest \u2014 search to find older ones").arg(ListPage::LIST_CUT);
}

}  // namespace

ListPage::ListPage(ServiceBase& service, const QString& module_id, const QString& name, QWidget* parent)
    : QWidget(parent), _service(service), _data_loader(this), _first_rows_loader(this)
{
    set_page_module_id(this, module_id);
    setObjectName(name + QStringLiteral("PageMain"));
    setProperty("look", QStringLiteral("list_page_ground"));

    auto* main_layout = new QVBoxLayout(this);
    const int padding = current_theme.spacing_page_padding;
    main_layout->setContentsMargins(padding, padding, padding, padding);
    main_layout->setSpacing(current_theme.spacing_between_cards);

    stacked_widget = new QStackedWidget;
    stacked_widget->setObjectName(name + QStringLiteral("StackedWidget"));
    stacked_widget->setProperty("look", QStringLiteral("list_page_ground"));

    table_view_widget = new QWidget;
    table_view_widget->setObjectName(name + QStringLiteral("TableWidget"));
    table_view_widget->setProperty("look", QStringLiteral("list_page_ground"));
    _list_layout = new QVBoxLayout(table_view_widget);
    _list_layout->setContentsMargins(0, 0, 0, 0);
    stacked_widget->addWidget(table_view_widget);
    main_layout->addWidget(stacked_widget);

    _cut_notice = new QLabel(cut_notice_text());
    _cut_notice->setObjectName(name + QStringLiteral("CutNotice"));
    _cut_notice->setProperty("look", QStringLiteral("list_cut_notice"));
    _cut_notice->hide();

    _search_pause = new QTimer(this);
    _search_pause->setSingleShot(true);
    _search_pause->setInterval(SEARCH_PAUSE_MS);
    connect(_search_pause, &QTimer::timeout, this, &ListPage::search_database_if_needed);

    // A subclass may have asked for the rows from its constructor, so that the read runs while the
    // page is built and shown; then that load is the first.
    QTimer::singleShot(0, this, [this] {
        if (!_requested_stamp) refresh_data();
    });
}

ListPage::~ListPage()
{
    // Kept in the ribbon's action area, they would outlive the page.
    delete date_filter.data();
    delete _new_button.data();
}

QString ListPage::page_module_id() const { return _get_module_id(this); }

AuthManager* ListPage::auth_manager() const { return _get_auth_manager(this); }

ListPage::ListCard ListPage::add_list_card()
{
    auto* card = new ModernCard(table_view_widget);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _list_layout->addWidget(card);
    return {card, column};
}

void ListPage::set_table(ListTable* list_table)
{
    _list_table = list_table;
    ListFilterProxy* filter = list_table->filter();
    filter->set_searched_columns([this](int col) { return is_searched_column(col); });
    _list_layout->addWidget(_cut_notice);
}

void ListPage::follow_date_column()
{
    if (_date_test_set) return;
    _date_test_set = true;
    if (date_column() < 0) return;
    _list_table->filter()->set_date_test(
        date_column(), [this] { return date_filter && !date_filter->lets_every_date_through(); },
        [this](const QString& text) { return !date_filter || date_filter->matches(text); });
}

NavBarAccessor* ListPage::current_nav_bar() const { return _nav_owner ? _nav_bar : nullptr; }

bool ListPage::enforce(const QString& action) { return enforce_permission(this, page_module_id(), action); }

ListPage::RowRights ListPage::read_row_rights()
{
    const RowRights rights{.update = can_update(this, page_module_id()), .remove = can_delete(this, page_module_id())};
    // The bulk delete follows the delete right as the row buttons do.
    for (MultiSelectToolbar* bar : findChildren<MultiSelectToolbar*>()) bar->set_delete_allowed(rights.remove);
    return rights;
}

void ListPage::show_rows()
{
    follow_date_column();
    _filled_rows = static_cast<int>(_list_table->rows()->total_rows());
    ++_fill_generation;
    show_step(_fill_generation);
}

void ListPage::show_step(int generation)
{
    // A newer fill has replaced these rows.
    if (generation != _fill_generation) return;
    ListTableModel* rows = _list_table->rows();
    _list_table->setUpdatesEnabled(false);
    rows->show_more(FILL_STEP);
    _list_table->setUpdatesEnabled(true);
    // The rows shown first are painted while the rest are added, a step at each turn of the loop.
    if (rows->rowCount() < rows->total_rows())
        QTimer::singleShot(0, this, [this, generation] { show_step(generation); });
}

QString ListPage::search_text() const
{
    const NavBarAccessor* nav_bar = current_nav_bar();
    return nav_bar ? nav_bar->search_input->text().trimmed() : QString();
}

QString ListPage::database_search() const { return has_row_cut() && _whole_list_cut ? search_text() : QString(); }

std::optional<DataStamp> ListPage::current_stamp() const { return _service.data_stamp(); }

LoadJob ListPage::list_read(const QString& search) const { return _service.read_off_thread(list_fetch(search)); }

bool ListPage::rows_current() const
{
    if (!_requested_stamp || _requested_search != database_search()) return false;
    return current_stamp() == _requested_stamp;
}

void ListPage::refresh_data() { start_load(false); }

void ListPage::start_load(bool catching_up)
{
    const QString search = database_search();
    _requested_search = search;
    // Taken before the load's own connection reads: a write after this moment moves the stamp.
    _requested_stamp = current_stamp();
    start_first_rows_read();
    const QPointer<ListPage> page = this;
    _data_loader.load(
        list_read(search),
        [page, search, catching_up](const QVariant& result) {
            if (page) page->show_load(result, search, catching_up);
        },
        [page](const QString&) {
            if (page) page->_requested_stamp.reset();
        });
}

void ListPage::start_first_rows_read()
{
    if (_shown == Shown::WholeList || _data_loader.is_loading()) return;
    LoadJob read = first_rows_read();
    if (!read) return;
    const QPointer<ListPage> page = this;
    _first_rows_loader.load(std::move(read), [page](const QVariant& result) {
        // The whole list may have come first.
        if (!page || page->_shown == Shown::WholeList) return;
        page->fill_table(result);
        page->_shown = Shown::FirstRows;
        page->apply_filters();
    });
}

void ListPage::show_load(const QVariant& result, const QString& search, bool catching_up)
{
    _shown = Shown::WholeList;
    fill_table(result);
    const bool cut = has_row_cut() && _filled_rows >= LIST_CUT;
    if (search.isEmpty()) _whole_list_cut = cut;
    _shown_search = search;
    _cut_notice->setVisible(cut);
    // A reload keeps what the user is looking for.
    apply_filters();
    // The text may have changed while this load ran, or this load found the list cut; a pause
    // still running asks by itself.
    if (!_search_pause->isActive()) search_database_if_needed();
    // A write committed while this load ran, or under way when it was asked for, leaves the list
    // shown behind with nothing to ask again: one more load brings it, only one, so that a
    // steady writer cannot keep the page loading.
    if (!catching_up && isVisible() && stacked_widget->currentIndex() == 0 && !rows_current()) start_load(true);
}

void ListPage::on_search_edited()
{
    apply_filters();
    if (has_row_cut()) _search_pause->start();
}

void ListPage::search_database_if_needed()
{
    if (database_search() != _requested_search) refresh_data();
}

void ListPage::show_view(int index)
{
    stacked_widget->setCurrentIndex(index);
    if (NavBarAccessor* nav_bar = current_nav_bar()) on_page_shown(nav_bar);
}

void ListPage::on_page_shown(NavBarAccessor* nav_bar)
{
    _nav_bar = nav_bar;
    _nav_owner = nav_bar ? nav_bar->_ribbon : nullptr;
    on_showing();
    if (!nav_bar) return;
    if (stacked_widget->currentIndex() == 0) {
        take_over_ribbon(nav_bar);
        // The search is cleared by now; rows loaded since the last write would come back the same.
        // A save that closed its form has asked for the rows itself by the time this runs.
        if (!rows_current()) {
            QTimer::singleShot(10, this, [this] {
                if (!rows_current()) refresh_data();
            });
        }
        return;
    }
    nav_bar->set_search_visible(false);
    nav_bar->clear_action_buttons();
}

void ListPage::take_over_ribbon(NavBarAccessor* nav_bar)
{
    nav_bar->set_search_placeholder(search_placeholder());
    nav_bar->set_search_visible(true);
    nav_bar->set_search_filter(this, [this](const QString&) { on_search_edited(); });
    nav_bar->search_input->clear();
    nav_bar->clear_action_buttons();

    // Built once per ribbon and kept there: building the filter took longer than the rest of
    // the switch.
    if (date_column() >= 0) {
        if (nav_bar->keeps(date_filter)) {
            date_filter->reset();
        } else {
            delete date_filter.data();
            date_filter = new DateFilterWidget(nav_bar->action_area());
            connect(date_filter.data(), &DateFilterWidget::filterChanged, this, &ListPage::apply_filters);
        }
        nav_bar->add_kept_action(date_filter);
    }

    if (can_create(this, page_module_id())) {
        if (!nav_bar->keeps(_new_button)) {
            delete _new_button.data();
            _new_button =
                new PrimaryButton(QStringLiteral("New"), load_svg_icon(QStringLiteral("plus"), ON_ACCENT, 16));
            _new_button->setFixedSize(90, 36);
            connect(_new_button.data(), &QPushButton::clicked, this, [this] { add_record(); });
        }
        nav_bar->add_kept_action(_new_button);
    }
    // The page shown before may have emptied the box already, and a new ribbon brings a new date
    // filter, neither of which tells the rows: they follow what the two show now.
    apply_filters();
}

QStringList ListPage::visible_checked_ids() const
{
    return _list_table ? _list_table->shown_checked_row_ids() : QStringList();
}

QString ListPage::current_needle() const
{
    const QString text = search_text();
    // The query has matched these rows already, by columns the table may not show.
    return !_shown_search.isEmpty() && text == _shown_search ? QString() : text.toLower();
}

void ListPage::apply_filters()
{
    if (!_list_table) return;
    ListFilterProxy* filter = _list_table->filter();
    // One pass over the rows: a new text filters them by itself, the same one for the date filter.
    if (!filter->set_needle(current_needle())) filter->refilter();
}

void ListPage::delete_checked_rows(const BulkDelete& bulk)
{
    if (!enforce(QStringLiteral("delete"))) return;
    const QStringList ids = visible_checked_ids();
    if (ids.isEmpty()) return;
    if (!show_question(this, bulk.question_title, bulk.question(ids.size()))) return;
    const int failed = delete_each(ids, bulk);
    if (bulk.after_delete) bulk.after_delete();
    if (_list_table) _list_table->clear_all_checks();
    refresh_data();
    if (failed > 0) {
        QString message = QStringLiteral("%1 deletion(s) failed.").arg(failed);
        const QString note = bulk.failure_note ? bulk.failure_note() : QString();
        if (!note.isEmpty()) message += QStringLiteral("\n\n") + note;
        show_error(this, QStringLiteral("Partial Error"), message);
        return;
    }
    show_toast(bulk.deleted_toast(ids.size()), QStringLiteral("success"));
}

int ListPage::delete_each(const QStringList& ids, const BulkDelete& bulk)
{
    QList<qint64> numbers;
    for (const QString& id_text : ids) {
        bool is_number = false;
        const qint64 id = id_text.toLongLong(&is_number);
        if (is_number) numbers << id;
    }
    const int not_numbers = static_cast<int>(ids.size() - numbers.size());
    return not_numbers + bulk.delete_rows(numbers);
}

void ListPage::close_form_asking()
{
    if (has_unsaved_edits() && !confirm_discarding_input(this)) return;
    _close_form();
}
