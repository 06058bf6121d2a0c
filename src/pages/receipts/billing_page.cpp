/*
 * Lists the receipts, carries out what a row's buttons ask for, and opens the new-receipt form as
 * another view of the same stack. Loading has two halves: list_read supplies the job and
 * fill_table receives its result, which _populate_table turns into rows with their buttons. Both
 * ways to a new receipt meet in open_form, which checks the right before anything is built or
 * shown. A stored receipt comes back through _save_form_data, which reloads the list. Reading,
 * deleting and output are left to the service and to free functions.
 */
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
#include "ui/theme_colors.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions.h"

#include <QBrush>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kBillingModule = QStringLiteral("billing");

// The status text in the colour of its state; another status in the text colour.
QColor status_colour(const QString& status)
{
    // Looked up at each call, so a repaint after a change of theme takes the new colours.
    const ThemeColors colours = theme_colors(current_theme);
    if (status == QLatin1String("Paid")) return QColor(colours.receipt_paid);
    if (status == QLatin1String("Unpaid")) return QColor(colours.receipt_unpaid);
    if (status == QLatin1String("Partial")) return QColor(colours.receipt_partial);
    return QColor(current_theme.text_primary);
}

// The stored UTC stamp as the local date and time; a stamp of another form as it is stored.
QString issued_text(const QString& created_at)
{
    const QString local = local_date_time_of_stamp(created_at);
    // Sixteen characters are the length of "yyyy-MM-dd HH:mm", which cuts seconds and whatever
    // follows; a shorter text stays whole.
    return local.isEmpty() ? created_at.left(16) : local;
}

// The receipts' rows: their texts sit at the top of the row, the amounts at its right, and the
// status shows in its colour.
class ReceiptRows : public RowListModel<Receipt> {
public:
    using RowListModel::RowListModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        // The last column holds the row's buttons, so the base model answers for it in every role.
        if (!index.isValid() || index.column() == columnCount() - 1) return RowListModel::data(index, role);
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment across = index.column() == BillingPage::AMOUNT_COLUMN ? Qt::AlignRight : Qt::AlignLeft;
            return QVariant::fromValue(across | Qt::AlignTop);
        }
        // ColouredTextDelegate, set on this column, reads this brush; without it the status would
        // be painted like ordinary text.
        if (role == Qt::ForegroundRole && index.column() == BillingPage::STATUS_COLUMN)
            return QBrush(status_colour(row(index.row()).payment_status));
        return RowListModel::data(index, role);
    }
};

}  // namespace

// The order here is tied to AMOUNT_COLUMN (3) and STATUS_COLUMN (4), and ReceiptRows takes the
// last column for the buttons. A column inserted before these needs the constants moved along with
// it.
QList<ListColumn<Receipt>> BillingPage::columns() const
{
    return {
        // Numbers and amounts keep their room beside a small screen's sidebar; names take the rest.
        {{QStringLiteral("Receipt #"), 120, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
          QStringLiteral("RCPT-999999")},
         [](const Receipt& receipt) { return receipt.receipt_number; }},
        {{QStringLiteral("Date"), 170}, [](const Receipt& receipt) { return issued_text(receipt.created_at); }},
        {{QStringLiteral("Patient")}, [](const Receipt& receipt) { return receipt.patient_name; }},
        {{QStringLiteral("Amount"), 110, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH,
          QStringLiteral("Rs9999999.99")},
         [this](const Receipt& receipt) { return currency_amount(_currency, receipt.grand_total); }},
        {{QStringLiteral("Status"), 100}, [](const Receipt& receipt) { return receipt.payment_status; }},
        {{QStringLiteral("Mode"), 100},
         [](const Receipt& receipt) {
             return receipt.payment_mode.isEmpty() ? QStringLiteral("-") : receipt.payment_mode;
         }},
        {{QStringLiteral("Actions"), 215}},
    };
}

// columns() already runs in the initialiser list. That works because its amount column only
// captures this there and reads _currency later, when a cell's text is asked for.
BillingPage::BillingPage(ReceiptsService& service, const QString& module_id, QWidget* parent)
    : ListPage(service, module_id, QStringLiteral("Billing"), parent), receipts_service(service),
      _rows(new ReceiptRows(columns()))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    table = new ListTable(_rows, card);
    table->setFrameShape(QFrame::NoFrame);
    table->setItemDelegateForColumn(STATUS_COLUMN, new ColouredTextDelegate(table));
    list_card.column->addWidget(table);
    set_table(table);
}

