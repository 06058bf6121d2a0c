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

const Record& require_keys(const Record& tmpl)
{
    for (const char* key : {"id", "name"}) {
        if (!tmpl.contains(QLatin1String(key)))
            throw std::invalid_argument(std::string("template has no '") + key + "'");
    }
    return tmpl;
}

// The feature picture, else the header picture when no feature path is set at all.
QString preview_path(const Record& tmpl)
{
    const QString feature = tmpl.value(QStringLiteral("feature_img_path")).toString();
    return feature.isEmpty() ? tmpl.value(QStringLiteral("header_img_path")).toString() : feature;
}

}  // namespace

TemplateCard::TemplateCard(const Record& tmpl, TemplateAction on_preview, TemplateAction on_edit,
                           TemplateAction on_delete, TemplateAction on_default, QWidget* parent)
    : QFrame(parent)
{
    require_keys(tmpl);
    const bool is_default = tmpl.value(QStringLiteral("is_default")).toBool();
    style_template_card(*this, is_default);
    _setup_content(tmpl, is_default, on_preview, on_edit, on_delete, on_default);
}

void TemplateCard::_setup_content(const Record& tmpl, bool is_default, const TemplateAction& on_preview,
                                  const TemplateAction& on_edit, const TemplateAction& on_delete,
                                  const TemplateAction& on_default)
{
    QVBoxLayout* layout = template_card_layout(*this);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    top->addWidget(template_card_name(tmpl.value(QStringLiteral("name")).toString()), 1);
    if (is_default) top->addWidget(template_card_badge(QStringLiteral("Default"), 21));
    layout->addLayout(top);

    QLabel* preview = template_card_picture(QStringLiteral("No feature image"), 72);
    show_template_picture(*preview, preview_path(tmpl), QSize(234, 68));
    layout->addWidget(preview);
    layout->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(5);
    const QVariant id = tmpl.value(QStringLiteral("id"));
    if (!is_default)
        actions->addWidget(_create_action_button(QStringLiteral("Set Default"), current_theme.primary, on_default, id));
    actions->addWidget(_create_icon_button(QStringLiteral("eye"), current_theme.primary, on_preview, id));
    actions->addWidget(_create_icon_button(QStringLiteral("edit"), current_theme.primary, on_edit, id));
    actions->addWidget(_create_icon_button(QStringLiteral("trash"), current_theme.error, on_delete, id));
    layout->addLayout(actions);
}

QPushButton* TemplateCard::_create_action_button(const QString& text, const QString& color,
                                                 const TemplateAction& callback, const QVariant& tmpl_id)
{
    QPushButton* button = template_card_text_button(text, color, 27);
    connect(button, &QPushButton::clicked, this, [callback, tmpl_id] { callback(tmpl_id); });
    return button;
}

QPushButton* TemplateCard::_create_icon_button(const QString& icon_name, const QString& color,
                                               const TemplateAction& callback, const QVariant& tmpl_id)
{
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
