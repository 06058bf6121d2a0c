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

const QString kTransparentLabel = QStringLiteral("background: transparent; border: none;");

void add_footer_item(QHBoxLayout* footer, const QString& icon_name, const QString& text, bool is_last = false)
{
    const Theme& theme = current_theme;
    auto* item = new QHBoxLayout;
    item->setSpacing(6);
    auto* icon = new QLabel;
    icon->setPixmap(load_svg_icon(icon_name, theme.text_secondary, 16).pixmap(16, 16));
    icon->setStyleSheet(kTransparentLabel);
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.text_secondary));
    item->addWidget(icon);
    item->addWidget(label);
    footer->addLayout(item);
    if (is_last) return;
    auto* separator = new QLabel(QStringLiteral("|"));
    separator->setStyleSheet(QStringLiteral("color: %1; font-size: 10px; margin: 0 4px;").arg(theme.border));
    footer->addWidget(separator);
}

}  // namespace

AuthWindowBase create_auth_window_base(const QString& window_title, int min_width, int min_height)
{
    const Theme& theme = current_theme;
    return {QStringLiteral("Corvun \u2014 ") + window_title, QSize(min_width, min_height), QSize(960, 680),
            QStringLiteral("QWidget { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); }")
                .arg(theme.bg_main, theme.bg_surface)};
}

void apply_auth_window_base(QWidget* window, const AuthWindowBase& base)
{
    window->setWindowTitle(base.title);
    window->setMinimumSize(base.min_size);
    window->resize(base.resize);
    window->setStyleSheet(base.background_style);
}

QFrame* create_auth_container()
{
    auto* card = new QFrame;
    card->setMinimumSize(780, 520);
    card->setMaximumSize(920, 640);
    card->setStyleSheet(QStringLiteral("QFrame#AuthContainer { background-color: %1; border-radius: 20px; }")
                            .arg(current_theme.bg_surface));
    card->setObjectName(QStringLiteral("AuthContainer"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(40);
    shadow->setColor(QColor(0, 0, 0, 30));
    shadow->setYOffset(10);
    card->setGraphicsEffect(shadow);
    return card;
}

QVBoxLayout* create_auth_header()
{
    const Theme& theme = current_theme;
    auto* header = new QVBoxLayout;
    header->addSpacing(10);

    auto* logo_row = new QWidget;
    logo_row->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* row = new QHBoxLayout(logo_row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignCenter);
    const QString icon_path = auth_image_path(QStringLiteral("icon.png"));
    if (QFileInfo::exists(icon_path)) {
        auto* icon = new QLabel;
        icon->setPixmap(QPixmap(icon_path).scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icon->setStyleSheet(kTransparentLabel);
        row->addWidget(icon);
    }
    auto* logo = new QLabel;
    logo->setAlignment(Qt::AlignCenter);
    logo->setStyleSheet(kTransparentLabel);
    const QPixmap logo_pixmap = get_software_logo(160, 45, theme.name);
    if (logo_pixmap.isNull()) {
        logo->setText(QStringLiteral("Corvun"));
        logo->setStyleSheet(
            QStringLiteral("background: transparent; border: none; font-size: 24px; color: %1; font-weight: bold;")
                .arg(theme.primary));
    } else {
        logo->setPixmap(logo_pixmap);
    }
    row->addWidget(logo);
    header->addWidget(logo_row);

    auto* tagline = new QLabel(QStringLiteral("Advanced Lab Management System"));
    tagline->setAlignment(Qt::AlignCenter);
    tagline->setFont(QFont(QStringLiteral("Segoe UI"), 11));
    tagline->setStyleSheet(QStringLiteral("color: %1; margin-bottom: 20px;").arg(theme.text_secondary));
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
    add_footer_item(footer, QStringLiteral("key"), QStringLiteral("Encrypted"), true);
    return footer;
}
