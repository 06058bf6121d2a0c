#pragma once

#include "operations/receipts/receipt.h"
#include "operations/receipts/receipt_list_load.h"
#include "operations/receipts/receipts_service.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/list_table_model.h"

#include <QList>
#include <QString>

class ListTable;
class ModernCard;
class ReceiptFormWidget;

// The receipts issued, newest first, with their PDF, print preview, WhatsApp message and
// deletion, and the new-receipt form (stack view 1). The main window keeps two of them, for its
// pages "billing" and "receipts", each under its own module: its "New" and its deletions follow
// that module's rights, while opening the form from elsewhere (Ctrl+B, the dashboard) follows
// the create right of billing, whose form it is.
class BillingPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    BillingPage(ReceiptsService& service, const QString& module_id, QWidget* parent = nullptr);

    // The empty new-receipt form, under billing's create right.
    void show_create_dialog();
    void start_new_record() override { show_create_dialog(); }
    void _close_form() override;
    // After the form stored a receipt: the list is reloaded and shown.
    void _save_form_data();
    bool has_unsaved_edits() const override;

    void download_receipt_pdf(qint64 receipt_id);
    void preview_and_print(qint64 receipt_id);
    void send_whatsapp(const Receipt& receipt);
    void delete_receipt(qint64 receipt_id);

    void _populate_table(const QList<Receipt>& receipts, const QString& currency);

    static constexpr int DATE_COLUMN = 1;
    static constexpr int AMOUNT_COLUMN = 3;
    static constexpr int STATUS_COLUMN = 4;

    ModernCard* card;
    ListTable* table;
    // The receipt form, built at its first use and then kept in the page's stack: it lists every
    // patient with a report.
    ReceiptFormWidget* form_widget();

protected:
    LoadJob list_read(const QString& search) const override;
    void fill_table(const QVariant& result) override;
    bool has_row_cut() const override { return true; }
    QString search_placeholder() const override { return QStringLiteral("Search receipts..."); }
    // The stamps are shown in local time, not as a filterable date.
    int date_column() const override { return -1; }
    void add_record() override;

private:
    // The list's columns over its rows, the amounts in the currency of the last load.
    QList<ListColumn<Receipt>> columns() const;
    RowActions row_actions(const Receipt& receipt, const RowRights& rights);
    void open_form(const QString& module);
    ReceiptsService& receipts_service;
    QString _currency;
    RowListModel<Receipt>* _rows;
    ReceiptFormWidget* _form_widget = nullptr;
};
