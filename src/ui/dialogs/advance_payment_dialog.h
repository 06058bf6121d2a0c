#pragma once

#include <QDate>
#include <QDialog>

#include <functional>

class Db;
class EnterNavigation;
class IconComboBox;
class QDateEdit;
class QLineEdit;
class QTextEdit;

// "Register Advance Payment": records one advance against one of a patient's reports without
// leaving the page the user is on. The opener runs it with exec(); it stores the advance itself
// and ends accepted once the advance is stored, rejected by "✕", "Cancel", Escape or the frame.
// Saving needs the create right of advance_payments, found through the dialog's parents. Enter
// and Shift+Enter move through patient, report, amount, mode and date; Enter on the date saves.
class AdvancePaymentDialog : public QDialog {
    Q_OBJECT

public:
    // Every read and the one write go through `db_conn`; `today` gives the date it opens with.
    explicit AdvancePaymentDialog(Db& db_conn, QWidget* parent = nullptr,
                                  std::function<QDate()> today = &QDate::currentDate);

    // Refills the patients (the 500 most recently registered) and empties the reports.
    void _load_patients();
    // Lists the reports of the patient entry `idx`; the placeholder leaves the list empty.
    void _on_patient_selected(int idx);
    // Checks, stores and accepts; a refusal or failure keeps the dialog open as it was.
    void _save();

    const EnterNavigation& navigation() const { return *_navigation; }

    Db& db_conn;
    IconComboBox* pt_combo;
    IconComboBox* report_combo;
    QLineEdit* amount_input;
    IconComboBox* mode_combo;
    QDateEdit* date_edit;
    QTextEdit* notes_input;

private:
    void _build_ui(const QDate& today);

    EnterNavigation* _navigation = nullptr;
};
