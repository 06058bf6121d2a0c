/*
 * Shows the form for an advance payment against one of a patient's reports and closes as accepted
 * only once the payment has been saved. The constructor builds the widgets, hands the fields to
 * the Enter navigation and then loads the patients. From there a change of patient refills the
 * report list through a signal, and both the Save button and the navigation lead to _save. The
 * database reference is kept for the dialog's whole life, so the connection must outlive it.
 */
#include "ui/dialogs/advance_payment_dialog.h"

#include "core/logging.h"
#include "operations/patients/patient_records.h"
#include "ui/dialogs/advance_choices.h"
#include "ui/dialogs/advance_payment_save.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/form_navigation/enter_navigation.h"

#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <exception>

namespace {

// Shown in this order; QComboBox selects the first item added to an empty, non-editable list, so
// Cash is the mode the form opens with.
const QStringList kPaymentModes = {QStringLiteral("Cash"),          QStringLiteral("UPI"),    QStringLiteral("Card"),
                                   QStringLiteral("Bank Transfer"), QStringLiteral("Cheque"), QStringLiteral("Other")};

QString field_style(const Theme& theme)
{
    const QString box = QStringLiteral(
                            "background: %1; border: 1px solid %2; border-radius: 8px; padding: 8px 12px; "
                            "color: %3; font-size: 14px;")
                            .arg(theme.bg_surface, theme.border, theme.text_primary);
    // Names only the border, so while a field has the focus its background, padding and text
    // colour still come from the ordinary rule.
    const QString focus = QStringLiteral("border: 2px solid %1;").arg(theme.primary);
    // The two-argument arg() fills every %1 and %2 in a single pass, so the same declarations
    // serve the date field's rules too, and the inserted text is not searched for placeholders
    // again.
    return QStringLiteral(
               "QComboBox, QLineEdit, QTextEdit { %1 }\n"
               "QComboBox:focus, QLineEdit:focus, QTextEdit:focus { %2 }\n"
               "QDateEdit { %1 }\n"
               "QDateEdit:focus { %2 }\n"
               "QDateEdit::drop-down { subcontrol-origin: padding; subcontrol-position: top right; "
               "width: 28px; border: none; background: transparent; }")
        .arg(box, focus);
}

// These declarations have no selector and so apply to the label they are set on, overriding what
// it would inherit from the body's QFrame rule.
QString label_style(const Theme& theme)
{
    return QStringLiteral(
               "color: %1; font-weight: 600; font-size: 13px; margin-bottom: 4px; background: "
               "transparent; border: none;")
        .arg(theme.text_secondary);
}

}  // namespace

AdvancePaymentDialog::AdvancePaymentDialog(Db& conn, QWidget* parent, std::function<QDate()> today)
    : QDialog(parent), db_conn(conn)
{
    // `today` is called just once, so the proposed date stays as it was when the dialog was built.
    // An empty function would throw std::bad_function_call here.
    _build_ui(today());
    // Has to follow _build_ui, because the list copies the field pointers as they are now. The
    // notes field, where Enter starts a new line, is not in the list.
    _navigation = new EnterNavigation(
        {pt_combo, report_combo, amount_input, mode_combo, date_edit}, [this] { _save(); },
        {.mark_radius = 8, .end_after_skipped_fields = true}, this);
    // Comes last, since filling the patient list can fire _on_patient_selected, which works on
    // report_combo.
    _load_patients();
}

