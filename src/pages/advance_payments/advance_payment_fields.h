#pragma once

#include "operations/advance_payments/advance_texts.h"
#include "pages/advance_payments/advance_payment_save.h"

#include <QString>

class AdvancesService;
class IconComboBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QTextEdit;

// How one screen lays the advance fields out; the texts and sizes each screen has always had.
struct AdvanceFieldsLook {
    QString amount_label;
    // The application sheet's looks of the fields and of their labels.
    QString field_look;
    QString label_look;
    int horizontal_spacing = 0;
    int vertical_spacing = 0;
    int notes_max_height = 0;
    // The notes take a row of their own across both columns, else the cell beside the date.
    bool notes_across = false;
    // Every field is 38 px high at least, as wide as its cell and no taller than it needs, and a
    // short field stays under its label beside a taller one.
    bool even_fields = false;
    // The date box shows a calendar icon in place of the style's arrow.
    bool date_icon = false;
    int label_spacing = -1;
    PaidMark paid_mark = PaidMark::Long;
};

// The advance payment's six fields, one form for the advance payments page and the dashboard's
// quick dialog (both derive from it): the patient chooser lists the chosen patient's reports, and
// the typed advance is what both save.
class AdvancePaymentFields {
public:
    explicit AdvancePaymentFields(AdvancesService& advances_service) : advances(advances_service) {}

    // Makes the six fields under their labels, for the screen to place.
    QGridLayout* build_fields(const AdvanceFieldsLook& look, const QDate& today);
    // Refills the patients (the 500 most recently registered) and empties the reports; a failing
    // read is logged and leaves the list as it was.
    void _load_patients();
    TypedAdvance typed_advance() const;

    AdvancesService& advances;
    IconComboBox* pt_combo;
    IconComboBox* report_combo;
    QLineEdit* amount_input;
    IconComboBox* mode_combo;
    QDateEdit* date_edit;
    QTextEdit* notes_input;
};
