/*
 * Builds a template's card once, in the constructor, from its own copy of the design. The buttons
 * hand that copy's id to the callbacks and change nothing on the card, so a renamed template or a
 * new default needs a new card. Calling an empty std::function throws, so the callback behind each
 * button shown has to be set.
 */
#include "unwired/pages/template_settings_base/template_card.h"

#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace template_settings {

using namespace template_components;

TemplateCard::TemplateCard(const TemplateDesign& shown, TemplateCallback on_edit, TemplateCallback on_delete,
                           TemplateCallback on_set_default, QWidget* parent)
    : QFrame(parent), tmpl(shown), on_edit_(std::move(on_edit)), on_delete_(std::move(on_delete)),
      on_set_default_(std::move(on_set_default))
{
    const bool is_default = tmpl.is_default;
    style_template_card(*this, is_default);
    QVBoxLayout* layout = template_card_layout(*this);

    auto* title_row = new QHBoxLayout;
    title_row->setContentsMargins(0, 0, 0, 0);
    title_row->setSpacing(6);
    // The stretch of 1 gives the name the spare width and pushes the badge to the right end.
    title_row->addWidget(template_card_name(tmpl.name.value_or(QString())), 1);
    if (is_default) title_row->addWidget(template_card_badge(QStringLiteral("★ Default"), 22));
    layout->addLayout(title_row);

    QLabel* picture = template_card_picture(QStringLiteral("No preview image"), 74);
    // The thumbnail when its file is there, else the header image.
    const QSize box(244, 70);
    // The result says whether a picture was shown, so the header image is tried just when the
    // thumbnail fails. If both fail, the label keeps its caption.
    if (!show_template_picture(*picture, tmpl.feature_img_path, box))
        show_template_picture(*picture, tmpl.header_img_path, box);
    layout->addWidget(picture);
    // Takes up spare height, so the buttons stay at the bottom of a taller card.
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    if (!is_default) {
        QPushButton* set_default = template_card_text_button(QStringLiteral("Set Default"), current_theme.primary, 28);
        // Passing the card as context ends the connection with it, so the captured pointer cannot
        // outlive the card.
        connect(set_default, &QPushButton::clicked, this, [this] { on_set_default_(tmpl.id); });
        buttons->addWidget(set_default);
    }
    buttons->addStretch();
    QPushButton* edit = template_card_icon_button({
        .icon_name = QStringLiteral("edit"),
        .icon_color = current_theme.text_secondary,
        .border = current_theme.border,
        .hover_background = current_theme.bg_hover,
        .tooltip = QStringLiteral("Edit"),
        .side = 28,
        .icon_side = 14,
    });
    connect(edit, &QPushButton::clicked, this, [this] { on_edit_(tmpl.id); });
    buttons->addWidget(edit);
    QPushButton* remove = template_card_icon_button({
        .icon_name = QStringLiteral("trash"),
        .icon_color = TEMPLATE_DELETE_ICON,
        .border = TEMPLATE_DELETE_BORDER,
        .hover_background = TEMPLATE_DELETE_HOVER,
        .tooltip = QStringLiteral("Delete"),
        .side = 28,
        .icon_side = 14,
    });
    // The callback runs while the button's click is still being handled. If it removes this card,
    // it should use deleteLater(), because a direct delete would destroy the button and the
    // running callback.
    connect(remove, &QPushButton::clicked, this, [this] { on_delete_(tmpl.id); });
    buttons->addWidget(remove);
    layout->addLayout(buttons);
}

}  // namespace template_settings
