/*
 * Gives the draft list page what is particular to categories: columns, texts, the form and the
 * service calls. list_read names the query and fill_table unpacks its result into rows, each with
 * buttons bound to its category's id. Add and edit fill the form through load_data, and the form's
 * save callback comes back through _save_form_data. Opening, saving and deleting go through
 * helpers of the base, which receive the category's part as lambdas.
 */
#include "pages/test_categories/test_categories_page.h"

#include "operations/test_categories/test_categories_service.h"
#include "pages/test_categories/category_form_widget.h"
#include "ui/widgets/list_table_model.h"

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

// Only 1 is singular; 0 and 2 both give "categories".
QString categories_word(qsizetype count)
{
    return count == 1 ? QStringLiteral("category") : QStringLiteral("categories");
}

// Pairs columns with their texts by position. The last has no text function, as its cells are for
// the buttons made in _populate_table.
RowListModel<TestCategory>* category_rows()
{
    const QList<ColumnDef>& defs = TestCategoriesPage::COLUMNS;
    return new RowListModel<TestCategory>({
        {defs[0], [](const TestCategory& category) { return QString::number(category.id); }},
        {defs[1], [](const TestCategory& category) { return category.name; }},
        {defs[2], [](const TestCategory& category) { return category.description; }, QStringLiteral("No description")},
        {defs[3]},
    });
}

}  // namespace

// category_rows reads these by index, so moving or inserting a column here means changing the
// matching entry there.
const QList<ColumnDef> TestCategoriesPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right"), QStringLiteral("fixed")},
    {QStringLiteral("Category Name"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Description"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
    {QStringLiteral("Actions"), 120, QStringLiteral("left"), QStringLiteral("fixed")},
};

// The row model is made before the base is constructed, because both the base and `_rows` need the
// same pointer and a member could not be set that early.
TestCategoriesPage::TestCategoriesPage(TestCategoriesService& categories, QWidget* parent)
    : TestCategoriesPage(categories, category_rows(), parent)
{}

// The delete callback captures `this` while the page's own members are not yet initialised, so the
// base may keep it but must not call it during construction.
TestCategoriesPage::TestCategoriesPage(TestCategoriesService& categories, RowListModel<TestCategory>* rows,
                                       QWidget* parent)
    : DraftListPage(
        categories, QStringLiteral("test_categories"), QStringLiteral("TestCategory"), rows, kTexts,
        [this] { _delete_selected_categories(); }, parent),
      _categories(categories), _rows(rows)
{
    // The page keeps its own object name; its views follow the list page's naming.
    setObjectName(QStringLiteral("TestCategoriesPageMain"));

    form_widget = new CategoryFormWidget(
        [this](const TestCategory& entered, std::optional<qint64> record_id) { _save_form_data(entered, record_id); },
        [this] { close_form_asking(); });
    // Appended, so its index depends on the views already in the stack; the form is meant to be
    // view 1.
    stacked_widget->addWidget(form_widget);
}

// Every category comes at once, so no search reaches the query.
LoadJob TestCategoriesPage::list_read(const QString&) const { return _categories.categories_read(); }

// The variant has to hold a QList<TestCategory>. For a type that cannot be converted, value()
// returns an empty list, and the table would be blank with no error.
void TestCategoriesPage::fill_table(const QVariant& result) { _populate_table(result.value<QList<TestCategory>>()); }

void TestCategoriesPage::_populate_table(const QList<TestCategory>& categories)
{
    categories_list = categories;
    // Read once per fill and copied into the row function, so all rows of one list go by the same
    // rights; a change reaches the buttons at the next fill.
    const RowRights rights = read_row_rights();
    _rows->set_rows(categories_list, [this, rights](const TestCategory& category) {
        // The buttons capture the id by value, since a reference to the row would dangle once the
        // list is replaced.
        const qint64 category_id = category.id;
        return row_buttons(
            rights, [this, category_id] { edit_category(category_id); },
            [this, category_id] { delete_category(category_id); });
    });
    show_rows();
}

TestCategory TestCategoriesPage::form_input() const { return form_widget->get_data(); }

void TestCategoriesPage::add_category()
{
    open_new_record([this] { form_widget->load_data(); });
}

void TestCategoriesPage::edit_category(qint64 category_id)
{
    // As stored now, not as listed: another desk may have changed it since the list was read.
    open_stored_record([this, category_id] {
        const std::optional<TestCategory> stored = _categories.category(category_id);
        // For a category that is gone the form is left untouched, and the false returned below
        // tells the helper so.
        if (stored) form_widget->load_data(*stored);
        return stored.has_value();
    });
}

void TestCategoriesPage::_save_form_data(const TestCategory& entered, std::optional<qint64> record_id)
{
    // `entered` is captured by reference, so the write has to run before save_record returns.
    save_record(record_id, entered.name, [this, &entered, record_id] {
        TestCategory category = entered;
        // The form does not fill in the id: a `record_id` of 7 gives 7 here, none gives 0.
        category.id = record_id.value_or(0);
        return _categories.save(category);
    });
}

void TestCategoriesPage::delete_category(qint64 category_id)
{
    delete_record([this, category_id] { return _categories.remove(category_id); });
}

void TestCategoriesPage::_delete_selected_categories()
{
    // The texts are functions because the count is known only when rows are ticked: 3 gives
    // "Delete 3 selected categories?", 1 gives "Delete 1 selected category?".
    delete_checked_rows({
        .question =
            [](qsizetype count) {
                return QStringLiteral("Delete %1 selected %2?\n\nThis cannot be undone.")
                    .arg(count)
                    .arg(categories_word(count));
            },
        .deleted_toast =
            [](qsizetype count) { return QStringLiteral("%1 %2 deleted").arg(count).arg(categories_word(count)); },
        .delete_rows = [this](const QList<qint64>& ids) { return _categories.remove_each(ids); },
    });
}
