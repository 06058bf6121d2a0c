/*
 * Builds the whole bar once, in the constructor, as one row of three blocks with stretches between
 * them. The small helpers make the icons, texts and inner rows, and tag each label with a "look"
 * property and an object name. A press on the profile or contact block leaves the bar as one of
 * its own signals, so the owner connects to the bar and not to the blocks inside it.
 */
#include "unwired/ui/header/header_bar.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "unwired/ui/header/circular_avatar.h"
#include "unwired/ui/header/press_block.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* icon_label(const QString& icon, const QString& color, QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The colour is fixed in the pixmap here, so a later theme change leaves the icon as it is,
    // while the avatar follows the theme at its next paint.
    label->setPixmap(get_icon_pixmap(icon, color, 16));
    label->setFixedSize(16, 16);
    label->setProperty("look", QStringLiteral("header_icon"));
    return label;
}

// `look` is "header_muted" or "header_name".
QLabel* text_label(const QString& text, int points, const char* look, QWidget* parent, const char* name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Segoe UI"), points);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    label->setProperty("look", QLatin1String(look));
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
    setObjectName(QStringLiteral("HeaderBar"));
    // A plain QWidget subclass doesn't paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(50);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(32, 8, 32, 8);
    row->setSpacing(16);

    auto* notice = new QFrame(this);
    notice->setObjectName(QStringLiteral("HeaderNotice"));
    QHBoxLayout* notice_row = block_row(notice, 10, 6, 10, 6, 8);
    notice_row->addWidget(icon_label(QStringLiteral("bell"), theme.text_secondary, notice, "HeaderNoticeIcon"));
    notice_row->addWidget(
        text_label(QStringLiteral("New Update v2.1.0"), 10, "header_muted", notice, "HeaderNoticeText"));
    row->addWidget(notice);
    // This stretch and the one after the profile share the spare width equally: 300 px left over
    // gives 150 on each side. The profile is thus centred between its neighbours, not in the bar,
    // when the notice and contact blocks differ in width.
    row->addStretch(1);

    auto* profile = new PressBlock(this);
    profile->setCursor(Qt::PointingHandCursor);
    profile->setObjectName(QStringLiteral("HeaderProfile"));
    QHBoxLayout* profile_row = block_row(profile, 10, 4, 10, 4, 10);
    auto* avatar = new CircularAvatar(32, profile);
    avatar->setObjectName(QStringLiteral("HeaderProfileAvatar"));
    profile_row->addWidget(avatar);
    profile_row->addWidget(text_label(QStringLiteral("Lab User"), 12, "header_name", profile, "HeaderProfileName"));
    // One signal is connected straight to another, so no slot is needed. PressBlock reports the
    // press and not the release, so the signal comes as soon as a button goes down.
    connect(profile, &PressBlock::pressed, this, &HeaderBar::profile_clicked);
    row->addWidget(profile);
    row->addStretch(1);

    auto* contact = new PressBlock(this);
    contact->setCursor(Qt::PointingHandCursor);
    contact->setObjectName(QStringLiteral("HeaderContact"));
    QHBoxLayout* contact_row = block_row(contact, 10, 6, 10, 6, 8);
    contact_row->addWidget(icon_label(QStringLiteral("phone"), theme.text_secondary, contact, "HeaderContactIcon"));
    contact_row->addWidget(
        text_label(QStringLiteral("+00 000 000 0000"), 10, "header_muted", contact, "HeaderContactText"));
    connect(contact, &PressBlock::pressed, this, &HeaderBar::contact_clicked);
    row->addWidget(contact);
}
