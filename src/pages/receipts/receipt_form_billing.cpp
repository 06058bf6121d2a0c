// The right column of the new-receipt form: the lines, the figures and the save.
#include "operations/receipts/bill_figures.h"
#include "operations/receipts/receipt_billing.h"
#include "operations/receipts/receipt_currency.h"
#include "pages/receipts/receipt_form_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/inputs.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kNameColumn = 0;
constexpr int kPriceColumn = 1;
constexpr int kQuantityColumn = 2;
constexpr int kSubtotalColumn = 3;

QString two_decimals(double amount) { return QString::number(amount, 'f', 2); }

// What a figure the user typed reads as while the totals follow the typing.
double typed_number(const QLineEdit* input)
{
    const std::optional<double> number = parse_float_text(input->text());
    return number && std::isfinite(*number) ? *number : 0;
}

// A discount as the totals follow the typing: a negative one, refused at the save, adds nothing.
double typed_discount(const QLineEdit* input) { return std::max(0.0, typed_number(input)); }

QTableWidgetItem* fixed_cell(const QString& text, Qt::Alignment alignment)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    if (alignment) cell->setTextAlignment(alignment);
    return cell;
}

double row_price(const QTableWidget* table, int row)
{
    const QTableWidgetItem* cell = table->item(row, kPriceColumn);
    return cell ? cell->data(Qt::UserRole).toDouble() : 0;
}

}  // namespace