ReceiptFormWidget* BillingPage::form_widget()
{
    // Later calls return the same widget with whatever was typed last, which is why open_form
    // resets it. The stack becomes its parent and deletes it with the page.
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
    // Set before the rows, since the amount column formats with it as soon as a cell is drawn or
    // measured.
    _currency = currency;
    // Read once per fill and copied into the row callback, so all rows of one load are judged by
    // the same rights.
    const RowRights rights = read_row_rights();
    _rows->set_rows(rows, [this, rights](const Receipt& receipt) { return row_actions(receipt, rights); });
    show_rows();
}

RowActions BillingPage::row_actions(const Receipt& receipt, const RowRights& rights)
{
    const ThemeColors colours = theme_colors(current_theme);
    // The buttons' callbacks run long after this call, so they hold copies: the id for most, the
    // whole receipt for WhatsApp. Capturing the reference could leave them pointing at a row that
    // a reload has replaced.
    const qint64 receipt_id = receipt.id;
    RowActions actions;
    actions.add_custom_button(
        QStringLiteral("PDF"), [this, receipt_id] { download_receipt_pdf(receipt_id); }, colours.receipt_action_pdf,
        QStringLiteral("download"));
    actions.add_custom_button(
        QStringLiteral("Print"), [this, receipt_id] { preview_and_print(receipt_id); }, colours.receipt_action_print,
        QStringLiteral("printer"));
    actions.add_custom_button(
        QStringLiteral("WhatsApp"), [this, receipt] { send_whatsapp(receipt); }, colours.receipt_action_whatsapp,
        QStringLiteral("brand-whatsapp"));
    // Without the right the button is left out; delete_receipt still asks again, as rights may
    // have changed since the rows were filled.
    if (rights.remove) actions.add_delete_button([this, receipt_id] { delete_receipt(receipt_id); });
    return actions;
}

void BillingPage::add_record() { open_form(page_module_id()); }

void BillingPage::show_create_dialog() { open_form(kBillingModule); }

void BillingPage::open_form(const QString& module)
{
    if (!enforce_permission(this, module, QStringLiteral("create"))) return;
    ReceiptFormWidget* form = form_widget();
    // The form's save checks the create right again under this module, so it has to be the one
    // just checked. On the "receipts" page, show_create_dialog therefore both opens and saves
    // under "billing".
    form->create_module = module;
    form->reset_form();
    show_view(stacked_widget->indexOf(form));
}

// View 0 is the list. This switches without asking about typed input; the form's own close goes
// through close_form_asking instead.
void BillingPage::_close_form() { show_view(0); }

void BillingPage::_save_form_data()
{
    refresh_data();
    _close_form();
}

bool BillingPage::has_unsaved_edits() const
{
    // The form exists only after its first use, hence the null check first. Input left in a form
    // that is not the current view does not count as unsaved.
    return _form_widget && stacked_widget->currentWidget() == _form_widget && _form_widget->has_unsaved_input();
}

// The leading :: reaches the free function; the bare name would find this method, which takes only
// the id.
void BillingPage::download_receipt_pdf(qint64 receipt_id)
{
    ::download_receipt_pdf(this, receipts_service, receipt_id);
}

void BillingPage::preview_and_print(qint64 receipt_id) { ::preview_and_print(this, receipts_service, receipt_id); }

void BillingPage::send_whatsapp(const Receipt& receipt) { send_receipt_whatsapp(this, receipts_service, receipt); }

void BillingPage::delete_receipt(qint64 receipt_id)
{
    // The right comes before the question, so nobody is asked to confirm a deletion they may not
    // make.
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Delete Receipt?"), QStringLiteral("This cannot be undone."))) return;
    bool found = false;
    try {
        found = receipts_service.remove(receipt_id);
    } catch (const std::exception& error) {
        // A failed deletion ends here and leaves the list as it was, without a reload.
        show_error(this, QStringLiteral("Error"), QStringLiteral("Could not delete: ") + error_text(error));
        return;
    }
    // No return here: the reload below also runs for a receipt that was not found, so that its
    // stale row can leave the list.
    if (!found) {
        show_warning(this, QStringLiteral("Not Found"),
                     QStringLiteral("This receipt was not found. It may have been deleted."));
    }
    refresh_data();
}
