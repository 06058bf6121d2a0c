#include "pages/shortcuts/shortcuts_page.h"

#include "pages/shortcuts/shortcut_cards.h"
#include "ui/hex_rgb.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* styled_label(const QString& text, const QFont& font, const QString& color)
{
    auto* label = new QLabel(text);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(color));
    return label;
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
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; border: none; }"
                       " QScrollBar:vertical { width: 8px; background: transparent; }"
                       " QScrollBar::handle:vertical { background: %1; min-height: 40px; border-radius: 4px; }"
                       " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }")
            .arg(theme.border));

    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);

    auto* title_row = new QHBoxLayout;
    title_row->setSpacing(12);
    auto* icon = new QLabel;
    icon->setFixedSize(32, 32);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    const QIcon settings_icon = load_svg_icon(QStringLiteral("settings"), theme.primary, 24);
    if (!settings_icon.isNull()) icon->setPixmap(settings_icon.pixmap(24, 24));
    title_row->addWidget(icon);
    title_row->addWidget(
        styled_label(QStringLiteral("Keyboard Shortcuts"), segoe(22, QFont::Bold), theme.text_primary));
    title_row->addStretch();
    column->addLayout(title_row);

    auto* subtitle = new QLabel(QStringLiteral("Use these shortcuts to quickly navigate and open forms."));
    subtitle->setFont(segoe(12));
    subtitle->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none; padding: 0px 0px 8px 0px;")
            .arg(theme.text_secondary));
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);

    for (const ShortcutCard& sc : SHORTCUTS) column->addWidget(_build_card(sc, theme));
    column->addStretch();

    scroll->setWidget(content);
    root->addWidget(scroll);
}

QFrame* ShortcutsPage::_build_card(const ShortcutCard& sc, const Theme& theme)
{
    const bool dark = theme.name == QLatin1String("dark");
    const QString& accent = dark ? sc.color_dark : sc.color_light;

    auto* card = new QFrame;
    const QString name = QStringLiteral("SC_") + sc.icon;
    card->setObjectName(name);
    card->setFixedHeight(82);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    card->setStyleSheet(
        QStringLiteral("QFrame#%1 { background-color: %2; border: 1px solid %3; border-left: 4px solid %4;"
                       " border-radius: %5px; }"
                       " QFrame#%1:hover { border: 1px solid %4; border-left: 4px solid %4; }")
            .arg(name, theme.bg_surface, theme.border, accent, QString::number(theme.card_border_radius)));

    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(theme.card_shadow_blur);
    shadow->setOffset(0, theme.card_shadow_offset);
    shadow->setColor(QColor(0, 0, 0, theme.name == QLatin1String("light") ? 20 : 45));
    card->setGraphicsEffect(shadow);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 24, 12);
    row->setSpacing(18);

    auto* icon_box = new QLabel;
    icon_box->setFixedSize(44, 44);
    icon_box->setAlignment(Qt::AlignCenter);
    icon_box->setPixmap(get_ribbon_icon(sc.icon, accent, 28).pixmap(28, 28));
    icon_box->setStyleSheet(
        QStringLiteral("background: rgba(%1, 0.12); border-radius: 10px; border: none;").arg(hex_to_rgb(accent)));
    row->addWidget(icon_box);

    auto* text_column = new QVBoxLayout;
    text_column->setSpacing(2);
    text_column->addWidget(styled_label(sc.page, segoe(13, QFont::DemiBold), theme.text_primary));
    text_column->addWidget(styled_label(sc.action, segoe(10), theme.text_secondary));
    row->addLayout(text_column, 1);

    auto* badge = new QLabel(sc.keys);
    QFont key_font(QStringLiteral("Consolas"), 12);
    key_font.setBold(true);
    badge->setFont(key_font);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                                        " padding: 8px 20px; min-width: 80px;")
                             .arg(dark ? theme.input_bg : QStringLiteral("#F0F4F8"), accent,
                                  dark ? QStringLiteral("#555") : QStringLiteral("#CBD5E1")));
    row->addWidget(badge);
    return card;
}
