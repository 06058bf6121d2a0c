/*
 * Checks a template, styles the frame and fills it from top to bottom with a name row, a picture
 * and a row of buttons. The card keeps no copy of the template: what it shows is fixed at
 * construction, and each button holds its own copy of a callback and the id. To show a changed
 * template, build a new card.
 */
#include "unwired/ui/template_components/template_card.h"

#include "core/word_case.h"
#include "ui/template_components/template_card_look.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace template_components {

namespace {

// Runs before anything is built, so a rejected template leaves no half-filled card. _setup_content
// relies on it when it dereferences the name; a name that is present but empty passes.
void require_stored(const TemplateDesign& tmpl)
{
    if (tmpl.id == 0) throw std::invalid_argument("template has no 'id'");
    if (!tmpl.name) throw std::invalid_argument("template has no 'name'");
}

// The feature picture, else the header picture when no feature path is set at all.
QString preview_path(const TemplateDesign& tmpl)
{
    // The choice looks at the path text and not at the file, so a feature path that can't be
    // loaded does not fall back to the header picture.
    return tmpl.feature_img_path.isEmpty() ? tmpl.header_img_path : tmpl.feature_img_path;
}

}  // namespace

TemplateCard::TemplateCard(const TemplateDesign& tmpl, TemplateAction on_preview, TemplateAction on_edit,
                           TemplateAction on_delete, TemplateAction on_default, QWidget* parent)
    : QFrame(parent)
{
    require_stored(tmpl);
    style_template_card(*this, tmpl.is_default);
    _setup_content(tmpl, on_preview, on_edit, on_delete, on_default);
}

void TemplateCard::_setup_content(const TemplateDesign& tmpl, const TemplateAction& on_preview,
                                  const TemplateAction& on_edit, const TemplateAction& on_delete,
                                  const TemplateAction& on_default)
{
    QVBoxLayout* layout = template_card_layout(*this);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(template_card_name(*tmpl.name), 1);
    if (tmpl.is_default) top->addWidget(template_card_badge(QStringLiteral("Default"), 21));
    layout->addLayout(top);

    QLabel* preview = template_card_picture(QStringLiteral("No feature image"), 72);
    show_template_picture(*preview, preview_path(tmpl), QSize(234, 68));
    layout->addWidget(preview);
    // Takes up the spare height, which keeps the buttons at the bottom edge when a grid makes the
    // card taller.
    layout->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(5);
    const qint64 id = tmpl.id;
    // A default template shows the badge instead of this button, so on_default can't be called
    // from its card.
    if (!tmpl.is_default)
        actions->addWidget(_create_action_button(QStringLiteral("Set Default"), current_theme.primary, on_default, id));
    actions->addWidget(_create_icon_button(QStringLiteral("eye"), current_theme.primary, on_preview, id));
    actions->addWidget(_create_icon_button(QStringLiteral("edit"), current_theme.primary, on_edit, id));
    actions->addWidget(_create_icon_button(QStringLiteral("trash"), current_theme.error, on_delete, id));
    layout->addLayout(actions);
}

QPushButton* TemplateCard::_create_action_button(const QString& text, const QString& color,
                                                 const TemplateAction& callback, qint64 tmpl_id)
{
    QPushButton* button = template_card_text_button(text, color, 27);
    // Callback and id are captured by value because the constructor's arguments are gone by the
    // time of a click. With the card as context object, the connection ends with the card. The
    // callback must not be empty: calling an empty std::function throws.
    connect(button, &QPushButton::clicked, this, [callback, tmpl_id] { callback(tmpl_id); });
    return button;
}

QPushButton* TemplateCard::_create_icon_button(const QString& icon_name, const QString& color,
                                               const TemplateAction& callback, qint64 tmpl_id)
{
    // The icon name decides more than the picture: "trash" selects the error border and hover
    // colours, and the tooltip is made from the name too. Renaming an icon therefore changes all
    // of these.
    const bool trash = icon_name == QLatin1String("trash");
    QPushButton* button = template_card_icon_button({
        .icon_name = icon_name,
        .icon_color = color,
        .border = trash ? current_theme.error : color,
        .hover_background = trash ? current_theme.badge_error_bg : color_tint(color, 0x22),
        .tooltip = capitalise_words(icon_name) + QStringLiteral(" template"),
        .side = 27,
        .icon_side = 13,
    });
    connect(button, &QPushButton::clicked, this, [callback, tmpl_id] { callback(tmpl_id); });
    return button;
}

}  // namespace template_components