void AdvancePaymentDialog::_build_ui(const QDate& today)
{
    // The colours are written into style strings below, so a theme change while the dialog is open
    // does not by itself restyle it.
    const Theme& theme = current_theme;
    setWindowTitle(QStringLiteral("Register Advance Payment"));
    setModal(true);
    setMinimumWidth(620);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(theme.bg_main));

    auto* root = new QVBoxLayout(this);
    // No margins or spacing, so the header, body and footer meet each other and the window's
    // edges.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Created without a parent, like the other pieces here; adding a widget to a layout installed
    // on the dialog makes it the dialog's child, which then deletes it.
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("APDialogHeader"));
    header->setFixedHeight(56);
    // Selecting by object name keeps the border and rounded corners on this frame; bare
    // declarations would spread to the labels and the button inside it.
    header->setStyleSheet(QStringLiteral("#APDialogHeader { background: %1; border-bottom: 1px solid %2; "
                                         "border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                              .arg(theme.bg_surface, theme.border));
    auto* header_layout = new QHBoxLayout(header);
    header_layout->setContentsMargins(20, 0, 16, 0);
    auto* icon = new QLabel;
    icon->setPixmap(get_icon_pixmap(QStringLiteral("receipt-refund"), theme.primary, 22));
    icon->setFixedSize(22, 22);
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* title = new QLabel(QStringLiteral("  Register Advance Payment"));
    title->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(theme.text_primary));
    auto* close_button = new QPushButton(QStringLiteral("\u2715"));
    close_button->setFixedSize(32, 32);
    close_button->setCursor(Qt::PointingHandCursor);
    close_button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; "
                                               "border-radius: 6px; color: %1; font-size: 16px; padding: 0; }\n"
                                               "QPushButton:hover { background: %2; color: %3; }")
                                    .arg(theme.text_secondary, theme.bg_hover, theme.text_primary));
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    header_layout->addWidget(icon);
    header_layout->addWidget(title);
    header_layout->addStretch();
    header_layout->addWidget(close_button);
    root->addWidget(header);

    auto* body = new QFrame;
    // QLabel derives from QFrame, so this rule reaches the labels in the body as well as the frame
    // itself.
    body->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(theme.bg_main));
    auto* body_layout = new QVBoxLayout(body);
    body_layout->setContentsMargins(24, 20, 24, 8);
    body_layout->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    const QString input_style = field_style(theme);
    const QString lbl_style = label_style(theme);
    // Captures the style by reference, which holds because the lambda is used only within this
    // function. The returned layout has no owner until grid->addLayout takes it.
    const auto wrap = [&lbl_style](const QString& label_text, QWidget* widget) {
        auto* box = new QVBoxLayout;
        box->setSpacing(4);
        auto* label = new QLabel(label_text);
        label->setStyleSheet(lbl_style);
        box->addWidget(label);
        box->addWidget(widget);
        // A short field stays under its label beside a taller one.
        box->addStretch();
        return box;
    };
    // Fields stretch with their column but keep the height of their size hint, within the minimum
    // or maximum height set on them.
    const auto styled = [&input_style](QWidget* field) {
        field->setStyleSheet(input_style);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    };

    pt_combo = new IconComboBox;
    // Editable, so a patient can be typed as well as picked. NoInsert keeps typed text from
    // becoming a list entry, which means the text in the field need not match any entry.
    pt_combo->setEditable(true);
    pt_combo->setInsertPolicy(QComboBox::NoInsert);
    pt_combo->setMinimumHeight(38);
    report_combo = new IconComboBox;
    report_combo->setMinimumHeight(38);
    amount_input = new QLineEdit;
    amount_input->setPlaceholderText(QStringLiteral("0.00"));
    amount_input->setMinimumHeight(38);
    mode_combo = new IconComboBox;
    mode_combo->addItems(kPaymentModes);
    mode_combo->setMinimumHeight(38);
    date_edit = new QDateEdit;
    date_edit->setDate(today);
    date_edit->setCalendarPopup(true);
    date_edit->setMinimumHeight(38);
    notes_input = new QTextEdit;
    notes_input->setPlaceholderText(QStringLiteral("Optional notes\u2026"));
    notes_input->setMaximumHeight(70);
    // The casts give the differing pointer types one common type, without which the braced list
    // could not be deduced.
    for (QWidget* field :
         {static_cast<QWidget*>(pt_combo), static_cast<QWidget*>(report_combo), static_cast<QWidget*>(amount_input),
          static_cast<QWidget*>(mode_combo), static_cast<QWidget*>(date_edit), static_cast<QWidget*>(notes_input)}) {
        styled(field);
    }
    // Connected before the list is filled, so a selection made by the filling itself also reaches
    // the slot.
    connect(pt_combo, &QComboBox::currentIndexChanged, this, &AdvancePaymentDialog::_on_patient_selected);

    grid->addLayout(wrap(QStringLiteral("Patient *"), pt_combo), 0, 0);
    grid->addLayout(wrap(QStringLiteral("Patient Report *"), report_combo), 0, 1);
    // Fixed text: the rupee sign whatever currency the settings hold.
    grid->addLayout(wrap(QStringLiteral("Amount (\u20B9) *"), amount_input), 1, 0);
    grid->addLayout(wrap(QStringLiteral("Payment Mode"), mode_combo), 1, 1);
    grid->addLayout(wrap(QStringLiteral("Payment Date"), date_edit), 2, 0);
    grid->addLayout(wrap(QStringLiteral("Notes"), notes_input), 2, 1);
    body_layout->addLayout(grid);
    // Takes the spare height when the dialog is enlarged, so the rows stay together at the top.
    body_layout->addStretch();
    root->addWidget(body);

    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("APDialogFooter"));
    footer->setFixedHeight(64);
    footer->setStyleSheet(QStringLiteral("#APDialogFooter { background: %1; border-top: 1px solid %2; "
                                         "border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }")
                              .arg(theme.bg_surface, theme.border));
    auto* footer_layout = new QHBoxLayout(footer);
    footer_layout->setContentsMargins(24, 0, 24, 0);
    footer_layout->setSpacing(12);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 40);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 8px; "
                                         "color: %3; font-weight: 600; font-size: 14px; }\n"
                                         "QPushButton:hover { background: %4; }")
                              .arg(theme.bg_main, theme.border, theme.text_primary, theme.bg_hover));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The leading spaces in the label keep it a little apart from the icon.
    auto* save = new PrimaryButton(QStringLiteral("  Save Payment"),
                                   load_svg_icon(QStringLiteral("device-floppy"), QStringLiteral("#ffffff"), 16));
    // Wide enough for the icon and the whole label under the button's own padding.
    save->setFixedSize(180, 40);
    connect(save, &QPushButton::clicked, this, &AdvancePaymentDialog::_save);
    // Pushes both buttons to the right end of the footer.
    footer_layout->addStretch();
    footer_layout->addWidget(cancel);
    footer_layout->addWidget(save);
    root->addWidget(footer);
}

