#include "pages/test_categories/test_categories_page.h"

#include "data/connection.h"
#include "operations/diagnostic_tests/test_records.h"
#include "pages/test_categories/category_form_widget.h"
#include "ui/widgets/data_table.h"

#include <QStackedWidget>

namespace {

const RecordListPage::RecordTexts kTexts{
    .noun = QStringLiteral("category"),
    .open_failed = QStringLiteral("Failed to open the category:\n"),
    .added_toast = QStringLiteral("Category added successfully"),
    .updated_toast = QStringLiteral("Category updated successfully"),
    .deleted_toast = QStringLiteral("Category deleted successfully"),
    .delete_failed = QStringLiteral("Failed to delete category:\n"),
};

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
    : RecordListPage(
        conn, QStringLiteral("test_categories"), QStringLiteral("TestCategory"), COLUMNS, kTexts,
        [this] { _delete_selected_categories(); }, parent)
{
    // The page keeps its own object name; its views follow the list page's naming.
    setObjectName(QStringLiteral("TestCategoriesPageMain"));

    form_widget = new CategoryFormWidget(
        db_conn, [this](const QVariantMap& payload, const QVariant& record_id) { _save_form_data(payload, record_id); },
        [this] { close_form_asking(); });
    stacked_widget->addWidget(form_widget);
}

// Every category comes at once, so no search reaches the query.
FetchFunction TestCategoriesPage::list_fetch(const QString&) const
{
    return [](Db& conn) { return QVariant::fromValue(category_records(conn)); };
}

void TestCategoriesPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void TestCategoriesPage::_populate_table(const Records& categories)
{
    categories_list = categories;
    fill_rows(categories_list, [this](int row, const Record& category, const RowRights& rights) {
        const qint64 category_id = set_id_item(row, category);
        table->setItem(row, 1, new QTableWidgetItem(category.value(QStringLiteral("name")).toString()));
        table->setItem(
            row, 2, placeholder_item(category.value(QStringLiteral("description")), QStringLiteral("No description")));
        set_row_buttons(
            row, rights, [this, category_id] { edit_category(category_id); },
            [this, category_id] { delete_category(category_id); });
    });
}

QVariantMap TestCategoriesPage::form_input() const { return form_widget->get_data(); }

void TestCategoriesPage::load_form(const Record& category) { form_widget->load_data(category); }

void TestCategoriesPage::add_category() { open_new_record(); }

void TestCategoriesPage::edit_category(qint64 category_id)
{
    open_stored_record([this, category_id]() -> std::optional<Record> {
        for (const Record& category : categories_list) {
            if (category.value(QStringLiteral("id")).toLongLong() != category_id) continue;
            if (!category_exists(category_id)) return std::nullopt;
            return category;
        }
        return std::nullopt;
    });
}

bool TestCategoriesPage::category_exists(qint64 category_id) { return category_record(db_conn, category_id).has_value(); }

void TestCategoriesPage::_save_form_data(const QVariantMap& payload, const QVariant& record_id)
{
    save_record(payload, record_id,
                store_in_transaction(
                    [](Db& conn, const QVariantMap& values) {
                        create_category_record(conn, values.value(QStringLiteral("name")),
                                        values.value(QStringLiteral("description")));
                    },
                    [](Db& conn, qint64 id, const QVariantMap& values) {
                        return update_category_record(conn, id, values.value(QStringLiteral("name")),
                                               values.value(QStringLiteral("description")));
                    }));
}

void TestCategoriesPage::delete_category(qint64 category_id)
{
    delete_record([this, category_id] { return delete_category_record(db_conn, category_id); });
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
                delete_category_record(db_conn, id);
                return true;
            },
    });
}
