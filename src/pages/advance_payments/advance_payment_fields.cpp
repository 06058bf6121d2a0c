/*
 * Builds the input fields of an advance payment, loads the patients and reads back what was
 * entered, leaving the outer frame to the form that uses it. build_fields must run first, because
 * the other two methods use the widgets it creates. From then on a change of patient refills the
 * report chooser by itself. Nothing is validated here: the typed values go on as they are.
 */
#include "pages/advance_payments/advance_payment_fields.h"

#include "core/logging.h"
#include "operations/advance_payments/advance_payments_service.h"
#include "pages/advance_payments/advance_choices.h"
#include "pages/forms/searchable_combo.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/icon_date_edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>

namespace {

// typed_advance passes the shown text on as the payment mode, so rewording an entry changes the
// value of new advances. The first entry is the one a fresh form starts with.
const QStringList kPaymentModes = {QStringLiteral("Cash"),          QStringLiteral("UPI"),    QStringLiteral("Card"),
                                   QStringLiteral("Bank Transfer"), QStringLiteral("Cheque"), QStringLiteral("Other")};

constexpr int kEvenFieldHeight = 38;

}  // namespace

QGridLayout* AdvancePaymentFields::build_fields(const AdvanceFieldsLook& look, const QDate& today)
{
    pt_combo = new IconComboBox;
    pt_combo->setEditable(true);
    // Otherwise Enter in the edit line would add the typed text as a new entry, one without a
    // patient id.
    pt_combo->setInsertPolicy(QComboBox::NoInsert);
    // The list opens in a window of its own, so that window is handed over and not the view inside
    // it.
    pass_closing_press_on(pt_combo->view()->window(), pt_combo);
    report_combo = new IconComboBox;
    // Their hints follow no entry's length, so a long patient list cannot squeeze the other fields.
    // A report of many tests is wider than any dialog: the lists stay within their boxes.
    for (IconComboBox* chooser : {pt_combo, report_combo}) {
        chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        chooser->setMinimumContentsLength(24);
        chooser->keep_list_within_box();
    }
    // The mark is copied because `look` is only a reference and may be gone when a patient is
    // picked. With report_combo as context, the connection ends when that chooser is destroyed.
    QObject::connect(pt_combo, &QComboBox::currentIndexChanged, report_combo,
                     [this, mark = look.paid_mark](int patient_index) {
                         show_patient_reports(report_combo, pt_combo, patient_index, advances, mark);
                     });
    amount_input = new QLineEdit;
    amount_input->setPlaceholderText(QStringLiteral("0.00"));
    mode_combo = new IconComboBox;
    mode_combo->addItems(kPaymentModes);
    date_edit = look.date_icon ? new IconDateEdit : new QDateEdit;
    date_edit->setDate(today);
    date_edit->setCalendarPopup(true);
    notes_input = new QTextEdit;
    notes_input->setMaximumHeight(look.notes_max_height);
    notes_input->setPlaceholderText(QStringLiteral("Optional notes\u2026"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(look.horizontal_spacing);
    grid->setVerticalSpacing(look.vertical_spacing);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The date box's own sheet would override the screen's look.
    date_edit->setStyleSheet(QString());
    const auto place = [&look, grid, this](const QString& label_text, QWidget* field, int row, int column, int span) {
        // Set before the field is first shown: a style sheet that selects on a property does not
        // notice a later change until the style is applied again.
        field->setProperty("look", look.field_look);
        if (look.even_fields) {
            field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // The notes are bounded by their maximum height instead, which this minimum could
            // otherwise override.
            if (field != notes_input) field->setMinimumHeight(kEvenFieldHeight);
        }
        auto* box = new QVBoxLayout;
        // A negative value leaves the style's own spacing in place.
        if (look.label_spacing >= 0) box->setSpacing(look.label_spacing);
        auto* label = new QLabel(label_text);
        label->setProperty("look", look.label_look);
        box->addWidget(label);
        box->addWidget(field);
        // Takes up the spare height, so a label and its field stay together at the top when the
        // neighbour in the row is taller, as notes of up to 70 are beside a date of 38.
        if (look.even_fields) box->addStretch();
        grid->addLayout(box, row, column, 1, span);
    };
    // A report reads as its date, tests and price, and a patient as name and phone: each takes a
    // whole row, so that its text and its list have the form's width.
    place(QStringLiteral("Patient *"), pt_combo, 0, 0, 2);
    place(QStringLiteral("Patient Report *"), report_combo, 1, 0, 2);
    place(look.amount_label, amount_input, 2, 0, 1);
    place(QStringLiteral("Payment Mode"), mode_combo, 2, 1, 1);
    place(QStringLiteral("Payment Date"), date_edit, 3, 0, 1);
    if (look.notes_across) {
        place(QStringLiteral("Notes"), notes_input, 4, 0, 2);
    } else {
        place(QStringLiteral("Notes"), notes_input, 3, 1, 1);
    }
    // Neither the grid nor its fields have a parent yet; the caller must add the grid to a layout,
    // which takes them over.
    return grid;
}

void AdvancePaymentFields::_load_patients()
{
    try {
        fill_patient_choices(pt_combo, advances.patients());
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.ui.dialogs.advance_payment_fields"))
            .warning(QStringLiteral("Failed to load patients: ") + QString::fromUtf8(error.what()));
    }
    // Needed even after a successful fill: the patient chooser's signals are blocked meanwhile, so
    // the handler that would empty this list does not run, and a reload would leave the former
    // patient's reports beside the placeholder.
    report_combo->clear();
}

TypedAdvance AdvancePaymentFields::typed_advance() const
{
    // An invalid `patient` or `report` means that none is chosen. Both come from the current
    // entry's data, not from the text in the edit line, and the amount stays text, so parsing it
    // is left to the receiver.
    return {
        .patient = pt_combo->currentData(),
        .report = report_combo->currentData(),
        .amount_text = amount_input->text(),
        .payment_mode = mode_combo->currentText(),
        .payment_date = date_edit->date(),
        .notes = notes_input->toPlainText(),
    };
}