// A failure to read the patients is logged and the dialog still opens, without a message from
// here. Only exceptions derived from std::exception are caught; others would leave the
// constructor.
void AdvancePaymentDialog::_load_patients()
{
    try {
        fill_patient_choices(pt_combo, patient_records(db_conn));
    } catch (const std::exception& error) {
        get_logger(QStringLiteral("src.ui.dialogs.advance_payment_dialog"))
            .warning(QStringLiteral("Failed to load patients: ") + QString::fromUtf8(error.what()));
    }
    // Filling the patient list may already have selected an entry and loaded that patient's
    // reports, so the report list is emptied to start blank. This runs after a failed load too.
    report_combo->clear();
}

// Also runs when the index is changed by code rather than by the user. `idx` is -1 when no entry
// is selected, and it is passed on as it is.
void AdvancePaymentDialog::_on_patient_selected(int idx)
{
    show_patient_reports(report_combo, pt_combo, idx, db_conn, PaidMark::Short);
}

// Gathers the contents of all six fields first and hands them over in one piece. When the save
// reports false the dialog stays open and nothing here resets the fields, so the user can correct
// the entry and try again. accept() runs only after success, so an Accepted result tells the
// opener that the payment was saved.
void AdvancePaymentDialog::_save()
{
    const TypedAdvance typed = typed_advance(pt_combo, report_combo, amount_input, mode_combo, date_edit, notes_input);
    if (save_typed_advance(this, db_conn, typed)) accept();
}
