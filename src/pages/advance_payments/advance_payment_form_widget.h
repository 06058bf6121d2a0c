#pragma once

#include "pages/advance_payments/advance_payment_fields.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QDate>
#include <QWidget>

#include <functional>

class FlatCard;
class PrimaryButton;
class QLabel;
class QPushButton;
class QTimer;

// "New Advance Payment": finds a patient by part of a name, phone or e-mail, takes one of that
// patient's reports, the amount, mode, date and notes, and stores one advance for the report
// itself. The page resets it before each new payment; a failed save keeps every field.
class AdvancePaymentFormWidget : public QWidget, public FormNavigationMixin, public AdvancePaymentFields {
    Q_OBJECT

public:
    static constexpr int SEARCH_PAUSE_MS = 300;
    static constexpr int SEARCH_LIMIT = 50;

    AdvancePaymentFormWidget(AdvancesService& advances, std::function<void()> on_save, std::function<void()> on_cancel,
                             QWidget* parent = nullptr, std::function<QDate()> today = &QDate::currentDate);

    // Empty amount and notes, today's date and the first payment mode.
    void reset_entries();
    void _on_pt_search_text_changed(const QString& text);
    // Refills the patients the typed text finds, keeping the text and its cursor.
    void _do_pt_search();
    // Under the create right; calls on_save once the advance is stored.
    void _save();
    // A patient chosen, or an amount or notes typed.
    bool has_input() const;

    FlatCard* card;
    QLabel* header_label;
    QPushButton* btn_cancel;
    PrimaryButton* btn_save;
    QTimer* _pt_search_timer;

protected:
    void _on_nav_end() override { _save(); }

private:
    void _build_form();
    // Opens the suggestion list for `prefix` once the current edit has been handled.
    void show_suggestions(const QString& prefix);

    std::function<void()> on_save_callback;
    std::function<void()> on_cancel_callback;
    std::function<QDate()> _today;
};
