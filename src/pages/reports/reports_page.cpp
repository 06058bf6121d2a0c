#include "pages/reports/reports_page.h"

#include "core/test_abbreviations.h"
#include "data/connection.h"
#include "data/repositories/reports.h"
#include "pages/reports/report_output.h"
#include "pages/reports/report_preview_dialog.h"
#include "pages/reports/report_quick_view.h"
#include "permissions/guards.h"
#include "render/page/report_pages.h"
#include "ui/message_box.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/row_actions.h"

#include <QDialog>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kModule = QStringLiteral("reports");

QString error_text(const std::exception& error) { return QString::fromUtf8(error.what()); }

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment);
    return item;
}

// Title, first and last name, those that are there, one blank apart.
QString patient_name(const Record& report)
{
    QStringList parts;
    for (const char* key : {"title", "first_name", "last_name"}) {
        const QString part = report.value(QLatin1String(key)).toString();
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

const QList<ColumnDef> ReportsPage::COLUMNS = {
    {QStringLiteral("ID"), 70, QStringLiteral("right")},
    {QStringLiteral("Date"), 140},
    {QStringLiteral("Patient"), 280},
    {QStringLiteral("Test"), 280},
    {QStringLiteral("Status"), 160, QStringLiteral("center")},
    {QStringLiteral("Actions"), 240},
};

ReportsPage::ReportsPage(Db& db_conn, QWidget* parent) : ListPage(db_conn, kModule, QStringLiteral("Reports"), parent)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    card_layout->addWidget(table);
    list_layout()->addWidget(card);
    set_table(table);
}

FetchFunction ReportsPage::list_fetch() const
{
    return [](Db& conn) { return QVariant::fromValue(list_reports(conn)); };
}

void ReportsPage::fill_table(const QVariant& result) { _populate_table(result.value<Records>()); }

void ReportsPage::_populate_table(const Records& data_list)
{
    data = data_list;
    // Rights are read at every fill, so a change of the user's rights shows after the next one.
    const bool may_update = can_update(this, kModule);
    const bool may_delete = can_delete(this, kModule);
    table->setUpdatesEnabled(false);
    table->setRowCount(static_cast<int>(data.size()));
    for (int row = 0; row < data.size(); ++row) fill_row(row, data.at(row), may_update, may_delete);
    table->setUpdatesEnabled(true);
}

void ReportsPage::fill_row(int row, const Record& report, bool may_update, bool may_delete)
{
    const QString test_name = report.value(QStringLiteral("test_name")).toString();
    table->setItem(row, 0, cell(report.value(QStringLiteral("id")).toString(), Qt::AlignCenter));
    table->setItem(row, DATE_COLUMN, cell(report.value(QStringLiteral("report_date")).toString()));
    table->setItem(row, 2, cell(patient_name(report)));
    QTableWidgetItem* test_cell = cell(abbreviate_test_list(test_name));
    test_cell->setToolTip(test_name);
    table->setItem(row, 3, test_cell);
    table->setItem(row, 4, cell(QStringLiteral("Generated")));

    RowActions actions;
    actions.add_custom_button(QStringLiteral("Generate"), [this, report] { generate_report(report); }, QStringLiteral("#0D9488"),
                              QStringLiteral("file-report"));
    actions.add_custom_button(QStringLiteral("Download"), [this, report] { download_pdf(report); }, QStringLiteral("#2563EB"),
                              QStringLiteral("download"));
    actions.add_custom_button(QStringLiteral("Print"), [this, report] { print_pdf(report); }, QStringLiteral("#4B5563"),
                              QStringLiteral("printer"));
    // The cloud share button comes with the cloud service.
    (void)may_update;
    if (may_delete) actions.add_delete_button([this, report] { delete_report(report); });
    table->set_row_actions(row, actions);
}

void ReportsPage::_close_form() { show_view(0); }

void ReportsPage::add_record() {}

void ReportsPage::delete_report(const Record& data_row)
{
    if (!enforce(QStringLiteral("delete"))) return;
    const QString question = QStringLiteral("Delete report #%1 for %2 %3?\nThis cannot be undone.")
                                 .arg(data_row.value(QStringLiteral("id")).toString(),
                                      data_row.value(QStringLiteral("first_name")).toString(),
                                      data_row.value(QStringLiteral("last_name")).toString());
    if (!show_question(this, QStringLiteral("Confirm Delete"), question)) return;
    try {
        ::delete_report(db_conn, data_row.value(QStringLiteral("id")).toLongLong());
    } catch (const std::exception& error) {
        db_conn.rollback();
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete: ") + error_text(error));
        return;
    }
    refresh_data();
}

void ReportsPage::view_report(const Record& data_row)
{
    const std::unique_ptr<QDialog> dialog = make_report_quick_view(this, db_conn, data_row.value(QStringLiteral("id")).toLongLong());
    if (dialog) dialog->exec();
}

void ReportsPage::generate_report(const Record& data_row)
{
    std::unique_ptr<QDialog> dialog;
    try {
        Json styling = get_active_styling(db_conn);
        const ReportPages pages = build_pages_for_report(db_conn, data_row.value(QStringLiteral("id")).toLongLong(), styling);
        if (pages.pages.isEmpty()) {
            show_warning(this, QStringLiteral("No Data"), QStringLiteral("Could not generate preview — no content found."));
            return;
        }
        dialog = make_report_preview(this, data_row, pages,
                                     {.print = [this, data_row] { print_pdf(data_row); },
                                      .download = [this, data_row] { download_pdf(data_row); }});
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Preview failed: ") + error_text(error));
        return;
    }
    dialog->exec();
}

void ReportsPage::download_pdf(const Record& data_row) { download_report_pdf(this, db_conn, data_row); }

void ReportsPage::print_pdf(const Record& data_row) { print_report(this, db_conn, data_row); }
