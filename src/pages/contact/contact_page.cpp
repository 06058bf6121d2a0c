#include "pages/contact/contact_page.h"

#include "operations/settings/settings_service.h"
#include "ui/icons.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The font goes into the label's own sheet: the program's sheet would override a set font.
QLabel* text_label(const QString& text, int point_size, QFont::Weight weight, const QString& colour)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-family: 'Segoe UI'; font-size: %2pt; font-weight: %3; background: transparent;")
            .arg(colour)
            .arg(point_size)
            .arg(static_cast<int>(weight)));
    return label;
}

QLabel* icon_label(const QString& name, const QString& colour, int size)
{
    auto* label = new QLabel;
    label->setPixmap(load_svg_icon(name, colour, size).pixmap(size, size));
    return label;
}

// Shown as plain text that the mouse can select, never as a link.
QLabel* value_label(const QString& text, int point_size, const QString& colour)
{
    QLabel* label = text_label(text, point_size, QFont::Bold, colour);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* description(const QString& text, const QString& colour)
{
    QLabel* label = text_label(text, 11, QFont::Normal, colour);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* card_layout(ModernCard* card)
{
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(15);
    return layout;
}

QHBoxLayout* note_row(const QString& icon, const QString& text, QFont::Weight weight, const QString& colour)
{
    auto* row = new QHBoxLayout;
    row->addWidget(icon_label(icon, colour, 16));
    row->addWidget(text_label(text, 11, weight, colour));
    row->addStretch();
    return row;
}

}  // namespace

ContactPage::ContactPage(SettingsService& settings, QWidget* parent) : QWidget(parent)
{
    setup_ui(settings.support_contacts());
}

void ContactPage::on_page_shown(NavBarAccessor& nav_bar)
{
    nav_bar.set_search_visible(false);
    nav_bar.clear_action_buttons();
}

void ContactPage::setup_ui(const SupportContacts& contacts)
{
    const Theme& theme = ThemeManager::current();
    setObjectName(QStringLiteral("ContactPageMain"));
    auto* page_layout = new QVBoxLayout(this);
    const int padding = theme.spacing_page_padding;
    page_layout->setContentsMargins(padding, padding, padding, padding);
    page_layout->setSpacing(theme.spacing_between_cards);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { border: none; background: transparent; }"));
    auto* content = new QWidget;
    content->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(24);

    auto* title_card = new ModernCard;
    auto* title_layout = new QVBoxLayout(title_card);
    title_layout->setContentsMargins(30, 24, 30, 24);
    title_layout->setSpacing(8);
    title_layout->addWidget(
        text_label(QStringLiteral("Contact Support & Feedback"), 20, QFont::Bold, theme.text_primary));
    title_layout->addWidget(
        text_label(QStringLiteral("We're here to help. Reach out to us via email or phone for any assistance."), 11,
                   QFont::Normal, theme.text_secondary));
    content_layout->addWidget(title_card);

    auto* email_card = new ModernCard;
    QVBoxLayout* email_layout = card_layout(email_card);
    email_layout->addWidget(icon_label(QStringLiteral("mail"), theme.primary, 36), 0, Qt::AlignHCenter);
    email_layout->addWidget(text_label(QStringLiteral("Email Support & Feedback"), 16, QFont::Bold, theme.text_primary),
                            0, Qt::AlignHCenter);
    email_layout->addWidget(description(
        QStringLiteral("At Corvun, we are committed to continuous improvement and innovation. We highly value your "
                       "recommendations, feature requests, and feedback. Your insights directly shape the future of "
                       "our software, helping us deliver a more robust and intuitive experience for your diagnostic "
                       "center.\n\nFor bug reports and routine assistance, please reach out via our support channel."),
        theme.text_secondary));
    email_layout->addSpacing(10);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(10);
    grid->setColumnStretch(1, 1);
    val_feedback = value_label(contacts.feedback_email, 11, theme.text_primary);
    val_support = value_label(contacts.support_email, 11, theme.text_primary);
    grid->addWidget(text_label(QStringLiteral("Feedback:"), 11, QFont::Medium, theme.text_secondary), 0, 0);
    grid->addWidget(val_feedback, 0, 1);
    grid->addWidget(text_label(QStringLiteral("Support:"), 11, QFont::Medium, theme.text_secondary), 1, 0);
    grid->addWidget(val_support, 1, 1);
    email_layout->addLayout(grid);
    // Keeps the items at the top of the taller card; a top-aligned layout would clip wrapped text.
    email_layout->addStretch();

    auto* phone_card = new ModernCard;
    QVBoxLayout* phone_layout = card_layout(phone_card);
    phone_layout->addWidget(icon_label(QStringLiteral("phone-call"), theme.primary, 36), 0, Qt::AlignHCenter);
    phone_layout->addWidget(text_label(QStringLiteral("Urgent Phone Support"), 16, QFont::Bold, theme.text_primary), 0,
                            Qt::AlignHCenter);
    phone_layout->addWidget(description(
        QStringLiteral("To ensure that we can provide the highest quality of service, our phone line is reserved "
                       "exclusively for urgent matters. Limiting our regular calling hours allows our technical team "
                       "to dedicate uninterrupted time to software development, critical maintenance, and addressing "
                       "detailed support tickets efficiently. We appreciate your cooperation and understanding."),
        theme.text_secondary));
    phone_layout->addSpacing(10);
    phone_number = value_label(contacts.support_phone, 20, theme.primary);
    phone_layout->addWidget(phone_number, 0, Qt::AlignHCenter);
    phone_layout->addLayout(note_row(QStringLiteral("clock"), QStringLiteral("Calling Time: 12 PM to 5 PM"),
                                     QFont::Medium, theme.text_secondary));
    phone_layout->addLayout(note_row(QStringLiteral("alert-circle"), QStringLiteral("Only for urgent assistance"),
                                     QFont::Bold, theme.warning));
    phone_layout->addStretch();

    auto* cards_layout = new QHBoxLayout;
    cards_layout->setSpacing(24);
    cards_layout->addWidget(email_card);
    cards_layout->addWidget(phone_card);
    content_layout->addLayout(cards_layout);
    content_layout->addStretch();

    scroll->setWidget(content);
    page_layout->addWidget(scroll);
}
