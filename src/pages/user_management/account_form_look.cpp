/*
 * Builds the pieces the account forms are put together from, and the badges. The functions keep no
 * state; each makes new widgets or layouts and hands them to the caller to place. A form first
 * calls add_account_form_card, adds its fields to the returned body and ends with form_button_row.
 */
#include "pages/user_management/account_form_look.h"

#include "pages/forms/form_look.h"
#include "ui/icon_combo_box.h"
#include "ui/readable_colours.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IconComboBox* _styled_combo(QWidget* parent)
{
    auto* combo = new IconComboBox(parent);
    combo->setFixedHeight(38);
    // The forms' combo look, with room for 14 px text in the lower field.
    combo->setProperty("look", QStringLiteral("form_combo"));
    combo->setObjectName(QStringLiteral("AccountRoleCombo"));
    return combo;
}

QLabel* _pill_badge(const QString& text, const QString& bg, const QString& fg)
{
    auto* badge = new QLabel(text);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedHeight(26);
    // The background is used as given and only the text colour is adjusted against it. The 13 px
    // radius is half the 26 px height, which makes the ends round.
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 13px; padding: 2px 14px; "
                                        "font-weight: 600; font-size: 12px;")
                             .arg(bg, readable_on(QColor(fg), QColor(bg)).name().toUpper()));
    // The label's own hint misses the sheet's bold font and padding, which clipped "Super Admin".
    QFont badge_font = badge->font();
    // Size and weight repeat the sheet's 12 px and 600 (DemiBold), and have to change with it or
    // the width below is measured in the wrong font.
    badge_font.setPixelSize(12);
    badge_font.setWeight(QFont::DemiBold);
    // Text width plus 14 px padding on each side and 6 px to spare: a text 70 px wide gets at
    // least 104.
    badge->setMinimumWidth(QFontMetrics(badge_font).horizontalAdvance(text) + 2 * 14 + 6);
    return badge;
}

AccountFormCard add_account_form_card(QWidget* form, const QString& header_text, int bottom_margin)
{
    // Installs itself as the layout of `form`, which must not have one yet.
    auto* outer = new QVBoxLayout(form);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* card = new FlatCard;
    // Grows in width but not above its hinted height, so spare height stays below the card.
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* body = new QVBoxLayout(card);
    body->setContentsMargins(24, 20, 24, bottom_margin);
    body->setSpacing(18);
    auto* header = new QLabel(header_text);
    header->setProperty("look", QStringLiteral("form-header"));
    body->addWidget(header);
    outer->addWidget(card, 0, Qt::AlignTop);
    return {card, header, body};
}

QPushButton* form_cancel_button()
{
    QPushButton* button = form_close_button();
    button->setText(QStringLiteral("Cancel"));
    return button;
}

QHBoxLayout* form_button_row(QPushButton* cancel, QPushButton* save)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 0);
    // The stretch takes the spare width and pushes both buttons to the right.
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(save);
    return row;
}
