/*
 * Answers whether a user may act from a given widget by joining two lookups: the rights, found by
 * climbing the parent chain, and the module key, given by the caller or read from the widget's own
 * property. The rights sit in one process-wide table of plain pointers that it does not own, so
 * tied rights must outlive their tie. The four can_ functions only fix the action and pass through
 * has_permission.
 */
#include "permissions/guards.h"

#include "permissions/user_rights.h"

#include <QHash>
#include <QVariant>

namespace {

// The rights tied to each object; an object's entry goes with it. Never destroyed, so an object
// that outlives the program's statics still finds it.
QHash<const QObject*, UserRights*>& tied_rights()
{
    static auto* tied = new QHash<const QObject*, UserRights*>;
    return *tied;
}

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
    // The underscore becomes a space before the loop, and any non-letter restarts a word, so a
    // letter after a digit is also upper case.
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

void set_user_rights(QObject* object, UserRights* rights)
{
    QHash<const QObject*, UserRights*>& tied = tied_rights();
    if (!rights) {
        tied.remove(object);
        return;
    }
    // Tying other rights to an object already in the table only replaces the pointer; its existing
    // connection still clears the entry.
    if (!tied.contains(object)) {
        QObject::connect(object, &QObject::destroyed, [object] { tied_rights().remove(object); });
    }
    tied.insert(object, rights);
}

void set_page_module_id(QObject* object, const QString& module_id)
{
    object->setProperty(kPageModuleIdProperty, module_id);
}

UserRights* user_rights_of(const QObject* object)
{
    const QHash<const QObject*, UserRights*>& tied = tied_rights();
    // A null object skips the loop and gives null. The nearest tie wins, so a dialog's own rights
    // hide those of its window.
    for (const QObject* current = object; current; current = current->parent()) {
        if (UserRights* found = tied.value(current)) return found;
    }
    return nullptr;
}

QString _get_module_id(const QObject* widget)
{
    if (!widget) return {};
    const QVariant value = widget->property(kPageModuleIdProperty);
    // A property that was never set, or that holds a number, gives a null text rather than a
    // converted value.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

bool has_permission(const QObject* widget, const QString& module, const QString& action)
{
    const QString module_key = module.isEmpty() ? _get_module_id(widget) : module;
    UserRights* rights = user_rights_of(widget);
    if (!rights || module_key.isEmpty()) return false;
    return rights->has_permission(module_key, action);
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
    // The two-argument arg() fills both places in one pass, so a "%2" inside an action is not
    // replaced. For "update" and "test_categories" the text ends "to edit in Test Categories."
    return QStringLiteral("You don't have local staff permission to %1 in %2.")
        .arg(kActionWords.value(action, action), module_title(module));
}
