// The right column of the new-receipt form: the lines, the figures and the save.
#include "operations/receipts/bill_figures.h"
#include "operations/receipts/receipt_billing.h"
#include "operations/receipts/receipt_currency.h"
#include "operations/receipts/receipts_service.h"
#include "pages/receipts/billing_lines_model.h"
#include "pages/receipts/receipt_form_widget.h"
#include "ui/icon_combo_box.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/widgets/form_navigation/number_text.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/wrapped_rows.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace {

QString two_decimals(double amount) { return QString::number(amount, 'f', 2); }

// A figure the user typed as a number, while the totals follow the typing; none while it is not one.
std::optional<double> typed_figure(const QLineEdit* input)
{
    const std::optional<double> number = parse_float_text(input->text());
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// What a figure the user typed counts for while the totals follow the typing.
double typed_number(const QLineEdit* input) { return typed_figure(input).value_or(0); }

// Text that is no number yet but becomes one as the typing goes on: "-", ".", "1e".
bool number_under_way(const QLineEdit* input)
{
    return parse_float_text(input->text().trimmed() + QLatin1Char('0')).has_value();
}

}  // namespace

void ReceiptFormWidget::_rebuild_items()
{
    QList<BillingLine> lines;
    for (const BillableReport& report : selected_reports) {
        for (const BillableTest& test : _report_tests.value(report.report_id)) {
            const double price = cents(test.price);
            lines.append({.report_id = report.report_id,
                          .test_name = test.test_name.trimmed(),
                          .unit_price = price,
                          .quantity_text = QStringLiteral("1"),
                          .subtotal = price});
        }
    }
    billing_lines->set_lines(lines);
    fit_items_table();
}

void ReceiptFormWidget::fit_items_table()
{
    // Each line as tall as its test name wrapped in the room its column is left, the cells taking
    // less padding where a word of a name would be cut, and the table as tall as its lines
    // within its least and greatest height; more lines scroll inside it.
    pad_for_whole_words(items_table, BillingLinesModel::NAME);
    fit_rows_to_wrapped_column(items_table, BillingLinesModel::NAME,
                               items_table->verticalHeader()->defaultSectionSize());
    int height = items_table->horizontalHeader()->sizeHint().height() + 2 * items_table->frameWidth();
    for (int row = 0; row < billing_lines->rowCount(); ++row) height += items_table->verticalHeader()->sectionSize(row);
    items_table->setFixedHeight(std::clamp(height, LINES_MIN_HEIGHT, LINES_MAX_HEIGHT));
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

void ReceiptFormWidget::recalc()
{
    double subtotal = 0;
    for (const BillingLine& line : billing_lines->lines()) subtotal += line.subtotal;
    const BillFigures figures = bill_figures(
        {subtotal, typed_number(f_disc_flat), typed_number(f_disc_pct), typed_number(f_tax), _advance.total});
    lbl_subtot->setText(two_decimals(figures.subtotal));
    lbl_grand->setText(figures.refusal.isEmpty() ? two_decimals(figures.grand_total) : QString());
    const QString status = pay_status->currentText();
    const bool paid_as_typed = status != QLatin1String("Paid") && status != QLatin1String("Unpaid");
    if (!paid_as_typed) {
        const QSignalBlocker quiet(amt_paid);
        amt_paid->setText(status == QLatin1String("Paid") ? two_decimals(figures.net) : QStringLiteral("0"));
    }
    amt_paid->setEnabled(paid_as_typed);
    const double paid = cents(paid_for_status(status, figures.net, typed_number(amt_paid)));
    // What Generate would refuse, in its words and its order: the typed figures, the bill, the payment.
    const QString refusal = typed_figures_failure(true).value_or(
        figures.refusal.isEmpty() ? overpayment_refusal(paid, figures.net) : figures.refusal);
    const bool refused = !refusal.isEmpty();
    lbl_bill_refusal->setText(refusal);
    const bool newly_refused = refused && lbl_bill_refusal->isHidden();
    lbl_bill_refusal->setVisible(refused);
    if (newly_refused) show_refusal_beside_typing();
    lbl_due->setText(refused ? QString() : two_decimals(amount_due(figures.net, paid)));
}

ValidationMessage ReceiptFormWidget::typed_figures_failure(bool while_typing) const
{
    const std::pair<const QLineEdit*, QString> figures[] = {
        {f_disc_flat, QStringLiteral("Flat discount")},
        {f_disc_pct, QStringLiteral("Discount %")},
        {f_tax, QStringLiteral("Tax %")},
        {amt_paid, QStringLiteral("Amount paid")},
    };
    QList<ValidationMessage> failures;
    for (const auto& [input, name] : figures) {
        // While typing, a figure on its way to a number counts as nothing yet.
        if (while_typing && !typed_figure(input) && number_under_way(input)) continue;
        failures << validate_numeric(input->text(), name);
    }
    return run_validations(failures);
}

void ReceiptFormWidget::show_refusal_beside_typing()
{
    // Once the column has made room for it; the figure being typed stays in view as well.
    QTimer::singleShot(0, this, [this] {
        if (lbl_bill_refusal->isHidden()) return;
        _column->ensureWidgetVisible(lbl_bill_refusal, 0, 8);
        if (QWidget* typing = focusWidget(); typing && _column->widget()->isAncestorOf(typing))
            _column->ensureWidgetVisible(typing, 0, 8);
    });
}

std::optional<ReceiptEntry> ReceiptFormWidget::receipt_to_store()
{
    const QVariant chosen = pt_combo->currentData();
    const std::optional<qint64> chosen_id =
        chosen.canConvert<BillablePatient>() ? std::optional<qint64>(chosen.value<BillablePatient>().id) : std::nullopt;
    if (const ValidationMessage refused = ReceiptsService::party_failure(chosen_id, billing_lines->rowCount())) {
        show_warning(this, QStringLiteral("Validation"), *refused);
        return std::nullopt;
    }
    if (const ValidationMessage refused = typed_figures_failure(false)) {
        show_error(this, QStringLiteral("Validation Error"), *refused);
        return std::nullopt;
    }

    const BillablePatient patient = chosen.value<BillablePatient>();
    QList<ReceiptItem> items;
    for (const BillingLine& line : billing_lines->lines()) {
        const std::optional<qlonglong> typed = parse_int_text(line.quantity_text);
        if (!typed) {
            show_error(this, QStringLiteral("Validation Error"),
                       QStringLiteral("The quantity of %1 must be a whole number.").arg(line.test_name));
            return std::nullopt;
        }
        const qlonglong quantity = std::max<qlonglong>(1, *typed);
        items.append({.test_id = std::nullopt,
                      .report_id = line.report_id,
                      .test_name = line.test_name,
                      .unit_price = line.unit_price,
                      .quantity = quantity,
                      .subtotal = cents(static_cast<double>(quantity) * line.unit_price)});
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
