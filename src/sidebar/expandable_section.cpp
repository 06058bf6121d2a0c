/*
 * Builds a clickable header above a container that starts hidden, and flips that container open or
 * shut. Header clicks go straight to toggle, while expand calls toggle only from the closed state,
 * so the flag, the container and the chevron change together. Entries come in later through
 * add_child and land in the container's layout.
 */
#include "sidebar/expandable_section.h"

#include "ui/icons.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The colour is read from the current theme on each call, so a toggle redraws the chevron in the
// theme of that moment.
QPixmap chevron_pixmap(bool open)
{
    return get_icon_pixmap(open ? QStringLiteral("chevron_down") : QStringLiteral("chevron_right"),
                           ThemeManager::current().text_secondary, 12);
}

}  // namespace

ExpandableSection::ExpandableSection(const QString& title, const QString& page_id_, QWidget* parent)
    : QWidget(parent), page_id(page_id_)
{
    setObjectName(QStringLiteral("SidebarSection"));
    const Theme& theme = ThemeManager::current();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    header = new QPushButton(this);
    header->setObjectName(QStringLiteral("SidebarSectionHeader"));
    header->setCursor(Qt::PointingHandCursor);
    header->setFixedHeight(44);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(22, 0, 16, 0);
    row->setSpacing(10);

    icon_label = new QLabel(header);
    icon_label->setObjectName(QStringLiteral("SidebarSectionIcon"));
    icon_label->setPixmap(get_icon(page_id, theme.text_secondary).pixmap(20, 20));
    icon_label->setFixedSize(20, 20);
    row->addWidget(icon_label);

    title_label = new QLabel(title, header);
    title_label->setObjectName(QStringLiteral("SidebarSectionTitle"));
    QFont title_font(QStringLiteral("Segoe UI"), 10);
    title_font.setWeight(QFont::Medium);
    title_label->setFont(title_font);
    row->addWidget(title_label);
    row->addStretch();

    chevron = new QLabel(header);
    chevron->setObjectName(QStringLiteral("SidebarSectionChevron"));
    chevron->setFixedSize(14, 14);
    chevron->setPixmap(chevron_pixmap(false));
    row->addWidget(chevron);

    connect(header, &QPushButton::clicked, this, &ExpandableSection::toggle);
    outer->addWidget(header);

    children_container = new QWidget(this);
    children_container->setObjectName(QStringLiteral("SidebarSectionEntries"));
    children_layout = new QVBoxLayout(children_container);
    children_layout->setContentsMargins(0, 2, 0, 4);
    children_layout->setSpacing(1);
    // Matches is_expanded, which starts false; with the container left showing, the first click
    // would change only the chevron.
    children_container->hide();
    outer->addWidget(children_container);
}

void ExpandableSection::add_child(QWidget* child_widget)
{
    // The list only borrows the widget: adding it to the layout makes children_container its
    // parent, and Qt deletes it together with the section.
    children_widgets.append(child_widget);
    children_layout->addWidget(child_widget);
}

void ExpandableSection::toggle()
{
    is_expanded = !is_expanded;
    children_container->setVisible(is_expanded);
    chevron->setPixmap(chevron_pixmap(is_expanded));
}

void ExpandableSection::expand()
{
    if (!is_expanded) toggle();
}
