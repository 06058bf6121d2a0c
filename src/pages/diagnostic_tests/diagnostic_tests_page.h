#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"
#include "pages/base/record_list_page.h"
#include "ui/widgets/column_def.h"

#include <QList>
#include <QVariant>

#include <optional>

class DiagnosticTestsService;
class TestFormWidget;
template <class Row>
class RowListModel;

// The laboratory's test catalogue: every test with its category, report design type, price and
// parameter count, searched from the ribbon; tests are entered and corrected in the test form
// (stack view 1, built on first use) and deleted singly or ticked. A test that stored samples or
// reports use is never deleted.
class DiagnosticTestsPage : public DraftListPage<TestDraft> {
    Q_OBJECT

public:
    explicit DiagnosticTestsPage(DiagnosticTestsService& tests, QWidget* parent = nullptr);

    // The page's one form, built on the first call.
    TestFormWidget* form_widget();

    void add_test();
    // Reads the test afresh; one deleted meanwhile is reported and opens nothing.
    void edit_test(qint64 test_id);
    // `record_id` none for a new test. A failed save leaves nothing pending and the form keeps its
    // input.
    void _save_form_data(const TestDraft& entered, std::optional<qint64> record_id);
    void delete_test(qint64 test_id);
    void _delete_selected_tests();

    void _populate_table(const QList<DiagnosticTest>& tests);

    static const QList<ColumnDef> COLUMNS;

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search tests..."); }
    // The catalogue carries no date: no date filter.
    int date_column() const override { return -1; }
    void add_record() override { add_test(); }
    TestDraft form_input() const override;
    // The form opens on its first field, never on a parameter row further down.
    void on_form_shown() override;

private:
    DiagnosticTestsPage(DiagnosticTestsService& tests, RowListModel<DiagnosticTest>* rows, QWidget* parent);

    DiagnosticTestsService& _tests;
    RowListModel<DiagnosticTest>* _rows;
    TestFormWidget* _form_widget = nullptr;
};
