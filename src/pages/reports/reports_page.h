#pragma once

#include "operations/reports/report_entry.h"
#include "operations/reports/report_header.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/column_def.h"
#include "ui/widgets/list_table_model.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QVariant>

#include <functional>
#include <optional>

class ListTable;
class ModernCard;
class ReportFormWidget;
class ReportsService;
struct Services;

// The laboratory's daily work: the 500 newest reports (a search looks through all of them) with
// their actions (preview, PDF, print, share by link, edit, delete), the report's A4 output, and
// the report entry form (stack view 1).
class ReportsPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    explicit ReportsPage(Services& services, QWidget* parent = nullptr,
                         std::function<QDate()> today = &QDate::currentDate);

    // The empty form for a new report (also the window's Ctrl+R).
    void create_report();
    void start_new_record() override { create_report(); }
    // The form filled from the stored report.
    void edit_report(const ReportHeader& data);
    void delete_report(const ReportHeader& data);
    // The read-only summary of the report; nothing opens it from the list.
    void view_report(const ReportHeader& data);
    // The paginated preview.
    void generate_report(const ReportHeader& data);
    void download_pdf(const ReportHeader& data);
    void print_pdf(const ReportHeader& data);
    // The report's Google Drive link with its QR code and WhatsApp message; the list reloads
    // once a link was stored.
    void upload_to_drive_and_share(const ReportHeader& data);
    void _close_form() override;
    // The open form differs from what it showed once opened and loaded.
    bool has_unsaved_edits() const override;

    // `shared_set`: the reports among them that have a stored link.
    void _populate_table(const QList<ReportHeader>& data_list, const QSet<qint64>& shared_set = {});

    static const QList<ColumnDef> COLUMNS;
    static constexpr int DATE_COLUMN = 1;

    ModernCard* card;
    ListTable* table;
    // The report form, built at its first use and then kept in the page's stack.
    ReportFormWidget* form_widget();
    // The reports of the last load, newest first.
    const QList<ReportHeader>& reports_list() const { return _rows->rows(); }

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search reports..."); }
    int date_column() const override { return DATE_COLUMN; }
    void add_record() override;
    // The form's quick adds follow the user's rights of this moment.
    void on_showing() override;

private:
    // The list's columns over its rows.
    static QList<ListColumn<ReportHeader>> columns();
    // The buttons of a row under the rights of the fill; `shared`: the report has a stored link.
    RowActions row_actions(const ReportHeader& report, bool shared, const RowRights& rights);
    // Shows the form with `save` as the one action of its Save button, then runs `load` from
    // the event loop under the wait cursor.
    void open_form(const std::function<void()>& save, const std::function<void()>& load);
    void load_for_edit(qint64 report_id);
    void save_new();
    void save_edit(qint64 report_id);
    // False, and said, while a picker of the form holds text that names none of its entries.
    bool pickers_name_their_entries();

    // The form reaches several features.
    Services& _services;
    ReportsService& _reports;
    RowListModel<ReportHeader>* _rows;
    std::function<QDate()> _today;
    // What the form held but its results once its opening had loaded.
    std::optional<ReportEntry> _opened_entry;
    ReportFormWidget* _form_widget = nullptr;
    bool _saving = false;
};
