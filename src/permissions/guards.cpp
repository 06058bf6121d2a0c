#include "permissions/guards.h"

#include "auth/auth_manager.h"

#include <QHash>
#include <QVariant>

namespace {

// Lower-case words of the refusal text; an action outside the table is shown as it is.
const QHash<QString, QString> kActionWords = {
    {QStringLiteral("create"), QStringLiteral("add")},
    {QStringLiteral("read"), QStringLiteral("view")},
    {QStringLiteral("update"), QStringLiteral("edit")},
    {QStringLiteral("delete"), QStringLiteral("delete")},
};

// "test_categories" -> "Test Categories": a letter after a letter is lower case, others upper.
QString module_title(const QString& module)
{
    QString title = module;
    title.replace(QLatin1Char('_'), QLatin1Char(' '));
    bool after_letter = false;
    for (QChar& c : title) {
        if (c.isLetter()) {
            c = after_letter ? c.toLower() : c.toUpper();
            after_letter = true;
        } else {
            after_letter = false;
        }
    }
    return title;
}

}  // namespace

void set_auth_manager(QObject* object, AuthManager* auth_manager)
{
    object->setProperty(kAuthManagerProperty, QVariant::fromValue(auth_manager));
}

void set_page_module_id(QObject* object, const QString& module_id)
{
    object->setProperty(kPageModuleIdProperty, module_id);
}

AuthManager* _get_auth_manager(const QObject* widget)
{
    for (const QObject* current = widget; current; current = current->parent()) {
        const QVariant value = current->property(kAuthManagerProperty);
        if (value.typeId() != qMetaTypeId<AuthManager*>()) continue;
        if (AuthManager* found = value.value<AuthManager*>()) return found;
    }
    return nullptr;
}

QString _get_module_id(const QObject* widget)
{
    if (!widget) return {};
    const QVariant value = widget->property(kPageModuleIdProperty);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool has_permission(const QObject* widget, const QString& module, const QString& action)
{
    const QString module_key = module.isEmpty() ? _get_module_id(widget) : module;
    AuthManager* auth_manager = _get_auth_manager(widget);
    if (!auth_manager || module_key.isEmpty()) return false;
    return auth_manager->has_permission(module_key, action);
}

bool can_create(const QObject* widget, const QString& module)
{
    return has_permission(widget, module, QStringLiteral("create"));
}

bool can_read(const QObject* widget, const QString& module)
{
    return has_permission(widget, module, QStringLiteral("read"));
}

bool can_update(const QObject* widget, const QString& module)
{
    return has_permission(widget, module, QStringLiteral("update"));
}

bool can_delete(const QObject* widget, const QString& module)
{
    return has_permission(widget, module, QStringLiteral("delete"));
}

QString access_denied_message(const QString& module, const QString& action)
{
    return QStringLiteral("You don't have local staff permission to %1 in %2.")
        .arg(kActionWords.value(action, action), module_title(module));
}
