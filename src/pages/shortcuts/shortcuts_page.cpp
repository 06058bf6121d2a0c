/*
 * Draws the shortcuts page: a scrolling column with a title, a subtitle and one card for each
 * entry of SHORTCUTS. The constructor reads the current theme once and hands it to _build_card, so
 * colours, icons and shadows are those of the theme at construction. Looks come partly from fonts
 * and sizes set here and partly from style sheet rules, which find the widgets by object name and
 * accent property; renaming either detaches the rule.
 */
#include "pages/shortcuts/shortcuts_page.h"

#include "pages/shortcuts/shortcut_cards.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/style/area_sheets.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// `name`, when given, picks the label's look in the application sheet.
QLabel* styled_label(const QString& text, const QFont& font, const char* name = nullptr)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    if (name) label->setObjectName(QLatin1String(name));
    return label;
}

// Resolves an accent name to its colour in this theme; an unknown name gives the primary colour,
// so a mistyped card is still drawn.
QString accent_colour(const Theme& theme, const QString& name)
{
    for (const NamedAccent& accent : named_accents(theme)) {
        if (name == QLatin1String(accent.name)) return accent.colour;
    }
    return theme.primary;
}

QFont segoe(int points, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Segoe UI"), points);
    font.setWeight(weight);
    return font;
}

}  // namespace

ShortcutsPage::ShortcutsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShortcutsPage"));
    const Theme& theme = ThemeManager::current();

    auto* root = new QVBoxLayout(this);
    const int padding = theme.spacing_page_padding;
    root->setContentsMargins(padding, padding, padding, padding);
    root->setSpacing(0);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ShortcutsScroll"));
    // Its bars carry the rules by name: nothing inside it scrolls.
    scroll->verticalScrollBar()->setObjectName(QStringLiteral("ShortcutsScrollBar"));
    scroll->horizontalScrollBar()->setObjectName(QStringLiteral("ShortcutsScrollBar"));
    scroll->setWidgetResizable(true);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ShortcutsContent"));
    content->setStyleSheet(shortcuts_content_sheet(theme));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* title_row = new QHBoxLayout;
    title_row->setSpacing(12);
    auto* icon = new QLabel;
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    const QIcon settings_icon = load_svg_icon(QStringLiteral("settings"), theme.primary, 24);
    // A null icon leaves the label empty, but its fixed 32 px keep the title in place.
    if (!settings_icon.isNull()) icon->setPixmap(settings_icon.pixmap(24, 24));
    title_row->addWidget(icon);
    title_row->addWidget(styled_label(QStringLiteral("Keyboard Shortcuts"), segoe(22, QFont::Bold)));
    title_row->addStretch();
    column->addLayout(title_row);

    auto* subtitle = styled_label(QStringLiteral("Use these shortcuts to quickly navigate and open forms."), segoe(12),
                                  "ShortcutsSubtitle");
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    for (const ShortcutCard& sc : SHORTCUTS) column->addWidget(_build_card(sc, theme));
    // Takes up the spare height on a tall window, so the fixed-height cards stay together at the
    // top.
    column->addStretch();

    // The content gets its layout before this call, as QScrollArea requires; the scroll area then
    // owns it.
    scroll->setWidget(content);
    root->addWidget(scroll);
}

QFrame* ShortcutsPage::_build_card(const ShortcutCard& sc, const Theme& theme)
{
    const QString accent = accent_colour(theme, sc.accent);

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("SC_") + sc.icon);
    // The accent name is set as a property for style rules, while the resolved colour above serves
    // only to draw the icon.
    card->setProperty("card_accent", sc.accent);
    // Less the 12 px margins above and below, 58 px remain, enough for the 44 px icon box.
    card->setFixedHeight(82);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(theme.card_shadow_blur);
    shadow->setOffset(0, theme.card_shadow_offset);
    // The alpha is out of 255: a faint 20 on the light theme, 45 on the others.
    shadow->setColor(QColor(0, 0, 0, theme.name == QLatin1String("light") ? 20 : 45));
    card->setGraphicsEffect(shadow);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 24, 12);
    row->setSpacing(18);

    auto* icon_box = new QLabel;
    icon_box->setObjectName(QStringLiteral("ShortcutIcon"));
    icon_box->setProperty("accent", sc.accent);
    icon_box->setFixedSize(44, 44);
    icon_box->setAlignment(Qt::AlignCenter);
    icon_box->setPixmap(get_ribbon_icon(sc.icon, accent, 28).pixmap(28, 28));
    row->addWidget(icon_box);

    auto* text_column = new QVBoxLayout;
    text_column->setSpacing(2);
    text_column->addWidget(styled_label(sc.page, segoe(13, QFont::DemiBold)));
    text_column->addWidget(styled_label(sc.action, segoe(10), "ShortcutAction"));
    // The stretch of 1 gives the text the spare width and pushes the key badge to the right edge.
    row->addLayout(text_column, 1);

    auto* badge = new QLabel(sc.keys);
    badge->setObjectName(QStringLiteral("ShortcutKeys"));
    badge->setProperty("accent", sc.accent);
    QFont key_font(QStringLiteral("Consolas"), 12);
    key_font.setBold(true);
    badge->setFont(key_font);
    badge->setAlignment(Qt::AlignCenter);
    row->addWidget(badge);
    return card;
}
