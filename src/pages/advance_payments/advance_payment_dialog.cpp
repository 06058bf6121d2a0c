/*
 * Lays out a modal form of header, shared fields and footer, and stores one advance from it. The
 * constructor makes the widgets, then the Enter navigation over them, then loads the patients;
 * after that a picked patient fills the report list through the connection build_fields made. The
 * save button and the navigation's end both lead to _save, which closes the dialog only when the
 * advance was stored.
 */
#include "pages/advance_payments/advance_payment_dialog.h"

#include "pages/advance_payments/advance_payment_fields.h"
#include "pages/advance_payments/advance_payment_save.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/form_navigation/enter_navigation.h"

#include <QDateEdit>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AdvancePaymentDialog::AdvancePaymentDialog(AdvancesService& advances_service, QWidget* parent,
                                           std::function<QDate()> today)
    : QDialog(parent), AdvancePaymentFields(advances_service)
{
    // `today` is called once, so the date does not move on while the dialog is open. It must hold
    // a callable, as calling an empty std::function throws.
    _build_ui(today());
    // Has to follow _build_ui, which creates the widgets listed here. Their order is the order
    // Enter walks; the notes are not on the route.
    _navigation = new EnterNavigation(
        {pt_combo, report_combo, amount_input, mode_combo, date_edit}, [this] { _save(); },
        {.mark_radius = 8, .end_after_skipped_fields = true}, this);
    // A failing read is logged inside and not thrown, so the dialog still opens, with an empty
    // patient chooser.
    _load_patients();
}

void AdvancePaymentDialog::_build_ui(const QDate& today)
{
    const Theme& theme = current_theme;
    setWindowTitle(QStringLiteral("Register Advance Payment"));
    setModal(true);
    setMinimumWidth(620);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Style sheets can select the dialog and its parts by these object names, so a rename must be
    // carried over to every selector that uses one.
    setObjectName(QStringLiteral("AdvancePaymentDialog"));

    auto* root = new QVBoxLayout(this);
    // No margin or spacing here, so that header, body and footer reach the dialog's edges; each
    // sets its own inner margins.
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // Created without a parent, like the body and footer: adding it to the root layout makes it
    // the dialog's child, which the dialog then deletes.
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("APDialogHeader"));
    header->setFixedHeight(56);
    auto* header_layout = new QHBoxLayout(header);
    header_layout->setContentsMargins(20, 0, 16, 0);
    auto* icon = new QLabel;
    icon->setPixmap(get_icon_pixmap(QStringLiteral("receipt-refund"), theme.primary, 22));
    icon->setFixedSize(22, 22);
    auto* title = new QLabel(QStringLiteral("  Register Advance Payment"));
    title->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    auto* close_button = new QPushButton(QStringLiteral("\u2715"));
    close_button->setFixedSize(32, 32);
    close_button->setCursor(Qt::PointingHandCursor);
    close_button->setObjectName(QStringLiteral("APDialogClose"));
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    header_layout->addWidget(icon);
    header_layout->addWidget(title);
    header_layout->addStretch();
    header_layout->addWidget(close_button);
    root->addWidget(header);

    auto* body = new QFrame;
    body->setObjectName(QStringLiteral("APDialogBody"));
    auto* body_layout = new QVBoxLayout(body);
    body_layout->setContentsMargins(24, 20, 24, 8);
    body_layout->setSpacing(0);
    // With notes_across false the notes share the date's row, and with even_fields the other
    // fields are at least 38 high. The 70 is an upper limit for the notes.
    QGridLayout* fields = build_fields({.amount_label = QStringLiteral("Amount (\u20B9) *"),
                                        .field_look = QStringLiteral("advance_dialog_field"),
                                        .label_look = QStringLiteral("advance_dialog_label"),
                                        .horizontal_spacing = 20,
                                        .vertical_spacing = 16,
                                        .notes_max_height = 70,
                                        .notes_across = false,
                                        .even_fields = true,
                                        .date_icon = false,
                                        .label_spacing = 4,
                                        .paid_mark = PaidMark::Short},
                                       today);
    // The grid comes back without an owner; this call hands it and its widgets to the body.
    body_layout->addLayout(fields);
    body_layout->addStretch();
    root->addWidget(body);

    auto* footer = new QFrame;
    footer->setObjectName(QStringLiteral("APDialogFooter"));
    footer->setFixedHeight(64);
    auto* footer_layout = new QHBoxLayout(footer);
    footer_layout->setContentsMargins(24, 0, 24, 0);
    footer_layout->setSpacing(12);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(110, 40);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setObjectName(QStringLiteral("APDialogCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* save = new PrimaryButton(QStringLiteral("  Save Payment"),
                                   load_svg_icon(QStringLiteral("device-floppy"), ON_ACCENT, 16));
    // Wide enough for the icon and the whole label under the button's own padding.
    save->setFixedSize(180, 40);
    connect(save, &QPushButton::clicked, this, &AdvancePaymentDialog::_save);
    // The leading stretch pushes both buttons to the right. At the minimum width of 620 the
    // margins leave 572, of which the buttons and their gap take 110 + 12 + 180 = 302.
    footer_layout->addStretch();
    footer_layout->addWidget(cancel);
    footer_layout->addWidget(save);
    root->addWidget(footer);
}

void AdvancePaymentDialog::_save()
{
    // The fields are read anew on each try, so corrections made after a refusal are what the next
    // save sees.
    if (save_typed_advance(this, advances, typed_advance())) accept();
}
