#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class AuthManager;
struct Services;
class QWidget;

// One page of the main window: how to build it (with the program's services and the account
// manager) and whether it is a data-entry page, whose visits mark the dashboard's figures stale.
struct PageEntry {
    QString id;
    std::function<QWidget*(Services& services, AuthManager& auth_manager)> make;
    bool data_entry = false;
};
using PageTable = QList<PageEntry>;

// The program's 21 pages.
PageTable default_page_table();

// The order in which the main window builds the pages ahead of their first visit.
extern const QStringList PRECREATE_ORDER;
