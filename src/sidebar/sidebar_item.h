#pragma once

#include <QList>
#include <QString>

// A page the sidebar offers: its page id (also its icon name) and its label.
struct SidebarEntry {
    QString page_id;
    QString label;
};

// One line of the sidebar's item list: a page entry, or a section (`entry` holds its id and
// title) whose children are page entries.
struct SidebarItem {
    SidebarEntry entry;
    bool is_section = false;
    QList<SidebarEntry> children;
};

// The built-in item list: 18 page entries, no section. Logout is built apart.
extern const QList<SidebarItem> SIDEBAR_NAV_ITEMS;
