#pragma once

#include "operations/receipts/billable.h"
#include "operations/receipts/receipt_billing.h"
#include "operations/receipts/receipts_service.h"
#include "ui/widgets/form_navigation/form_navigation_mixin.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class IconComboBox;
class ModernInput;
class BillingLinesModel;
class PrimaryButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;
class QTimer;
class QVBoxLayout;
class ReportCardWidget;
class SecondaryButton;

// The new-receipt form: the user finds a patient, ticks reports that have no receipt yet and
// gets one line per test of each at its catalogue price; flat and percentage discounts, a tax
// percentage and the advances of those reports give the totals; "Generate" (or Enter on the last
// field) stores the receipt with its lines in one write. Left column: the patient and the report
// cards; right column: the lines, the payment and the totals.
class ReceiptFormWidget : public QWidget, public FormNavigationMixin {
    Q_OBJECT

public:
    // `on_save` runs after a receipt was stored, `on_cancel` for the Cancel button.
    ReceiptFormWidget(ReceiptsService& receipts, std::function<void()> on_save, std::function<void()> on_cancel,
                      QWidget* parent = nullptr);

    // The most patients the patient box lists at a time: the laboratory's whole list is found
    // by typing.
    static constexpr int PATIENT_CHOICES = 50;
    // The height the lines table keeps, whatever the window: more lines scroll inside it.
    static constexpr int LINES_MIN_HEIGHT = 150;
    static constexpr int LINES_MAX_HEIGHT = 210;

    // A fresh receipt: the patient list reloaded with no patient chosen, no cards, lines or
    // advance, the discounts and tax at "0", "Cash" and "Paid", both columns scrolled to their
    // top, no field kept for the focus.
    void reset_form();
    // Refills the patient box with the patients of the latest reports, none chosen; a database
    // error is shown and leaves the box empty but for its blank entry.
    void load_patients();
    // Builds the cards of the patient of entry `idx` (none for the blank entry) and empties the
    // lines, the selection and the advance.
    void on_patient_selected(int idx);
    // Ticks every enabled card, or unticks them all when all are ticked.
    void _toggle_all();
    // The ticked cards become the lines, the advance and the totals.
    void _on_selection_changed();
    void _rebuild_items();
    void _update_advance_info();
    // The totals from the lines and the typed figures; text that is no number counts as 0. What
    // Generate would refuse shows in its words in place of the figures it makes unknown.
    void recalc();
    // Checks the form, stores the receipt and hands over to on_save; a refusal or failure is
    // shown and stores nothing.
    void save();
    // Whether the form holds lines, or a figure or payment choice other than a fresh receipt's.
    // A patient picked without a report ticked is found again by typing.
    bool has_unsaved_input() const;

    // "Mr Test Patient  [✔ 1/3 Receipted]  |  Reports: 3  |  Last: 2025-01-31".
    static QString patient_entry_text(const BillablePatient& patient);

    ReceiptsService& receipts;
    // The module whose create right a save needs; the page sets it when it opens the form.
    QString create_module = QStringLiteral("billing");

    IconComboBox* pt_combo;
    SecondaryButton* btn_sel_all;
    QScrollArea* reports_scroll;
    QWidget* reports_container;
    QVBoxLayout* reports_layout;
    QTableView* items_table;
    BillingLinesModel* billing_lines;
    IconComboBox* pay_mode;
    IconComboBox* pay_status;
    ModernInput* amt_paid;
    ModernInput* f_disc_flat;
    ModernInput* f_disc_pct;
    ModernInput* f_tax;
    QLabel* lbl_subtot;
    QLabel* lbl_grand;
    // Why the figures typed cannot be billed, in place of the grand total and due; hidden otherwise.
    QLabel* lbl_bill_refusal;
    QLabel* lbl_advance;
    QLabel* lbl_advance_ref;
    QLabel* lbl_due;
    QPushButton* btn_cancel;
    PrimaryButton* btn_generate;

    QList<ReportCardWidget*> _report_cards;
    // The report_data of the ticked cards, in card order.
    QList<BillableReport> selected_reports;
    AdvanceDeduction _advance;

protected:
    void _on_nav_end() override { save(); }

private:
    void setup_ui();
    QWidget* build_left_column();
    QWidget* build_right_column();
    void _on_pt_search_text_changed(const QString& text);
    // Asks the database for the patients whose name, phone or id holds the typed text, once the
    // typing pauses, and lists them.
    void _do_pt_search();
    // The billable patients for `search` (the latest ones for none), at most PATIENT_CHOICES; a
    // database error is shown and gives none.
    QList<BillablePatient> billable_patients(const QString& search);
    // Puts `rows` in the patient box after the blank entry, with a completer over their texts.
    void fill_patient_box(const QList<BillablePatient>& rows);
    void fit_items_table();
    // A refusal that shows while a figure is typed is scrolled into view beside it.
    void show_refusal_beside_typing();
    void clear_cards();
    void show_cards(const BillablePatient& patient);
    // The first typed figure Generate refuses (no number, negative, too large), by its field;
    // `while_typing`, a figure on its way to a number ("-", "1.") is passed over.
    ValidationMessage typed_figures_failure(bool while_typing) const;
    // The receipt and its lines as the form holds them, or nothing after a refusal was shown.
    std::optional<ReceiptEntry> receipt_to_store();
    // Tells the user the figures a save stored when an advance recorded meanwhile changed them.
    void show_saved_figures(const ReceiptSave& saved);
    // What the user typed or chose for the bill besides its lines: the four figures and the two
    // payment choices.
    struct TypedInput {
        QStringList figures;
        int pay_mode = -1;
        int pay_status = -1;
        bool operator==(const TypedInput&) const = default;
    };
    TypedInput typed_input() const;

    QTimer* _pt_search_timer;
    // The right column's scroll area: the lines, the payment and the totals.
    QScrollArea* _column = nullptr;
    // The tests each of the current patient's reports bills, by report id.
    QHash<qint64, QList<BillableTest>> _report_tests;
    QString _currency = QStringLiteral("Rs");
    // As reset_form left the form.
    TypedInput _fresh_input;
    std::function<void()> on_save_callback;
    std::function<void()> on_cancel_callback;
};
