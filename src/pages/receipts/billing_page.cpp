#include "pages/receipts/billing_page.h"

#include "core/utc_stamp.h"
#include "operations/receipts/receipt_currency.h"
#include "operations/receipts/receipts_service.h"
#include "pages/receipts/coloured_text_delegate.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/receipt_output.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/row_actions.h"

#include <QBrush>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kBillingModule = QStringLiteral("billing");

QTableWidgetItem* cell(const QString& text, Qt::Alignment horizontal = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(horizontal | Qt::AlignTop);
    return item;
}

QString status_color(const QString& status)
{
    if (status == QLatin1String("Paid")) return QStringLiteral("#16A34A");
    if (status == QLatin1String("Unpaid")) return QStringLiteral("#DC2626");
    if (status == QLatin1String("Partial")) return QStringLiteral("#F59E0B");
    return current_theme.text_primary;
}

// The stored UTC stamp as the local date and time; a stamp of another form as it is stored.
QString issued_text(const QString& created_at)
{
    const QString local = local_date_time_of_stamp(created_at);
    return local.isEmpty() ? created_at.left(16) : local;
}

}  // namespace

const QList<ColumnDef> BillingPage::COLUMNS = {
    {QStringLiteral("Receipt #"), 120}, {QStringLiteral("Date"), 170},
    {QStringLiteral("Patient")},        {QStringLiteral("Amount"), 110, QStringLiteral("right")},
    {QStringLiteral("Status"), 100},    {QStringLiteral("Mode"), 100},
    {QStringLiteral("Actions"), 215},
};

BillingPage::BillingPage(ReceiptsService& service, const QString& module_id, QWidget* parent)
    : ListPage(service, module_id, QStringLiteral("Billing"), parent), receipts_service(service)
{
    card = new ModernCard;
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setContentsMargins(0, 0, 0, 0);
    card_layout->setSpacing(0);
    table = new DataTable(COLUMNS);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFrameShape(QFrame::NoFrame);
    table->setItemDelegateForColumn(STATUS_COLUMN, new ColouredTextDelegate(table));
    card_layout->addWidget(table);
    list_layout()->addWidget(card);
    set_table(table);
}

ReceiptFormWidget* BillingPage::form_widget()
{
    if (!_form_widget) {
        _form_widget = new ReceiptFormWidget(
            receipts_service, [this] { _save_form_data(); }, [this] { close_form_asking(); });
        stacked_widget->addWidget(_form_widget);
    }
    return _form_widget;
}

LoadJob BillingPage::list_read(const QString& search) const { return receipts_service.list_read(search); }

void BillingPage::fill_table(const QVariant& result)
{
    const ReceiptListLoad load = result.value<ReceiptListLoad>();
    _populate_table(load.receipts, load.currency);
}

void BillingPage::_populate_table(const QList<Receipt>& rows, const QString& currency)
{
    receipts = rows;
    fill_rows(receipts.size(), [this, currency](int row, const RowRights& rights) {
        const Receipt& receipt = receipts.at(row);
        const qint64 receipt_id = receipt.id;
        const QString& status = receipt.payment_status;
        const QString& mode = receipt.payment_mode;
        table->setItem(row, 0, cell(receipt.receipt_number));
        table->setItem(row, DATE_COLUMN, cell(issued_text(receipt.created_at)));
        table->setItem(row, 2, cell(receipt.patient_name));
        table->setItem(row, 3, cell(currency_amount(currency, receipt.grand_total), Qt::AlignRight));
        QTableWidgetItem* status_cell = cell(status);
        status_cell->setForeground(QBrush(QColor(status_color(status))));
        table->setItem(row, STATUS_COLUMN, status_cell);
        table->setItem(row, 5, cell(mode.isEmpty() ? QStringLiteral("-") : mode));

        RowActions actions;
        actions.add_custom_button(
            QStringLiteral("PDF"), [this, receipt_id] { download_receipt_pdf(receipt_id); }, QStringLiteral("#2563EB"),
            QStringLiteral("download"));
        actions.add_custom_button(
            QStringLiteral("Print"), [this, receipt_id] { preview_and_print(receipt_id); }, QStringLiteral("#0078D4"),
            QStringLiteral("printer"));
        actions.add_custom_button(
            QStringLiteral("WhatsApp"), [this, receipt] { send_whatsapp(receipt); }, QStringLiteral("#25D366"),
            QStringLiteral("brand-whatsapp"));
        if (rights.remove) actions.add_delete_button([this, receipt_id] { delete_receipt(receipt_id); });
        table->set_row_actions(row, actions);
    });
}

void BillingPage::add_record() { open_form(page_module_id()); }

void BillingPage::show_create_dialog() { open_form(kBillingModule); }

void BillingPage::open_form(const QString& module)
{
    if (!enforce_permission(this, module, QStringLiteral("create"))) return;
    ReceiptFormWidget* form = form_widget();
    form->create_module = module;
    form->reset_form();
    show_view(stacked_widget->indexOf(form));
}

void BillingPage::_close_form() { show_view(0); }

void BillingPage::_save_form_data()
{
    refresh_data();
    _close_form();
}

bool BillingPage::has_unsaved_edits() const
{
    return _form_widget && stacked_widget->currentWidget() == _form_widget && _form_widget->has_lines();
}

void BillingPage::download_receipt_pdf(qint64 receipt_id)
{
    ::download_receipt_pdf(this, receipts_service, receipt_id);
}

void BillingPage::preview_and_print(qint64 receipt_id) { ::preview_and_print(this, receipts_service, receipt_id); }

void BillingPage::send_whatsapp(const Receipt& receipt) { send_receipt_whatsapp(this, receipts_service, receipt); }

void BillingPage::delete_receipt(qint64 receipt_id)
{
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Delete Receipt?"), QStringLiteral("This cannot be undone."))) return;
    bool found = false;
    try {
        found = receipts_service.remove(receipt_id);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Could not delete: ") + error_text(error));
        return;
    }
    if (!found) {
        show_warning(this, QStringLiteral("Not Found"),
                     QStringLiteral("This receipt was not found. It may have been deleted."));
    }
    refresh_data();
}
