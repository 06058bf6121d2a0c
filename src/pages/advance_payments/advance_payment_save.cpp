/*
 * Turns the typed values into a stored advance in a fixed order: the right, the entry check, then
 * the write. The first step that refuses shows its own message and ends the save with false.
 */
#include "pages/advance_payments/advance_payment_save.h"

#include "core/errors.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/toast.h"

#include <exception>
#include <optional>

bool save_typed_advance(QWidget* parent, AdvancesService& advances, const TypedAdvance& typed)
{
    if (!enforce_permission(parent, QStringLiteral("advance_payments"), QStringLiteral("create"))) return false;
    // Has to precede the conversions below, which do not fail by themselves: a null patient would
    // become id 0 and a null report a default AdvanceReport.
    if (const std::optional<AdvanceRefusal> refusal =
            check_advance_entry(typed.patient, typed.report, typed.amount_text)) {
        show_warning(parent, refusal->title, refusal->message);
        return false;
    }
    // The date is passed as text, 5 March 2026 as "2026-03-05", and notes of spaces only become
    // empty.
    const AdvanceEntry entry{
        .patient_id = typed.patient.toLongLong(),
        .report_id = typed.report.value<AdvanceReport>().report_id,
        .amount = advance_amount(typed.amount_text),
        .payment_mode = typed.payment_mode,
        .payment_date = typed.payment_date.toString(QStringLiteral("yyyy-MM-dd")),
        .notes = typed.notes.trimmed(),
    };
    try {
        if (advances.record(entry) == AdvanceSave::Duplicate) {
            const AdvanceRefusal refusal = duplicate_at_save();
            show_warning(parent, refusal.title, refusal.message);
            return false;
        }
    } catch (const DataError& error) {
        // Handlers are tried in order, so the specific one stands before the general one.
        show_error(parent, QStringLiteral("Validation Error"), error.message());
        return false;
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"), QStringLiteral("Failed to save: ") + error_text(error));
        return false;
    }
    show_toast(QStringLiteral("Advance payment saved!"), QStringLiteral("success"));
    return true;
}
