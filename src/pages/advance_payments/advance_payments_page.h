#pragma once

#include "operations/advance_payments/advance_list_load.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/base/list_page.h"
#include "pages/page_hooks.h"
#include "ui/widgets/list_table_model.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class AdvancePaymentFormWidget;
class ListTable;
class ModernCard;

// The advances taken against reports before billing, newest first: searched by patient name or
// phone, deleted after asking, and recorded through the form (stack view 1). Ctrl+A in the
// table selects its rows; elsewhere on the page the window's Ctrl+A opens a new advance.
class AdvancePaymentsPage : public ListPage, public NewRecordPage {
    Q_OBJECT

public:
    explicit AdvancePaymentsPage(AdvancesService& advances, QWidget* parent = nullptr,
                                 std::function<QDate()> today = &QDate::currentDate);

    // The form reset for a new advance, under the create right.
    void show_create_dialog();
    void start_new_record() override { show_create_dialog(); }
    void _close_form();
    // After the form stored an advance: the list is reloaded and shown.
    void _save_form_data();
    void _delete(qint64 payment_id);
    // The form is showing with a patient chosen, an amount or notes typed.
    bool has_unsaved_edits() const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    static constexpr int PATIENT_COLUMN = 1;
    static constexpr int PHONE_COLUMN = 2;
    // The newest advances shown while the whole list is read: more than the tallest window holds.
    static constexpr int FIRST_ROWS = 100;

    ModernCard* card;
    ListTable* table;
    // Null until the form is first opened.
    AdvancePaymentFormWidget* form_widget = nullptr;

protected:
    LoadJob list_read(const QString& search) const override;
    LoadJob first_rows_read() const override;
    void fill_table(const QVariant& result) override;
    bool is_searched_column(int col) const override { return col == PATIENT_COLUMN || col == PHONE_COLUMN; }
    QString search_placeholder() const override { return QStringLiteral("Search payments..."); }
    // The dates are shown, not filtered.
    int date_column() const override { return -1; }
    void add_record() override { show_create_dialog(); }

private:
    // The list's columns over its rows.
    static QList<ListColumn<AdvanceListRow>> columns();

    AdvancesService& _advances;
    RowListModel<AdvanceListRow>* _rows;
    std::function<QDate()> _today;
};
