#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// One ribbon navigation entry.
struct NavItem {
    QString icon_name;
    QString label;
    QString page_id;
};

// The five tabs in display order, each with its entries in row order: 18 entries, every page
// id once.
using TabNavItems = QList<std::pair<QString, QList<NavItem>>>;
extern const TabNavItems TAB_NAV_ITEMS;

// The tab that holds a page; pages without a tab ("billing", "contact", "logout") are absent.
extern const QHash<QString, QString> PAGE_TO_TAB;
