/*
 * Lists the stored advances and switches to the entry form and back within one stacked widget. A
 * background read ends in fill_table, which gives the rows to the model together with their delete
 * buttons and lets ListPage show and filter them. Saving and deleting both ask for a new read
 * instead of changing the rows in place. The form is created at its first opening and then reused,
 * so it is refilled and reset each time before it is shown.
 */
#include "pages/advance_payments/advance_payments_page.h"

#include "core/errors.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/advance_payments/advance_payment_form_widget.h"
#include "ui/message_box.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions.h"

#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

namespace {

// ListPage adds the table view to the stack first, as index 0, so the form added later gets index
// 1.
constexpr int kFormView = 1;

bool is_select_all(QEvent* event)
{
    // The type is tested before the cast, because only key events such as ShortcutOverride may be
    // read as a QKeyEvent.
    if (event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->matches(QKeySequence::SelectAll);
}

}  // namespace

// Numbers, phones, amounts, modes, dates and the button keep the room their cells and headers
// need; the patient and the tests share the rest. Every cell takes its column's alignment.
QList<ListColumn<AdvanceListRow>> AdvancePaymentsPage::columns()
{
    using Row = AdvanceListRow;
    // Gives the seven text columns the same last two arguments; Actions is built without it, as it
    // has no text to supply.
    const auto column = [](ColumnDef def, ListColumn<Row>::Text text) {
        return ListColumn<Row>(std::move(def), std::move(text), {}, true);
    };
    // The order is relied on elsewhere: PATIENT_COLUMN (1) and PHONE_COLUMN (2) are positions in
    // this list and decide which columns the search looks at.
    return {
        column({QStringLiteral("ID"), 0, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH, QStringLiteral("999999")},
               [](const Row& row) { return QString::number(row.id); }),
        column({QStringLiteral("Patient"), 140, QStringLiteral("left"), QStringLiteral("stretch")},
               [](const Row& row) { return row.patient; }),
        column({QStringLiteral("Phone"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
                QStringLiteral("+91 98765 43210")},
               [](const Row& row) { return row.phone; }),
        column({QStringLiteral("Tests"), 120, QStringLiteral("left"), QStringLiteral("stretch")},
               [](const Row& row) { return row.tests; }),
        column({QStringLiteral("Amount"), 0, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH,
                QStringLiteral("₹99999999.99")},
               [](const Row& row) { return row.amount; }),
        column({QStringLiteral("Payment Mode"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH,
                QStringLiteral("Bank Transfer")},
               [](const Row& row) { return row.payment_mode; }),
        column(
            {QStringLiteral("Date"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH, QStringLiteral("2026-12-28")},
            [](const Row& row) { return row.payment_date; }),
        {{QStringLiteral("Actions"), 80, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH}},
    };
}

AdvancePaymentsPage::AdvancePaymentsPage(AdvancesService& advances, QWidget* parent, std::function<QDate()> today)
    : ListPage(advances, QStringLiteral("advance_payments"), QStringLiteral("AdvancePayments"), parent),
      _advances(advances), _rows(new RowListModel<AdvanceListRow>(columns())), _today(std::move(today))
{
    const ListCard list_card = add_list_card();
    card = list_card.card;
    table = new ListTable(_rows, card);
    table->setFrameShape(QFrame::NoFrame);
    table->installEventFilter(this);
    list_card.column->addWidget(table);
    // Must precede the first load, since showing and filtering the rows reach the table through
    // the pointer stored here.
    set_table(table);
    // The read runs while the window builds and shows the page.
    refresh_data();
}

// The search text does not change this read; typing filters the rows already loaded.
LoadJob AdvancePaymentsPage::list_read(const QString&) const { return _advances.list_read(); }

// A quick first fill, dropped if the whole list arrives before it.
LoadJob AdvancePaymentsPage::first_rows_read() const { return _advances.list_read(FIRST_ROWS); }

void AdvancePaymentsPage::fill_table(const QVariant& result)
{
    // Read once per fill and copied into the row lambda, so a changed right shows on the buttons
    // at the next fill.
    const RowRights rights = read_row_rights();
    _rows->set_rows(result.value<AdvanceListLoad>().rows, [this, rights](const AdvanceListRow& row) {
        RowActions actions;
        // The id is copied because the button outlives the row reference passed to this lambda.
        if (rights.remove) actions.add_delete_button([this, payment_id = row.id] { _delete(payment_id); });
        return actions;
    });
    // Counts the model's rows and adds them to the view in steps, so it has to follow set_rows.
    show_rows();
}

void AdvancePaymentsPage::show_create_dialog()
{
    if (!enforce(QStringLiteral("create"))) return;
    // Built when first opened: the page opens on its list, and the form reads the patients.
    if (!form_widget) {
        form_widget = new AdvancePaymentFormWidget(
            _advances, [this] { _save_form_data(); }, [this] { close_form_asking(); }, nullptr, _today);
        // The form is made without a parent; the stack takes ownership of it here.
        stacked_widget->addWidget(form_widget);
    }
    // Brings in patients registered since the last opening and clears the old patient and reports,
    // which reset_entries does not touch.
    form_widget->_load_patients();
    form_widget->reset_entries();
    show_view(kFormView);
}

// Closes without asking and leaves the entries in the form; the Cancel button goes through
// close_form_asking, which asks first.
void AdvancePaymentsPage::_close_form() { show_view(0); }

void AdvancePaymentsPage::_save_form_data()
{
    // Asked for before the form closes: returning to the list checks whether its rows are current,
    // and finding this read already requested it does not start a second one.
    refresh_data();
    _close_form();
}

bool AdvancePaymentsPage::has_unsaved_edits() const
{
    // The view is tested too because a closed form keeps its entries: an amount of 500 left after
    // a cancel is no unsaved edit once the list is showing.
    return form_widget && stacked_widget->currentWidget() == form_widget && form_widget->has_input();
}

void AdvancePaymentsPage::_delete(qint64 payment_id)
{
    // Checked again at the click, as the right may have changed since the button was made.
    if (!enforce(QStringLiteral("delete"))) return;
    if (!show_question(this, QStringLiteral("Confirm"), QStringLiteral("Delete this advance payment?"))) return;
    bool found = false;
    try {
        found = _advances.remove(payment_id);
    } catch (const DataError& error) {
        show_warning(this, QStringLiteral("Cannot Delete"), error.message());
        return;
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"), QStringLiteral("Failed to delete: ") + error_text(error));
        return;
    }
    // Runs whether or not the advance was found, since a missing one means the list on screen was
    // out of date. After an exception the list is left as it is.
    refresh_data();
    if (!found) {
        show_warning(this, QStringLiteral("Not Found"),
                     QStringLiteral("This advance payment was not found. It may have been deleted."));
        return;
    }
    show_toast(QStringLiteral("Advance payment deleted successfully."), QStringLiteral("success"));
}

bool AdvancePaymentsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The table keeps its own select-all: the window's Ctrl+A would open a new advance instead.
    if (watched == table && is_select_all(event)) {
        // Accepting a ShortcutOverride tells Qt that the widget wants the key itself, so it
        // arrives as an ordinary key press instead of triggering the shortcut.
        event->accept();
        return true;
    }
    return ListPage::eventFilter(watched, event);
}
