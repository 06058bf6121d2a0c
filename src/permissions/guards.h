#pragma once

#include <QObject>
#include <QString>

class UserRights;

// Permission checks for pages and the widgets inside them. They ask the user's rights tied to
// the object or to its nearest ancestor that has them; the module defaults to the object's own
// `page_module_id` property. Where either cannot be found the answer is no: an unplaced widget
// must not unlock an action.

inline constexpr const char* kPageModuleIdProperty = "page_module_id";

// Ties `rights` to `object` until the object is destroyed or tied to other rights; null unties.
// Used on the user-interface thread, as the widgets are.
void set_user_rights(QObject* object, UserRights* rights);
void set_page_module_id(QObject* object, const QString& module_id);

// The rights tied to the object or its nearest ancestor; null when none are.
UserRights* user_rights_of(const QObject* object);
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
