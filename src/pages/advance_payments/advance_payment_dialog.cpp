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

namespace {

QString label_style(const Theme& theme)
{
    return QStringLiteral(
               "color: %1; font-weight: 600; font-size: 13px; margin-bottom: 4px; background: "
               "transparent; border: none;")
        .arg(theme.text_secondary);
}

}  // namespace

AdvancePaymentDialog::AdvancePaymentDialog(AdvancesService& advances_service, QWidget* parent,
                                           std::function<QDate()> today)
    : QDialog(parent), AdvancePaymentFields(advances_service)
{
    _build_ui(today());
    _navigation = new EnterNavigation(
        {pt_combo, report_combo, amount_input, mode_combo, date_edit}, [this] { _save(); },
        {.mark_radius = 8, .end_after_skipped_fields = true}, this);
    _load_patients();
}

void AdvancePaymentDialog::_build_ui(const QDate& today)
{
    const Theme& theme = current_theme;
    setWindowTitle(QStringLiteral("Register Advance Payment"));
    setModal(true);
    setMinimumWidth(620);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(theme.bg_main));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("APDialogHeader"));
    header->setFixedHeight(56);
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
    body->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(theme.bg_main));
    auto* body_layout = new QVBoxLayout(body);
    body_layout->setContentsMargins(24, 20, 24, 8);
    body_layout->setSpacing(0);
    QGridLayout* fields = build_fields({.amount_label = QStringLiteral("Amount (\u20B9) *"),
                                        .field_background = theme.bg_surface,
                                        .date_padding = QStringLiteral("8px 12px"),
                                        .date_button_width = 28,
                                        .capped_height = false,
                                        .label_sheet = label_style(theme),
                                        .horizontal_spacing = 20,
                                        .vertical_spacing = 16,
                                        .notes_max_height = 70,
                                        .notes_across = false,
                                        .even_fields = true,
                                        .date_icon = false,
                                        .label_spacing = 4,
                                        .paid_mark = PaidMark::Short},
                                       today);
    body_layout->addLayout(fields);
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
    auto* save = new PrimaryButton(QStringLiteral("  Save Payment"),
                                   load_svg_icon(QStringLiteral("device-floppy"), ON_ACCENT, 16));
    // Wide enough for the icon and the whole label under the button's own padding.
    save->setFixedSize(180, 40);
    connect(save, &QPushButton::clicked, this, &AdvancePaymentDialog::_save);
    footer_layout->addStretch();
    footer_layout->addWidget(cancel);
    footer_layout->addWidget(save);
    root->addWidget(footer);
}

void AdvancePaymentDialog::_save()
{
    if (save_typed_advance(this, advances, typed_advance())) accept();
}
