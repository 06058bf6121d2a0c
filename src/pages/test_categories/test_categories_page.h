#pragma once

#include "operations/test_categories/test_category.h"
#include "pages/base/record_list_page.h"
#include "ui/widgets/column_def.h"

#include <QList>
#include <QVariant>

#include <optional>

class CategoryFormWidget;
class TestCategoriesService;
template <class Row>
class RowListModel;

// The labels of the test catalogue: listed by name, searched from the ribbon, entered and
// corrected in the category form (stack view 1), deleted singly or ticked. A deleted category's
// tests stay in the catalogue without one.
class TestCategoriesPage : public DraftListPage<TestCategory> {
    Q_OBJECT

public:
    explicit TestCategoriesPage(TestCategoriesService& categories, QWidget* parent = nullptr);

    void add_category();
    // The row of `categories_list` with this id; one no longer listed, or gone meanwhile, is not
    // found.
    void edit_category(qint64 category_id);
    // `record_id` none for a new category. A failed save leaves nothing pending and the form
    // keeps its input.
    void _save_form_data(const TestCategory& entered, std::optional<qint64> record_id);
    void delete_category(qint64 category_id);
    void _delete_selected_categories();

    void _populate_table(const QList<TestCategory>& categories);

    static const QList<ColumnDef> COLUMNS;

    CategoryFormWidget* form_widget;
    QList<TestCategory> categories_list;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search categories..."); }
    // Categories carry no date: no date filter.
    int date_column() const override { return -1; }
    void add_record() override { add_category(); }
    TestCategory form_input() const override;

private:
    TestCategoriesPage(TestCategoriesService& categories, RowListModel<TestCategory>* rows, QWidget* parent);

    TestCategoriesService& _categories;
    RowListModel<TestCategory>* _rows;
};
