/*
 * Builds the parts template cards are assembled from. A card styles its own frame, installs the
 * layout on it, then adds the name, badge, picture area and buttons. The builders return widgets
 * without a parent, so the caller owns each one until a layout installed on a card adopts it.
 */
#include "ui/template_components/template_card_look.h"

#include "core/uploads.h"
#include "ui/icon_loader.h"
#include "ui/widgets/color_tint.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace template_components {

void style_template_card(QFrame& card, bool is_default, QSize size)
{
    card.setObjectName(QStringLiteral("TemplateCard"));
    card.setFixedSize(size);
    card.setCursor(Qt::PointingHandCursor);
    // Style-sheet rules that test a property are not evaluated again when it changes, so it has to
    // be set before the card is first shown.
    if (is_default) card.setProperty("look", QStringLiteral("default"));
}

QVBoxLayout* template_card_layout(QFrame& card, const QMargins& margins, int spacing)
{
    auto* layout = new QVBoxLayout(&card);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* template_card_name(const QString& name)
{
    auto* label = new QLabel(name);
    // QLabel detects rich text by default, so a name containing tags would otherwise be rendered
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::DemiBold));
    label->setObjectName(QStringLiteral("TemplateCardName"));
    label->setWordWrap(true);
    return label;
}

QLabel* template_card_badge(const QString& text, int height)
{
    auto* badge = new QLabel(text);
    badge->setObjectName(QStringLiteral("TemplateCardBadge"));
    badge->setFixedHeight(height);
    return badge;
}

QLabel* template_card_picture(const QString& placeholder, int height)
{
    auto* picture = new QLabel(placeholder);
    picture->setFixedHeight(height);
    picture->setAlignment(Qt::AlignCenter);
    picture->setObjectName(QStringLiteral("TemplateCardPicture"));
    return picture;
}

bool show_template_picture(QLabel& picture, const QString& path, QSize box)
{
    const QString file = resolve_stored_path(path);
    // isFile also turns away a directory; returning before setPixmap keeps the placeholder text.
    if (file.isEmpty() || !QFileInfo(file).isFile()) return false;
    const QPixmap image(file);
    // Proportions are kept and small pictures grow: in a 234 x 68 box, 1000 x 500 becomes 136 x 68
    // and 100 x 34 becomes 200 x 68. A null image skips the scaling, but setting it still clears
    // the placeholder.
    picture.setPixmap(image.isNull() ? image : image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

QPushButton* template_card_text_button(const QString& text, const QString& color, int height)
{
    auto* button = new QPushButton(text);
    button->setFixedHeight(height);
    button->setCursor(Qt::PointingHandCursor);
    // %1 fills both the border and the text colour, %2 the hover background.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 6px; color: %1; "
                       "font-size: 11px; font-weight: 600; padding: 0px 8px; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(color, color_tint(color, 0x22)));
    return button;
}

QPushButton* template_card_icon_button(const TemplateCardIconLook& look)
{
    auto* button = new QPushButton;
    // The loader and the button get the same icon_side, so the icon is drawn at the size it was
    // loaded for.
    button->setIcon(load_svg_icon(look.icon_name, look.icon_color, look.icon_side));
    button->setIconSize(QSize(look.icon_side, look.icon_side));
    button->setFixedSize(look.side, look.side);
    button->setToolTip(look.tooltip);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 6px; }"
                       "QPushButton:hover { background-color: %2; }")
            .arg(look.border, look.hover_background));
    return button;
}

}  // namespace template_components
