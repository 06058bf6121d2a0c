#pragma once

#include "pages/advance_payments/advance_payment_fields.h"

#include <QDate>
#include <QDialog>

#include <functional>

class EnterNavigation;

// "Register Advance Payment": records one advance against one of a patient's reports without
// leaving the page the user is on. The opener runs it with exec(); it stores the advance itself
// and ends accepted once the advance is stored, rejected by "✕", "Cancel", Escape or the frame.
// Saving needs the create right of advance_payments, found through the dialog's parents. Enter
// and Shift+Enter move through patient, report, amount, mode and date; Enter on the date saves.
class AdvancePaymentDialog : public QDialog, public AdvancePaymentFields {
    Q_OBJECT

public:
    // Every read and the one write go through `advances`; `today` gives the date it opens with.
    explicit AdvancePaymentDialog(AdvancesService& advances, QWidget* parent = nullptr,
                                  std::function<QDate()> today = &QDate::currentDate);

    // Checks, stores and accepts; a refusal or failure keeps the dialog open as it was.
    void _save();

    const EnterNavigation& navigation() const { return *_navigation; }

private:
    void _build_ui(const QDate& today);

    EnterNavigation* _navigation = nullptr;
};
