#pragma once

#include <QObject>
#include <QString>

class AuthManager;

// Permission checks for pages and the widgets inside them. The AuthManager is found through the
// `auth_manager` property of the object or its nearest ancestor that carries a non-null one; the
// module defaults to the object's own `page_module_id` property. Where either cannot be found
// the answer is no: an unplaced widget must not unlock an action.

inline constexpr const char* kAuthManagerProperty = "auth_manager";
inline constexpr const char* kPageModuleIdProperty = "page_module_id";

void set_auth_manager(QObject* object, AuthManager* auth_manager);
void set_page_module_id(QObject* object, const QString& module_id);

// The AuthManager of the object or its nearest ancestor; null when none carries one.
AuthManager* _get_auth_manager(const QObject* widget);
// The object's own page_module_id (ancestors are not asked); a null text when it has none.
QString _get_module_id(const QObject* widget);

// `module` when non-empty, else the widget's page_module_id.
bool has_permission(const QObject* widget, const QString& module = QString(),
                    const QString& action = QStringLiteral("read"));
bool can_create(const QObject* widget, const QString& module = QString());
bool can_read(const QObject* widget, const QString& module = QString());
bool can_update(const QObject* widget, const QString& module = QString());
bool can_delete(const QObject* widget, const QString& module = QString());

// "You don't have local staff permission to delete in Samples."
QString access_denied_message(const QString& module, const QString& action);
