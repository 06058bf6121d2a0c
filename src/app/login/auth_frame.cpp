/*
 * Builds the pieces shared by the sign-in windows: title and sizes, card, header and footer. The
 * builders return objects without a parent, which gain an owner once the caller adds them to a
 * layout or window. Footer icons and the logo are rendered from current_theme at build time, so
 * finished pixmaps keep that theme. Object names and "look" properties are the hooks for the style
 * sheet.
 */
#include "app/login/auth_frame.h"

#include "app/login/auth_assets.h"
#include "ui/icon_loader.h"
#include "ui/software_logo.h"
#include "ui/theme.h"

#include <QFileInfo>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Adds an icon and text pair, followed by a bar unless is_last is set, so three items get two
// bars. The labels start without a parent and receive one when the footer becomes part of a
// widget's layout.
void add_footer_item(QHBoxLayout* footer, const QString& icon_name, const QString& text, bool is_last = false)
{
    const Theme& theme = current_theme;
    auto* item = new QHBoxLayout;
    item->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(load_svg_icon(icon_name, theme.text_secondary, 16).pixmap(16, 16));
    // A style sheet selects on this property when the widget is first polished, so it is set at
    // creation. Changing it later would need the widget to be restyled.
    icon->setProperty("look", "auth_footer_icon");
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    label->setProperty("look", "auth_footer_text");
    item->addWidget(icon);
    item->addWidget(label);
    footer->addLayout(item);
    if (is_last) return;
    auto* separator = new QLabel(QStringLiteral("|"));
    separator->setProperty("look", "auth_footer_bar");
    footer->addWidget(separator);
}

}  // namespace

AuthWindowBase create_auth_window_base(const QString& window_title, int min_width, int min_height)
{
    // "Sign In" would give "Corvun — Sign In". The opening size is fixed, but resize() respects
    // the minimum, so a minimum above 960 x 680 takes precedence.
    return {QStringLiteral("Corvun \u2014 ") + window_title, QSize(min_width, min_height), QSize(960, 680)};
}

void apply_auth_window_base(QWidget* window, const AuthWindowBase& base)
{
    window->setWindowTitle(base.title);
    window->setMinimumSize(base.min_size);
    window->resize(base.resize);
    window->setObjectName(QStringLiteral("AuthWindow"));
}

QFrame* create_auth_container()
{
    auto* card = new QFrame;
    card->setMinimumSize(780, 520);
    card->setMaximumSize(920, 640);
    card->setObjectName(QStringLiteral("AuthContainer"));
    // The card takes ownership of the effect. A widget holds one graphics effect at a time, so
    // setting another on the card would delete this shadow. Alpha 30 of 255 makes the black about
    // 12% opaque.
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(40);
    shadow->setColor(QColor(0, 0, 0, 30));
    shadow->setYOffset(10);
    card->setGraphicsEffect(shadow);
    return card;
}

QVBoxLayout* create_auth_header()
{
    auto* header = new QVBoxLayout;
    header->addSpacing(10);

    // The icon and logo sit in a widget of their own rather than a bare layout, so the row has an
    // object name that the sheet can address.
    auto* logo_row = new QWidget;
    logo_row->setObjectName(QStringLiteral("AuthLogoRow"));
    auto* row = new QHBoxLayout(logo_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignCenter);
    const QString icon_path = auth_image_path(QStringLiteral("icon.png"));
    // Without the file no label is added, so the logo is centred alone, with no empty gap beside
    // it.
    if (QFileInfo::exists(icon_path)) {
        auto* icon = new QLabel;
        icon->setObjectName(QStringLiteral("AuthLogoIcon"));
        // Fits inside 40 x 40 without distortion: a 200 x 100 picture becomes 40 x 20.
        icon->setPixmap(QPixmap(icon_path).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        row->addWidget(icon);
    }
    auto* logo = new QLabel;
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap logo_pixmap = get_software_logo(160, 45, current_theme.name);
    // A null pixmap means there is no logo to draw, so the name is written out. The two cases
    // carry different object names because one needs text styling and the other does not.
    if (logo_pixmap.isNull()) {
        logo->setText(QStringLiteral("Corvun"));
        logo->setObjectName(QStringLiteral("AuthLogoWord"));
    } else {
        logo->setObjectName(QStringLiteral("AuthLogoPicture"));
        logo->setPixmap(logo_pixmap);
    }
    row->addWidget(logo);
    header->addWidget(logo_row);

    auto* tagline = new QLabel(QStringLiteral("Advanced Lab Management System"));
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setFont(QFont(QStringLiteral("Segoe UI"), 11));
    tagline->setObjectName(QStringLiteral("AuthTagline"));
    header->addWidget(tagline);
    return header;
}

QHBoxLayout* create_auth_footer()
{
    auto* footer = new QHBoxLayout;
    footer->setAlignment(Qt::AlignCenter);
    footer->setSpacing(10);
    add_footer_item(footer, QStringLiteral("lock"), QStringLiteral("Secure Login"));
    add_footer_item(footer, QStringLiteral("shield-check"), QStringLiteral("HIPAA Ready"));
    // The last item must pass true, or the footer would end in a stray bar. An item added after it
    // needs the flag moved along.
    add_footer_item(footer, QStringLiteral("key"), QStringLiteral("Encrypted"), true);
    return footer;
}
