#include "pages/test_categories/test_categories_page.h"

#include "data/connection.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"
#include "pages/test_categories/category_form_widget.h"
#include "permissions/guards.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("test_categories");
constexpr int kFormView = 1;

bool is_record_id(const QVariant& id) { return id.isValid() && !id.isNull() && id.toLongLong() != 0; }

QString categories_word(qsizetype count)
{
    return count == 1 ? QStringLiteral("category") : QStringLiteral("categories");
}

}  // namespace

const QList<ColumnDef> TestCategoriesPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), QStringLiteral("fixed")},
    {QStringLiteral("Category Name"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Description"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), QStringLiteral("fixed")},
};

TestCategoriesPage::TestCategoriesPage(Db& conn, QWidget* parent)
    : ListPage(conn, kModule, QStringLiteral("TestCategory"), parent)
{
    // The page keeps its own object name; its views follow the list page's naming.
    setObjectName(QStringLiteral("TestCategoriesPageMain"));
    setStyleSheet(QStringLiteral("#TestCategoriesPageMain { background: transparent; }"));

    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    card_layout->addWidget(table);
    ms_toolbar = new MultiSelectToolbar([this] { _delete_selected_categories(); });
    ms_toolbar->connect_table(table);
    card_layout->insertWidget(0, ms_toolbar);
    table->enable_multi_select([this](int count) { ms_toolbar->update_count(count); });
    list_layout()->addWidget(card);
    set_table(table);

    form_widget = new CategoryFormWidget(
        db_conn, [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
        [this] { _close_form(); });
    stacked_widget->addWidget(form_widget);
}

// Every category comes at once, so no search reaches the query.
FetchFunction TestCategoriesPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(list_categories(conn)); };
}

void TestCategoriesPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void TestCategoriesPage::_populate_table(const Records& categories)
{
    categories_list = categories;
    fill_rows(categories_list, [this](int row, const Record& category, const RowRights& rights) {
        const qint64 category_id = category.value(QStringLiteral("id")).toLongLong();
        table->setItem(row, 0, new QTableWidgetItem(QString::number(category_id)));
        table->setItem(row, 1, new QTableWidgetItem(category.value(QStringLiteral("name")).toString()));
        table->setItem(
            row, 2, placeholder_item(category.value(QStringLiteral("description")), QStringLiteral("No description")));
        RowActions actions;
        if (rights.update) actions.add_edit_button([this, category_id] { edit_category(category_id); });
        if (rights.remove) actions.add_delete_button([this, category_id] { delete_category(category_id); });
        table->set_row_actions(row, actions);
    });
}

void TestCategoriesPage::add_category()
{
    if (!enforce(QStringLiteral("create"))) return;
    form_widget->load_data();
    show_view(kFormView);
}

void TestCategoriesPage::edit_category(qint64 category_id)
{
    if (!enforce(QStringLiteral("update"))) return;
    for (const Record& category : categories_list) {
        if (category.value(QStringLiteral("id")).toLongLong() != category_id) continue;
        if (!still_exists(category_id)) return;
        form_widget->load_data(category);
        show_view(kFormView);
        return;
    }
    report_not_found();
}

void TestCategoriesPage::_close_form() { show_view(0); }

bool TestCategoriesPage::category_exists(qint64 category_id) { return get_category(db_conn, category_id).has_value(); }

void TestCategoriesPage::report_not_found()
{
    show_warning(this, QStringLiteral("Not Found"),
                 QStringLiteral("This category was not found. It may have been deleted."));
    refresh_data();
}

bool TestCategoriesPage::still_exists(qint64 category_id)
{
    if (category_exists(category_id)) return true;
    report_not_found();
    return false;
}

void TestCategoriesPage::_save_form_data(const QVariantMap& payload, const QVariant& record_id)
{
    const bool editing = is_record_id(record_id);
    // The form followed the right when it was opened; the save asks again.
    if (!enforce(editing ? QStringLiteral("update") : QStringLiteral("create"))) return;
    const QVariant name = payload.value(QStringLiteral("name"));
    const QVariant description = payload.value(QStringLiteral("description"));
    bool found = true;
    try {
        Transaction save(db_conn);
        if (editing) {
            found = update_category(db_conn, record_id.toLongLong(), name, description);
        } else {
            create_category(db_conn, name, description);
        }
        save.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to save:\n") + error_text(error, payload));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    show_toast(
        editing ? QStringLiteral("Category updated successfully") : QStringLiteral("Category added successfully"),
        QStringLiteral("success"));
    refresh_data();
    _close_form();
}

void TestCategoriesPage::delete_category(qint64 category_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(
            this, QStringLiteral("Confirm Delete"),
            QStringLiteral("Are you sure you want to delete this category?\n\nThis action cannot be undone."))) {
        return;
    }
    bool found = false;
    try {
        Transaction deletion(db_conn);
        found = ::delete_category(db_conn, category_id);
        deletion.complete();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete category:\n") + error_text(error));
        return;
    }
    if (!found) {
        report_not_found();
        return;
    }
    refresh_data();
    show_toast(QStringLiteral("Category deleted successfully"), QStringLiteral("success"));
}

void TestCategoriesPage::_delete_selected_categories()
{
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected %2?\n\nThis cannot be undone.")
                    .arg(count)
                    .arg(categories_word(count));
            },
        .deleted_toast =
            [](qsizetype count) { return QStringLiteral("%1 %2 deleted").arg(count).arg(categories_word(count)); },
        .delete_row =
            [this](qint64 id) {
                // A row deleted meanwhile is a failure, not a deletion.
                if (!category_exists(id)) return false;
                ::delete_category(db_conn, id);
                return true;
            },
    });
}
