/*
 * Builds a scrollable page of three cards: a heading on top, then e-mail and telephone side by
 * side below it. The contact values are fetched once in the constructor and handed to setup_ui(),
 * which creates the whole widget tree and fills the three public label pointers. The small helpers
 * return widgets and layouts without a parent, which get their owner when they are added to a
 * layout or set on the scroll area. Text styling goes through a "look" property matched by the
 * style sheet on the content widget.
 */
#include "pages/contact/contact_page.h"

#include "operations/settings/settings_service.h"
#include "ui/icons.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/style/area_sheets.h"
#include "ui/theme.h"
#include "ui/widgets/cards.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The look names the text's size, weight and colour; the font stays in the sheet, where the
// program's sheet cannot override it.
QLabel* text_label(const QString& text, const char* look)
{
    auto* label = new QLabel(text);
    // The property is set before the label is shown, so the sheet's rules for it apply when the
    // label is first styled. Changing it later would need the style to be polished again.
    label->setProperty("look", QLatin1String(look));
    return label;
}

QLabel* icon_label(const QString& name, const QString& colour, int size)
{
    auto* label = new QLabel;
    // The icon is rendered into a fixed pixmap here, in the colour given at build time.
    label->setPixmap(load_svg_icon(name, colour, size).pixmap(size, size));
    return label;
}

