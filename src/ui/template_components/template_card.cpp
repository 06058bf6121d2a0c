/*
 * Builds a fixed-size card for one template record: name and optional badge on top, a picture or
 * placeholder in the middle, buttons at the bottom. The constructor checks the record, styles the
 * frame and then hands over to the content step, which creates the buttons through two helpers. A
 * click passes the template's id to the matching callback; the card itself changes nothing.
 * Colours are read from the current theme while building, so a card must be made anew to follow a
 * theme switch.
 */
#include "ui/template_components/template_card.h"

#include "core/word_case.h"
#include "ui/icon_loader.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace template_components {

namespace {

// Checks that the keys are present, not that they hold a useful value: an empty name passes. The
// message names the first missing key, as in "template has no 'id'".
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
    // A feature path that is set but points to no file does not fall back to the header picture;
    // the card then shows its placeholder text.
    const QString feature = tmpl.value(QStringLiteral("feature_img_path")).toString();
    return feature.isEmpty() ? tmpl.value(QStringLiteral("header_img_path")).toString() : feature;
}

}  // namespace

TemplateCard::TemplateCard(const Record& tmpl, TemplateAction on_preview, TemplateAction on_edit,
                           TemplateAction on_delete, TemplateAction on_default, QWidget* parent)
    : QFrame(parent)
{
    // Comes first, so that an incomplete record throws before any child widget or layout is made.
    require_keys(tmpl);
    setObjectName(QStringLiteral("TemplateCard"));
    setFixedSize(280, 210);
    setCursor(Qt::PointingHandCursor);
    const bool is_default = tmpl.value(QStringLiteral("is_default")).toBool();
    // The default template wears the primary border all the time, the others only under the mouse.
    // The width is 2px in both cases, so hovering does not shift the content.
    const QString border = is_default ? current_theme.primary : current_theme.border;
    // The object name in the selector keeps this border off the children: QLabel derives from
    // QFrame, so a bare "QFrame" rule would frame each label too.
    setStyleSheet(
        QStringLiteral("QFrame#TemplateCard { background-color: %1; border-radius: 12px; border: 2px solid %2; }"
                       "QFrame#TemplateCard:hover { border-color: %3; }")
            .arg(current_theme.bg_surface, border, current_theme.primary));
    _setup_content(tmpl, is_default, on_preview, on_edit, on_delete, on_default);
}

void TemplateCard::_setup_content(const Record& tmpl, bool is_default, const TemplateAction& on_preview,
                                  const TemplateAction& on_edit, const TemplateAction& on_delete,
                                  const TemplateAction& on_default)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    // This row has no parent yet. Its labels become children of the card when the row is added to
    // the main layout further down.
    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    auto* name = new QLabel(tmpl.value(QStringLiteral("name")).toString());
    // Without this, Qt would guess the format, and a name containing tags such as "<b>" would be
    // shown as rich text instead of as typed.
    name->setTextFormat(Qt::PlainText);
    name->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::DemiBold));
    name->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(current_theme.text_primary));
    name->setWordWrap(true);
    // The stretch of 1 gives the name the spare width, and long names wrap rather than push the
    // badge out.
    top->addWidget(name, 1);
    if (is_default) {
        auto* badge = new QLabel(QStringLiteral("Default"));
        badge->setStyleSheet(
            QStringLiteral("background-color: %1; color: white; border-radius: 10px; padding: 2px 8px; "
                           "font-size: 10px; font-weight: 700; border: none;")
                .arg(current_theme.primary));
        // The 10px radius is just under half of 21, which gives the badge its round ends.
        badge->setFixedHeight(21);
        top->addWidget(badge);
    }
    layout->addLayout(top);

    // The text is the placeholder; setting a pixmap below replaces it.
    auto* preview = new QLabel(QStringLiteral("No feature image"));
    preview->setFixedHeight(72);
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(
        QStringLiteral("background-color: %1; border-radius: 8px; border: 1px solid %2; color: %3; font-size: 11px;")
            .arg(current_theme.bg_main, current_theme.border, current_theme.text_secondary));
    const QString path = preview_path(tmpl);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        // The picture is fitted inside 234 by 68 with its proportions kept: one of 600 by 200
        // becomes 204 by 68. That height leaves room for the label's 1px borders within its 72.
        preview->setPixmap(QPixmap(path).scaled(234, 68, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    layout->addWidget(preview);
    // Takes up the leftover height, so the buttons stay at the bottom edge whether the name needs
    // one line or two.
    layout->addStretch();

    auto* actions = new QHBoxLayout;
    actions->setSpacing(5);
    const QVariant id = tmpl.value(QStringLiteral("id"));
    // A template that is already the default gets no such button, so its row holds just the three
    // icons.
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
    auto* button = new QPushButton(text);
    button->setFixedHeight(27);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 6px; color: %1; "
                       "font-size: 11px; font-weight: 600; padding: 0px 8px; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(color, color_tint(color, 0x22)));
    // The callback and id are captured by value, because the references passed in may be gone by
    // the time of a click. With the card as context, the connection ends when the card is
    // destroyed.
    connect(button, &QPushButton::clicked, this, [callback, tmpl_id] { callback(tmpl_id); });
    return button;
}

QPushButton* TemplateCard::_create_icon_button(const QString& icon_name, const QString& color,
                                               const TemplateAction& callback, const QVariant& tmpl_id)
{
    auto* button = new QPushButton;
    button->setIcon(load_svg_icon(icon_name, color, 13));
    button->setIconSize(QSize(13, 13));
    button->setFixedSize(27, 27);
    // The icon's name doubles as the first word of the tool tip, so switching to another icon also
    // changes the text the user reads.
    button->setToolTip(capitalise_words(icon_name) + QStringLiteral(" template"));
    button->setCursor(Qt::PointingHandCursor);
    // Deleting is recognised by the icon name alone. It takes the theme's error badge background
    // on hover, where the other buttons use a tint of their own colour.
    const bool trash = icon_name == QLatin1String("trash");
    const QString border = trash ? current_theme.error : color;
    const QString hover = trash ? current_theme.badge_error_bg : color_tint(color, 0x22);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 6px; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(border, hover));
    connect(button, &QPushButton::clicked, this, [callback, tmpl_id] { callback(tmpl_id); });
    return button;
}

}  // namespace template_components