void ReceiptFormWidget::_rebuild_items()
{
    const QSignalBlocker quiet(items_table);
    items_table->setRowCount(0);
    for (const BillableReport& report : selected_reports) {
        const qint64 report_id = report.report_id;
        for (const BillableTest& test : _report_tests.value(report_id)) {
            const double price = cents(test.price);
            const int row = items_table->rowCount();
            items_table->insertRow(row);
            QTableWidgetItem* name = fixed_cell(test.test_name.trimmed(), Qt::Alignment());
            // Each line remembers the report it bills.
            name->setData(Qt::UserRole, report_id);
            items_table->setItem(row, kNameColumn, name);
            QTableWidgetItem* unit = fixed_cell(two_decimals(price), Qt::AlignRight | Qt::AlignVCenter);
            unit->setData(Qt::UserRole, price);
            items_table->setItem(row, kPriceColumn, unit);
            auto* quantity = new QTableWidgetItem(QStringLiteral("1"));
            quantity->setTextAlignment(Qt::AlignCenter);
            items_table->setItem(row, kQuantityColumn, quantity);
            items_table->setItem(row, kSubtotalColumn,
                                 fixed_cell(two_decimals(price), Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    fit_items_table();
}

void ReceiptFormWidget::fit_items_table()
{
    // As tall as its lines, between its least and greatest height; more lines scroll inside it.
    int height = items_table->horizontalHeader()->sizeHint().height() + 2 * items_table->frameWidth();
    for (int row = 0; row < items_table->rowCount(); ++row) height += items_table->verticalHeader()->sectionSize(row);
    items_table->setFixedHeight(std::clamp(height, 150, 210));
}

void ReceiptFormWidget::_update_advance_info()
{
    QList<qint64> report_ids;
    for (const BillableReport& report : selected_reports) report_ids << report.report_id;
    _advance = receipts.advance_deduction(report_ids);
    lbl_advance->setText(QStringLiteral("- ") + currency_amount(_currency, _advance.total));
    lbl_advance_ref->setText(_advance.references.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Ref: ") + _advance.references.join(QStringLiteral(", ")));
}

void ReceiptFormWidget::_item_edited(QTableWidgetItem* item)
{
    if (!item || item->column() != kQuantityColumn) return;
    const int row = item->row();
    const std::optional<qlonglong> typed = parse_int_text(item->text());
    QTableWidgetItem* subtotal = items_table->item(row, kSubtotalColumn);
    if (!typed || !items_table->item(row, kPriceColumn) || !subtotal) return;
    const qlonglong quantity = std::max<qlonglong>(1, *typed);
    subtotal->setText(two_decimals(cents(static_cast<double>(quantity) * row_price(items_table, row))));
    recalc();
}

void ReceiptFormWidget::recalc()
{
    double subtotal = 0;
    for (int row = 0; row < items_table->rowCount(); ++row) {
        if (const QTableWidgetItem* cell = items_table->item(row, kSubtotalColumn)) subtotal += cell->text().toDouble();
    }
    const BillFigures figures = bill_figures(
        {subtotal, typed_discount(f_disc_flat), typed_discount(f_disc_pct), typed_number(f_tax), _advance.total});
    lbl_subtot->setText(two_decimals(figures.subtotal));
    const bool refused = !figures.refusal.isEmpty();
    lbl_bill_refusal->setText(figures.refusal);
    lbl_bill_refusal->setVisible(refused);
    lbl_grand->setText(refused ? QString() : two_decimals(figures.grand_total));
    const QString status = pay_status->currentText();
    const bool paid_as_typed = status != QLatin1String("Paid") && status != QLatin1String("Unpaid");
    if (!paid_as_typed) {
        const QSignalBlocker quiet(amt_paid);
        amt_paid->setText(status == QLatin1String("Paid") ? two_decimals(figures.net) : QStringLiteral("0"));
    }
    amt_paid->setEnabled(paid_as_typed);
    const double paid = paid_for_status(status, figures.net, typed_number(amt_paid));
    lbl_due->setText(refused ? QString() : two_decimals(amount_due(figures.net, paid)));
}

std::optional<ReceiptEntry> ReceiptFormWidget::receipt_to_store()
{
    const QVariant chosen = pt_combo->currentData();
    if (!chosen.canConvert<BillablePatient>()) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Please select a patient first."));
        return std::nullopt;
    }
    if (items_table->rowCount() == 0) {
        show_warning(this, QStringLiteral("Validation"), QStringLiteral("Please select at least one report."));
        return std::nullopt;
    }
    const ValidationMessage refused = run_validations({
        validate_numeric(f_disc_flat->text(), QStringLiteral("Flat discount")),
        validate_numeric(f_disc_pct->text(), QStringLiteral("Discount %")),
        validate_numeric(f_tax->text(), QStringLiteral("Tax %")),
        validate_numeric(amt_paid->text(), QStringLiteral("Amount paid")),
    });
    if (refused) {
        show_error(this, QStringLiteral("Validation Error"), *refused);
        return std::nullopt;
    }

    const BillablePatient patient = chosen.value<BillablePatient>();
    QList<ReceiptItem> items;
    for (int row = 0; row < items_table->rowCount(); ++row) {
        const QString name = items_table->item(row, kNameColumn)->text();
        const QString quantity_text = items_table->item(row, kQuantityColumn)->text();
        const std::optional<qlonglong> typed = parse_int_text(quantity_text);
        if (!typed) {
            show_error(this, QStringLiteral("Validation Error"),
                       QStringLiteral("The quantity of %1 must be a whole number.").arg(name));
            return std::nullopt;
        }
        const qlonglong quantity = std::max<qlonglong>(1, *typed);
        const double price = row_price(items_table, row);
        const double line_total = cents(static_cast<double>(quantity) * price);
        items.append({.test_id = std::nullopt,
                      .report_id = items_table->item(row, kNameColumn)->data(Qt::UserRole).toLongLong(),
                      .test_name = name,
                      .unit_price = price,
                      .quantity = quantity,
                      .subtotal = line_total});
    }

    const auto number = [](const QLineEdit* input) { return parse_float_text(input->text()).value_or(0); };
    return ReceiptEntry{
        .patient_id = patient.id,
        .patient_name = patient.full_name(),
        .items = items,
        .flat_discount = number(f_disc_flat),
        .discount_percent = number(f_disc_pct),
        .tax_percent = number(f_tax),
        .payment_status = pay_status->currentText(),
        .payment_mode = pay_mode->currentText(),
        .typed_paid = number(amt_paid),
    };
}

void ReceiptFormWidget::show_saved_figures(const ReceiptSave& saved)
{
    if (cents(saved.advance.total) == cents(_advance.total)) return;
    show_info(this, QStringLiteral("Receipt Saved"),
              QStringLiteral("An advance was recorded for these reports after they were chosen, and the receipt "
                             "deducts it.\nAdvance: %1\nTotal: %2\nPaid: %3\nDue: %4")
                  .arg(currency_amount(_currency, saved.advance.total), currency_amount(_currency, saved.figures.net),
                       currency_amount(_currency, saved.paid), currency_amount(_currency, saved.due)),
              0);
}

void ReceiptFormWidget::save()
{
    // The form was opened under this right; the save asks again where it writes.
    if (!enforce_permission(this, create_module, QStringLiteral("create"))) return;
    const std::optional<ReceiptEntry> entry = receipt_to_store();
    if (!entry) return;
    ReceiptSave saved;
    try {
        saved = receipts.save(*entry);
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("DB Error"), QStringLiteral("Failed to save receipt: ") + error_text(error));
        return;
    }
    if (!saved.refusal.isEmpty()) {
        show_error(this, QStringLiteral("Validation Error"), saved.refusal);
        return;
    }
    show_saved_figures(saved);
    on_save_callback();
}