// Shown as plain text that the mouse can select, never as a link.
QLabel* value_label(const QString& text, const char* look)
{
    QLabel* label = text_label(text, look);
    // The text comes from the settings. Under QLabel's default automatic format, a value that
    // looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* description(const QString& text)
{
    QLabel* label = text_label(text, "contact_lead");
    // Wrapping makes the label's height depend on its width, so the cards grow taller as the
    // window gets narrower.
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* card_layout(ModernCard* card)
{
    // Constructing the layout with the card installs it there, so call this once for each card,
    // before anything else gives the card a layout.
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(15);
    return layout;
}

QHBoxLayout* note_row(const QString& icon, const QString& text, const char* look, const QString& colour)
{
    auto* row = new QHBoxLayout;
    row->addWidget(icon_label(icon, colour, 16));
    row->addWidget(text_label(text, look));
    // Takes the spare width, so icon and text stay together at the left.
    row->addStretch();
    return row;
}

}  // namespace

ContactPage::ContactPage(SettingsService& settings, QWidget* parent) : QWidget(parent)
{
    // The service is used during construction and no reference to it is kept, so a contact changed
    // in the settings later does not reach these labels.
    setup_ui(settings.support_contacts());
}

void ContactPage::on_page_shown(NavBarAccessor& nav_bar)
{
    // The navigation bar is passed in from outside, so what an earlier page left on it is removed
    // each time this page is shown.
    nav_bar.set_search_visible(false);
    nav_bar.clear_action_buttons();
}

// Must run exactly once: it installs the page's layout, and val_feedback, val_support and
// phone_number point nowhere valid before it.
void ContactPage::setup_ui(const SupportContacts& contacts)
{
    const Theme& theme = ThemeManager::current();
    setObjectName(QStringLiteral("ContactPageMain"));
    auto* page_layout = new QVBoxLayout(this);
    const int padding = theme.spacing_page_padding;
    page_layout->setContentsMargins(padding, padding, padding, padding);
    page_layout->setSpacing(theme.spacing_between_cards);

    auto* scroll = new QScrollArea;
    // Lets the content follow the viewport's width, which the wrapped descriptions need. Without
    // it the content would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setObjectName(QStringLiteral("ContactScroll"));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ContactContent"));
    // Set on the content widget, so the sheet reaches the cards and labels inside it and not the
    // scroll area or the page around them.
    content->setStyleSheet(contact_content_sheet());
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 0, 0);
    content_layout->setSpacing(24);

    auto* title_card = new ModernCard;
    auto* title_layout = new QVBoxLayout(title_card);
    title_layout->setContentsMargins(30, 24, 30, 24);
    title_layout->setSpacing(8);
    title_layout->addWidget(text_label(QStringLiteral("Contact Support & Feedback"), "contact_heading"));
    title_layout->addWidget(text_label(
        QStringLiteral("We're here to help. Reach out to us via email or phone for any assistance."), "contact_lead"));
    content_layout->addWidget(title_card);

    auto* email_card = new ModernCard;
    QVBoxLayout* email_layout = card_layout(email_card);
    // The alignment keeps the label at its own size in the middle. Without it the label would fill
    // the card's width and draw its pixmap at the left.
    email_layout->addWidget(icon_label(QStringLiteral("mail"), theme.primary, 36), 0, Qt::AlignHCenter);
    email_layout->addWidget(text_label(QStringLiteral("Email Support & Feedback"), "contact_card_title"),
                            0, Qt::AlignHCenter);
    email_layout->addWidget(description(
        QStringLiteral("At Corvun, we are committed to continuous improvement and innovation. We highly value your "
                       "recommendations, feature requests, and feedback. Your insights directly shape the future of "
                       "our software, helping us deliver a more robust and intuitive experience for your diagnostic "
                       "center.\n\nFor bug reports and routine assistance, please reach out via our support channel.")));
    email_layout->addSpacing(10);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->setHorizontalSpacing(10);
    // The value column takes the extra width, so the captions stay as narrow as their text and the
    // values line up beside them.
    grid->setColumnStretch(1, 1);
    val_feedback = value_label(contacts.feedback_email, "contact_value");
    val_support = value_label(contacts.support_email, "contact_value");
    grid->addWidget(text_label(QStringLiteral("Feedback:"), "contact_caption"), 0, 0);
    grid->addWidget(val_feedback, 0, 1);
    grid->addWidget(text_label(QStringLiteral("Support:"), "contact_caption"), 1, 0);
    grid->addWidget(val_support, 1, 1);
    email_layout->addLayout(grid);
    // Keeps the items at the top of the taller card; a top-aligned layout would clip wrapped text.
    email_layout->addStretch();

    auto* phone_card = new ModernCard;
    QVBoxLayout* phone_layout = card_layout(phone_card);
    phone_layout->addWidget(icon_label(QStringLiteral("phone-call"), theme.primary, 36), 0, Qt::AlignHCenter);
    phone_layout->addWidget(text_label(QStringLiteral("Urgent Phone Support"), "contact_card_title"), 0,
                            Qt::AlignHCenter);
    phone_layout->addWidget(description(
        QStringLiteral("To ensure that we can provide the highest quality of service, our phone line is reserved "
                       "exclusively for urgent matters. Limiting our regular calling hours allows our technical team "
                       "to dedicate uninterrupted time to software development, critical maintenance, and addressing "
                       "detailed support tickets efficiently. We appreciate your cooperation and understanding.")));
    phone_layout->addSpacing(10);
    phone_number = value_label(contacts.support_phone, "contact_phone");
    // Centred like the icon and title above it, while the two notes that follow start at the
    // card's left margin.
    phone_layout->addWidget(phone_number, 0, Qt::AlignHCenter);
    phone_layout->addLayout(note_row(QStringLiteral("clock"), QStringLiteral("Calling Time: 12 PM to 5 PM"),
                                     "contact_caption", theme.text_secondary));
    phone_layout->addLayout(note_row(QStringLiteral("alert-circle"), QStringLiteral("Only for urgent assistance"),
                                     "contact_warning", theme.warning));
    phone_layout->addStretch();

    auto* cards_layout = new QHBoxLayout;
    cards_layout->setSpacing(24);
    // Both cards sit in one row and so get the same height, set by the one that needs more.
    cards_layout->addWidget(email_card);
    cards_layout->addWidget(phone_card);
    content_layout->addLayout(cards_layout);
    // Takes the height left over in a tall window, so the cards are not stretched to fill it.
    content_layout->addStretch();

    // Hands the content to the scroll area, which owns it from here on. Its layout is already
    // complete at this point.
    scroll->setWidget(content);
    page_layout->addWidget(scroll);
}
