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

bool RecordListPage::is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

void RecordListPage::_close_form() { show_view(0); }

bool RecordListPage::has_unsaved_edits() const
{
    return stacked_widget->currentIndex() == FORM_VIEW && form_input() != _opened_input;
}

RowActions RecordListPage::row_buttons(const RowRights& rights, const std::function<void()>& edit,
                                       const std::function<void()>& remove)
{
    RowActions actions;
    if (rights.update) actions.add_edit_button(edit);
    if (rights.remove) actions.add_delete_button(remove);
    return actions;
}

void RecordListPage::show_failure(const QString& prefix, const std::exception& error, const QVariantMap& input)
{
    show_error(this, QStringLiteral("Error"), prefix + error_text(error, input));
}

void RecordListPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This %1 was not found. It may have been deleted.").arg(_texts.noun));
    refresh_data();
}

void RecordListPage::show_form(const Record& record)
{
    try {
        load_form(record);
    } catch (const std::exception& error) {
        show_failure(_texts.open_failed, error);
        return;
    }
    show_view(FORM_VIEW);
    on_form_shown();
    _opened_input = form_input();
}

void RecordListPage::open_new_record()
{
    if (!enforce(QStringLiteral("create"))) return;
    show_form({});
}

void RecordListPage::open_stored_record(const std::function<std::optional<Record>()>& read)
{
    if (!enforce(QStringLiteral("update"))) return;
    std::optional<Record> stored;
    try {
        stored = read();
    } catch (const std::exception& error) {
        show_failure(_texts.open_failed, error);
        return;
    }
    if (!stored) {
        report_not_found();
        return;
    }
    show_form(*stored);
}

bool RecordListPage::may_save(const QVariant& record_id)
{
    return enforce(is_record_id(record_id) ? QStringLiteral("update") : QStringLiteral("create"));
}

void RecordListPage::save_record(const QVariantMap& values, const QVariant& record_id, const RecordStore& store)
{
    if (may_save(record_id)) store_record(values, record_id, store);
}

void RecordListPage::store_record(const QVariantMap& values, const QVariant& record_id, const RecordStore& store)
{
    bool found = false;
    try {
        found = store(values, record_id);
    } catch (const DataError& error) {
        if (!_texts.data_error_is_validation) {
            show_failure(_texts.save_failed, error, values);
            return;
        }
        show_error(this, QStringLiteral("Validation Error"), error.message());
        return;
    } catch (const std::exception& error) {
        show_failure(_texts.save_failed, error, values);
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    show_toast(is_record_id(record_id) ? _texts.updated_toast : _texts.added_toast, QStringLiteral("success"));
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

