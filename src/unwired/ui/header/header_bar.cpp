#include "unwired/ui/header/header_bar.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "unwired/ui/header/circular_avatar.h"
#include "unwired/ui/header/press_block.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* icon_label(const QString& icon, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(get_icon_pixmap(icon, color, 16));
    label->setFixedSize(16, 16);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return label;
}

QLabel* text_label(const QString& text, int points, const QString& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font(QStringLiteral("Segoe UI"), points);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    return label;
}

QHBoxLayout* block_row(QWidget* block, int left, int top, int right, int bottom, int spacing)
{
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(left, top, right, bottom);
    row->setSpacing(spacing);
    return row;
}

}  // namespace

HeaderBar::HeaderBar(QWidget* parent) : QWidget(parent) { setup_ui(); }

void HeaderBar::setup_ui()
{
    const Theme& theme = ThemeManager::current();
    const bool light = theme.name == QLatin1String("light");
    setObjectName(QStringLiteral("HeaderBar"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#HeaderBar { background-color: %1; border-bottom: 1px solid %2; }")
                      .arg(theme.bg_sidebar, light ? QStringLiteral("rgba(0, 0, 0, 0.1)") : theme.primary));
    setFixedHeight(50);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 8, 32, 8);
    row->setSpacing(16);

    auto* notice = new QFrame(this);
    notice->setStyleSheet(
        QStringLiteral("QFrame { background-color: %1; border: none; border-radius: 6px; }").arg(theme.accent_1));
    QHBoxLayout* notice_row = block_row(notice, 10, 6, 10, 6, 8);
    notice_row->addWidget(icon_label(QStringLiteral("bell"), theme.text_secondary, notice));
    notice_row->addWidget(text_label(QStringLiteral("New Update v2.1.0"), 10, theme.text_secondary, notice));
    row->addWidget(notice);
    row->addStretch(1);

    auto* profile = new PressBlock(this);
    profile->setCursor(Qt::PointingHandCursor);
    profile->setStyleSheet(QStringLiteral("* { background: transparent; border-radius: 6px; }"
                                          " *:hover { background: %1; }")
                               .arg(light ? theme_colors(theme).hover_tint : QStringLiteral("rgba(59, 130, 246, 0.15)")));
    QHBoxLayout* profile_row = block_row(profile, 10, 4, 10, 4, 10);
    profile_row->addWidget(new CircularAvatar(32, profile));
    profile_row->addWidget(text_label(QStringLiteral("Lab User"), 12, theme.text_primary, profile));
    connect(profile, &PressBlock::pressed, this, &HeaderBar::profile_clicked);
    row->addWidget(profile);
    row->addStretch(1);

    auto* contact = new PressBlock(this);
    contact->setCursor(Qt::PointingHandCursor);
    contact->setStyleSheet(QStringLiteral("QFrame { background: transparent; border: none; border-radius: 6px; }"));
    QHBoxLayout* contact_row = block_row(contact, 10, 6, 10, 6, 8);
    contact_row->addWidget(icon_label(QStringLiteral("phone"), theme.text_secondary, contact));
    contact_row->addWidget(text_label(QStringLiteral("+00 000 000 0000"), 10, theme.text_secondary, contact));
    connect(contact, &PressBlock::pressed, this, &HeaderBar::contact_clicked);
    row->addWidget(contact);
}
