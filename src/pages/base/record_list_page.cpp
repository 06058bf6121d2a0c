#include "pages/base/record_list_page.h"

#include "core/errors.h"
#include "operations/common/service_base.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QStackedWidget>
#include <QVBoxLayout>

RecordListPage::RecordListPage(ServiceBase& service, const QString& module_id, const QString& name,
                               ListTableModel* rows, RecordTexts texts, const std::function<void()>& delete_selected,
                               QWidget* parent)
    : ListPage(service, module_id, name, parent), _texts(std::move(texts))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    ms_toolbar = new MultiSelectToolbar(delete_selected, card);
    list_card.column->addWidget(ms_toolbar);
    list_table = new ListTable(rows, card);
    list_card.column->addWidget(list_table);
    ms_toolbar->connect_table(list_table);
    list_table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    set_table(list_table);
}

void RecordListPage::_close_form() { show_view(0); }

bool RecordListPage::has_unsaved_edits() const
{
    return stacked_widget->currentIndex() == FORM_VIEW && input_differs_from_opened();
}

RowActions RecordListPage::row_buttons(const RowRights& rights, const std::function<void()>& edit,
                                       const std::function<void()>& remove)
{
    RowActions actions;
    if (rights.update) actions.add_edit_button(edit);
    if (rights.remove) actions.add_delete_button(remove);
    return actions;
}

void RecordListPage::show_failure(const QString& prefix, const std::exception& error, const QString& entered_name)
{
    show_error(this, QStringLiteral("Error"), prefix + error_text(error, {{QStringLiteral("name"), entered_name}}));
}

void RecordListPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This %1 was not found. It may have been deleted.").arg(_texts.noun));
    refresh_data();
}

void RecordListPage::show_form(const std::function<bool()>& load)
{
    bool found = false;
    try {
        found = load();
    } catch (const std::exception& error) {
        show_failure(_texts.open_failed, error);
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    show_view(FORM_VIEW);
    on_form_shown();
    keep_opened_input();
}

void RecordListPage::open_new_record(const std::function<void()>& load)
{
    if (!enforce(QStringLiteral("create"))) return;
    show_form([&load] {
        load();
        return true;
    });
}

void RecordListPage::open_stored_record(const std::function<bool()>& load)
{
    if (!enforce(QStringLiteral("update"))) return;
    show_form(load);
}

bool RecordListPage::may_save(std::optional<qint64> record_id)
{
    return enforce(record_id ? QStringLiteral("update") : QStringLiteral("create"));
}

void RecordListPage::save_record(std::optional<qint64> record_id, const QString& entered_name, const RecordStore& store)
{
    if (may_save(record_id)) store_record(record_id, entered_name, store);
}

void RecordListPage::store_record(std::optional<qint64> record_id, const QString& entered_name,
                                  const RecordStore& store)
{
    bool found = false;
    try {
        found = store();
    } catch (const DataError& error) {
        if (!_texts.data_error_is_validation) {
            show_failure(_texts.save_failed, error, entered_name);
            return;
        }
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_failure(_texts.save_failed, error, entered_name);
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    show_toast(record_id ? _texts.updated_toast : _texts.added_toast, QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void RecordListPage::delete_record(const std::function<bool()>& remove)
{
    if (!enforce(QStringLiteral("delete"))) return;
    confirm_delete(
        QStringLiteral("Are you sure you want to delete this %1?\n\nThis action cannot be undone.").arg(_texts.noun),
        remove);
}

void RecordListPage::confirm_delete(const QString& question, const std::function<bool()>& remove)
{
    if (!show_question(this, QStringLiteral("Confirm Delete"), question)) return;
    bool found = false;
    try {
        found = remove();
    } catch (const std::exception& error) {
        show_failure(_texts.delete_failed, error);
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(_texts.deleted_toast, QStringLiteral("success"));
}
