/*
 * Turns the role and stored permissions of a user record into answers about modules and actions.
 * Each query first lets an administrator through, then reads the set with parse_permissions, which
 * reduces whatever cannot be used to an empty object, so damaged data grants no stored action. The
 * set is parsed anew on each call, so a changed record takes effect at once.
 */
#include "permissions/permission_manager.h"

namespace {

// These open only in has_module_access; has_permission still wants a stored action for them.
// "profile" and "shortcuts" are not in MODULES, so get_accessible_modules does not list them for
// anyone.
const QStringList kAlwaysOpenPages = {QStringLiteral("dashboard"), QStringLiteral("profile"),
                                      QStringLiteral("shortcuts")};

Json string_list(const QStringList& items)
{
    // Starting from an explicit array makes an empty list come out as [] and not null, which
    // validate_permissions would reject.
    Json list = Json::array();
    for (const QString& item : items) list.push_back(item.toStdString());
    return list;
}

// The actions stored under `module`, as texts; entries that are not texts are left out.
QStringList stored_actions(const PermissionSet& perms, const QString& module)
{
    QStringList actions;
    const auto it = perms.find(module.toStdString());
    if (it == perms.end() || !it->is_array()) return actions;
    for (const Json& entry : *it) {
        if (entry.is_string()) actions.append(QString::fromStdString(entry.get<std::string>()));
    }
    return actions;
}

bool has_stored_actions(const PermissionSet& perms, const QString& module)
{
    const auto it = perms.find(module.toStdString());
    return it != perms.end() && it->is_array() && !it->empty();
}

PermissionSet every_module_with(const QStringList& actions)
{
    PermissionSet perms = Json::object();
    for (const QString& module : MODULES) perms[module.toStdString()] = string_list(actions);
    return perms;
}

}  // namespace

PermissionSet get_full_permissions() { return every_module_with(ACTIONS); }

// Every module key is present with an empty array; the result is not an empty object.
PermissionSet get_empty_permissions() { return every_module_with({}); }

PermissionSet get_readonly_permissions() { return every_module_with({QStringLiteral("read")}); }

PermissionSet get_data_entry_permissions()
{
    // Modules not named here, such as "sample_collectors", read the same as those with an empty
    // list: no actions.
    return Json::parse(R"({"dashboard": ["read"], "patients": ["create", "read", "update"],
        "reports": ["create", "read", "update"], "doctors": ["read"], "clinics": ["read"],
        "samples": ["create", "read", "update"], "diagnostic_tests": ["read"], "test_categories": ["read"],
        "pathologists": ["read"], "receipts": ["create", "read"], "collection_centers": ["read"],
        "settings": [], "advance_payments": ["create", "read"], "billing": ["create", "read"],
        "user_management": []})");
}

bool PermissionManager::is_super_admin(const Record& user)
{
    // Case and outer blanks do not matter, so " Admin " counts; a missing role becomes an empty
    // text and does not.
    const QString role = user.value(QStringLiteral("role")).toString().trimmed().toLower();
    return role == ROLE_SUPER_ADMIN || role == QLatin1String("admin");
}

PermissionSet PermissionManager::parse_permissions(const Record& user)
{
    const QVariant value = user.value(QStringLiteral("permissions_json"));
    // The record may carry the set already parsed or as JSON text; both forms must end as an
    // object, because the callers look up keys in it.
    if (value.typeId() == qMetaTypeId<PermissionSet>()) {
        const PermissionSet perms = value.value<PermissionSet>();
        return perms.is_object() ? perms : Json::object();
    }
    const QString text = value.toString();
    if (value.typeId() != QMetaType::QString || text.isEmpty()) return Json::object();
    // With exceptions turned off, broken text yields a discarded value, which is not an object and
    // so falls to the empty set.
    const PermissionSet parsed = Json::parse(text.toStdString(), nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

bool PermissionManager::has_permission(const Record& user, const QString& module, const QString& action)
{
    if (is_super_admin(user)) return true;
    return stored_actions(parse_permissions(user), module).contains(action);
}

bool PermissionManager::has_module_access(const Record& user, const QString& module)
{
    if (is_super_admin(user)) return true;
    if (kAlwaysOpenPages.contains(module)) return true;
    return has_stored_actions(parse_permissions(user), module);
}

QStringList PermissionManager::get_accessible_modules(const Record& user)
{
    if (is_super_admin(user)) return MODULES;
    const PermissionSet perms = parse_permissions(user);
    // The dashboard is listed first without a stored action and skipped in the loop so that it
    // appears once. The rest follow MODULES, not the stored order: billing and patients stored in
    // that order give dashboard, patients, billing.
    QStringList modules = {QStringLiteral("dashboard")};
    for (const QString& module : MODULES) {
        if (module != QLatin1String("dashboard") && has_stored_actions(perms, module)) modules.append(module);
    }
    return modules;
}

QStringList PermissionManager::get_module_actions(const Record& user, const QString& module)
{
    if (is_super_admin(user)) return ACTIONS;
    return stored_actions(parse_permissions(user), module);
}

QString PermissionManager::serialize_permissions(const PermissionSet& perms)
{
    return QString::fromStdString(perms.dump(-1, ' ', true));
}

bool PermissionManager::validate_permissions(const PermissionSet& perms)
{
    if (!perms.is_object()) return false;
    for (auto it = perms.begin(); it != perms.end(); ++it) {
        // Unknown modules are passed over whatever they hold, so {"other": 5} is valid, while
        // {"patients": ["print"]} is not. Empty arrays and repeated actions pass.
        if (!MODULES.contains(QString::fromStdString(it.key()))) continue;
        if (!it->is_array()) return false;
        for (const Json& entry : *it) {
            if (!entry.is_string() || !ACTIONS.contains(QString::fromStdString(entry.get<std::string>()))) return false;
        }
    }
    return true;
}
