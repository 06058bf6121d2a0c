/*
 * Assembles a library card from the shared card parts, once, in its constructor. The card keeps a
 * const copy of its template, so a changed template needs a new card; only the thumbnail label is
 * meant to be refilled later, through show_library_thumbnail.
 */
#include "ui/template_components/template_library_card.h"

#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/table_action_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace template_components {

void show_library_thumbnail(QLabel& label, const QString& path)
{
    // setText replaces whatever the label showed, including a "Downloading..." text or an earlier
    // picture.
    if (!show_template_picture(label, path, kLibraryThumbnailBox)) label.setText(kNoThumbnail);
}

TemplateLibraryCard::TemplateLibraryCard(const LibraryTemplate& template_entry, TemplateLibraryActions actions,
                                         QWidget* parent)
    : QFrame(parent), tmpl(template_entry)
{
    const bool is_default = tmpl.is_default;
    style_template_card(*this, is_default, QSize(270, 215));
    QVBoxLayout* layout = template_card_layout(*this, QMargins(13, 11, 13, 11), 7);

    auto* title_row = new QHBoxLayout;
    title_row->setSpacing(6);
    title_row->addWidget(template_card_name(tmpl.name), 1);
    if (is_default) title_row->addWidget(template_card_badge(QStringLiteral("Default"), 21));
    layout->addLayout(title_row);

    thumbnail_ = template_card_picture(kNoThumbnail, 72);
    // The 234 x 68 box fits inside the area: 270 less two margins of 13 leaves 244 across, and the
    // label is 72 high. On false the label keeps the text it was built with.
    shows_picture_ = show_template_picture(*thumbnail_, tmpl.card_picture, kLibraryThumbnailBox);
    layout->addWidget(thumbnail_);
    layout->addStretch();

    const qint64 id = template_id();
    // Each handler holds its own copies of the callback and the id, because the constructor's
    // parameters are gone by the time of a click. An unset callback makes the click do nothing;
    // calling an empty std::function would throw.
    const auto bound = [id](const TemplateIdAction& action) {
        return [action, id] {
            if (action) action(id);
        };
    };
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    if (!is_default) {
        QPushButton* set_default = template_card_text_button(QStringLiteral("Set Default"), current_theme.primary, 27);
        connect(set_default, &QPushButton::clicked, this, bound(actions.on_default));
        buttons->addWidget(set_default);
    }
    // The stretch keeps the remaining buttons at the right edge, with or without "Set Default" on
    // the left.
    buttons->addStretch();
    buttons->addWidget(
        create_table_action_button(QStringLiteral("Preview"), QStringLiteral("view"), bound(actions.on_preview)));
    buttons->addWidget(
        create_table_action_button(QStringLiteral("Edit"), QStringLiteral("edit"), bound(actions.on_edit)));
    // Only this callback decides whether its button exists; Preview, Edit and Delete appear even
    // when theirs are unset.
    if (actions.on_image_settings) {
        buttons->addWidget(create_table_action_button(QStringLiteral("Settings"), QStringLiteral("custom"),
                                                      bound(actions.on_image_settings), TEMPLATE_SETTINGS_BUTTON,
                                                      QStringLiteral("settings")));
    }
    buttons->addWidget(
        create_table_action_button(QStringLiteral("Delete"), QStringLiteral("delete"), bound(actions.on_delete)));
    layout->addLayout(buttons);
}

}  // namespace template_components
