#pragma once

#include "data/record.h"
#include "pages/base/list_page.h"
#include "ui/widgets/column_def.h"

#include <QList>
#include <QVariant>

class ModernCard;

// The laboratory's daily work: the 500 newest reports with their actions (preview, PDF, print,
// edit, delete), the report's A4 output, and the report entry form (stack view 1).
class ReportsPage : public ListPage {
    Q_OBJECT

public:
    explicit ReportsPage(Db& db_conn, QWidget* parent = nullptr);

    void delete_report(const Record& data);
    // The read-only summary of the report; nothing opens it from the list.
    void view_report(const Record& data);
    // The paginated preview.
    void generate_report(const Record& data);
    void download_pdf(const Record& data);
    void print_pdf(const Record& data);
    void _close_form() override;

    void _populate_table(const Records& data_list);

    static const QList<ColumnDef> COLUMNS;
    static constexpr int DATE_COLUMN = 1;

    ModernCard* card;
    DataTable* table;
    Records data;

protected:
    FetchFunction list_fetch() const override;
    void fill_table(const QVariant& result) override;
    QString search_placeholder() const override { return QStringLiteral("Search reports..."); }
    int date_column() const override { return DATE_COLUMN; }
    void add_record() override;

private:
    void fill_row(int row, const Record& report, bool may_update, bool may_delete);
};
