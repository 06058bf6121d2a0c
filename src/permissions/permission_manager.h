#pragma once

#include "data/json_metatype.h"
#include "data/json_text.h"
#include "data/record.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <utility>

// Per module key, the actions a staff user may perform there: {"patients": ["create", "read"]}.
// Kept in the order it was written; nothing sorts, filters or de-duplicates it.
using PermissionSet = Json;

inline const QStringList MODULES = {
    QStringLiteral("dashboard"),
    QStringLiteral("patients"),
    QStringLiteral("reports"),
    QStringLiteral("doctors"),
    QStringLiteral("clinics"),
    QStringLiteral("samples"),
    QStringLiteral("diagnostic_tests"),
    QStringLiteral("test_categories"),
    QStringLiteral("pathologists"),
    QStringLiteral("receipts"),
    QStringLiteral("collection_centers"),
    QStringLiteral("sample_collectors"),
    QStringLiteral("settings"),
    QStringLiteral("advance_payments"),
    QStringLiteral("billing"),
    QStringLiteral("user_management"),
    QStringLiteral("report_templates"),
    QStringLiteral("invoice_templates"),
};

inline const QHash<QString, QString> MODULE_LABELS = {
    {QStringLiteral("dashboard"), QStringLiteral("Dashboard")},
    {QStringLiteral("patients"), QStringLiteral("Patients")},
    {QStringLiteral("reports"), QStringLiteral("Reports")},
    {QStringLiteral("doctors"), QStringLiteral("Doctors")},
    {QStringLiteral("clinics"), QStringLiteral("Hospitals / Clinics")},
    {QStringLiteral("samples"), QStringLiteral("Samples")},
    {QStringLiteral("diagnostic_tests"), QStringLiteral("Diagnostic Tests")},
    {QStringLiteral("test_categories"), QStringLiteral("Test Categories")},
    {QStringLiteral("pathologists"), QStringLiteral("Pathologists")},
    {QStringLiteral("receipts"), QStringLiteral("Receipts / Billing")},
    {QStringLiteral("collection_centers"), QStringLiteral("Collection Centers")},
    {QStringLiteral("sample_collectors"), QStringLiteral("Sample Collectors")},
    {QStringLiteral("settings"), QStringLiteral("Settings")},
    {QStringLiteral("advance_payments"), QStringLiteral("Advance Payments")},
    {QStringLiteral("billing"), QStringLiteral("Billing")},
    {QStringLiteral("user_management"), QStringLiteral("User Management")},
    {QStringLiteral("report_templates"), QStringLiteral("Report Templates")},
    {QStringLiteral("invoice_templates"), QStringLiteral("Invoice Templates")},
};

// Group name -> its module keys, both in display order (not the MODULES order).
inline const QList<std::pair<QString, QStringList>> MODULE_GROUPS = {
    {QStringLiteral("Core"),
     {QStringLiteral("dashboard"), QStringLiteral("patients"), QStringLiteral("reports"), QStringLiteral("samples")}},
    {QStringLiteral("Records"),
     {QStringLiteral("doctors"), QStringLiteral("clinics"), QStringLiteral("pathologists"),
      QStringLiteral("collection_centers"), QStringLiteral("sample_collectors")}},
    {QStringLiteral("Tests"), {QStringLiteral("diagnostic_tests"), QStringLiteral("test_categories")}},
    {QStringLiteral("Billing"),
     {QStringLiteral("receipts"), QStringLiteral("advance_payments"), QStringLiteral("billing")}},
    {QStringLiteral("Administration"), {QStringLiteral("settings"), QStringLiteral("user_management")}},
    {QStringLiteral("Templates"), {QStringLiteral("report_templates"), QStringLiteral("invoice_templates")}},
};

inline const QStringList ACTIONS = {QStringLiteral("create"), QStringLiteral("read"), QStringLiteral("update"),
                                    QStringLiteral("delete")};

inline const QHash<QString, QString> ACTION_LABELS = {
    {QStringLiteral("create"), QStringLiteral("Add")},
    {QStringLiteral("read"), QStringLiteral("View")},
    {QStringLiteral("update"), QStringLiteral("Edit")},
    {QStringLiteral("delete"), QStringLiteral("Delete")},
};

inline const QString ROLE_SUPER_ADMIN = QStringLiteral("super_admin");
inline const QString ROLE_STAFF = QStringLiteral("staff");
inline const QStringList ALL_ROLES = {ROLE_SUPER_ADMIN, ROLE_STAFF};

// Ready-made sets; each call builds a new one that the caller may change freely.
PermissionSet get_full_permissions();
PermissionSet get_empty_permissions();
PermissionSet get_readonly_permissions();
PermissionSet get_data_entry_permissions();

// Answers permission questions about a user record (its `role` and `permissions_json`).
// Pure: reads only its arguments, keeps nothing between calls.
class PermissionManager {
public:
    static bool is_super_admin(const Record& user);
    static bool has_permission(const Record& user, const QString& module, const QString& action);
    static bool has_module_access(const Record& user, const QString& module);
    static QStringList get_accessible_modules(const Record& user);
    static QStringList get_module_actions(const Record& user, const QString& module);
    // The stored set; missing, empty, unreadable or non-object text gives an empty set.
    static PermissionSet parse_permissions(const Record& user);
    // Compact JSON text without any blank, non-ASCII as \uXXXX.
    static QString serialize_permissions(const PermissionSet& perms);
    static bool validate_permissions(const PermissionSet& perms);
};
