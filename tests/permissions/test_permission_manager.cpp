/*
 * Pins down how a user record is turned into permission answers and how permission sets are read,
 * written, checked and preset. Most tests build a record with a role and a stored set, then ask
 * PermissionManager's static functions about it. The role is decisive first: a super admin is
 * allowed everything whatever is stored, while staff answers come from the parsed set. The preset
 * functions supply complete sets, whose key order and exact serialized text are part of what is
 * tested.
 */
#include "permissions/permission_manager.h"

#include <QTest>

namespace {

// Takes a QVariant because the stored value may be text, null or an already parsed set, and the
// tests pass all three.
Record staff(const QVariant& permissions_json)
{
    return {{QStringLiteral("role"), QStringLiteral("staff")}, {QStringLiteral("permissions_json"), permissions_json}};
}

}  // namespace

class TestPermissionManager : public QObject {
    Q_OBJECT

private slots:
    void super_admin_roles_data();
    void super_admin_roles();
    void staff_answers_data();
    void staff_answers();
    void accessible_modules_data();
    void accessible_modules();
    void super_admin_is_allowed_everything();
    void unreadable_sets_parse_empty_data();
    void unreadable_sets_parse_empty();
    void parsed_set_is_returned_unchanged();
    void module_actions_are_stored_unfiltered();
    void serialized_text_is_compact();
    void validation_data();
    void validation();
    void presets();
    void presets_are_independent_copies();
};

void TestPermissionManager::super_admin_roles_data()
{
    QTest::addColumn<QVariant>("role");
    QTest::addColumn<bool>("super_admin");
    QTest::newRow("super_admin") << QVariant("super_admin") << true;
    // Case and surrounding blanks do not matter. The plain name admin in the next row counts as
    // super admin as well.
    QTest::newRow("mixed case with blanks") << QVariant("  Super_Admin ") << true;
    QTest::newRow("admin in capitals") << QVariant("ADMIN") << true;
    QTest::newRow("staff") << QVariant("staff") << false;
    // Only the outer blanks are dropped; a blank inside the name is not read as an underscore.
    QTest::newRow("blank instead of underscore") << QVariant("super admin") << false;
    QTest::newRow("underscore left out") << QVariant("superadmin") << false;
    QTest::newRow("null role") << QVariant() << false;
}

void TestPermissionManager::super_admin_roles()
{
    QFETCH(QVariant, role);
    QFETCH(bool, super_admin);
    QCOMPARE(PermissionManager::is_super_admin({{QStringLiteral("role"), role}}), super_admin);
    // A record without any role is not a super admin.
    QVERIFY(!PermissionManager::is_super_admin({}));
}

void TestPermissionManager::staff_answers_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("action");
    // Two separate questions: permitted is the answer for one action, opens is whether the module
    // can be entered at all.
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("opens");

    const QString read_patients = QStringLiteral(R"({"patients":["read"]})");
    QTest::newRow("listed action") << read_patients << "patients"
                                   << "read" << true << true;
    // Create is refused, yet the module opens, because its list holds another action.
    QTest::newRow("unlisted action") << read_patients << "patients"
                                     << "create" << false << true;
    QTest::newRow("module key case counts") << read_patients << "Patients"
                                            << "read" << false << false;
    QTest::newRow("module without entry") << read_patients << "reports"
                                          << "read" << false << false;
    // Profile, shortcuts and dashboard open without an entry, but that grants no action: read is
    // still refused.
    QTest::newRow("profile is always open") << read_patients << "profile"
                                            << "read" << false << true;
    QTest::newRow("shortcuts are always open") << "{}"
                                               << "shortcuts"
                                               << "read" << false << true;
    QTest::newRow("dashboard is always open") << "{}"
                                              << "dashboard"
                                              << "read" << false << true;
    // An entry with an empty list has the same effect as no entry.
    QTest::newRow("empty list closes a module") << R"({"samples": []})"
                                                << "samples"
                                                << "read" << false << false;
    // The set is consulted for any key, even one that is not among the known modules.
    QTest::newRow("non-module key is answered from the set") << R"({"contact": ["read"]})"
                                                             << "contact"
                                                             << "read" << true << true;
    QTest::newRow("non-module key without entry") << "{}"
                                                  << "contact"
                                                  << "read" << false << false;
}

void TestPermissionManager::staff_answers()
{
    QFETCH(QString, stored);
    QFETCH(QString, module);
    QFETCH(QString, action);
    QFETCH(bool, permitted);
    QFETCH(bool, opens);
    const Record user = staff(stored);
    QCOMPARE(PermissionManager::has_permission(user, module, action), permitted);
    QCOMPARE(PermissionManager::has_module_access(user, module), opens);
}

void TestPermissionManager::accessible_modules_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("modules");
    // The dashboard is listed although the stored set does not mention it.
    QTest::newRow("one module") << R"({"patients":["read"]})" << QStringList{"dashboard", "patients"};
    QTest::newRow("dashboard with an empty list") << R"({"dashboard":[]})" << QStringList{"dashboard"};
    // The result follows the module order, so patients comes before reports although it was stored
    // last. Having only update is enough to be listed, and contact is dropped because it is not a
    // module.
    QTest::newRow("module order, not stored order; non-modules left out")
        << R"({"reports": ["read"], "contact": ["read"], "patients": ["update"]})"
        << QStringList{"dashboard", "patients", "reports"};
    QTest::newRow("empty set") << "{}" << QStringList{"dashboard"};
}

void TestPermissionManager::accessible_modules()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, modules);
    QCOMPARE(PermissionManager::get_accessible_modules(staff(stored)), modules);
}

void TestPermissionManager::super_admin_is_allowed_everything()
{
    // For a super admin the stored set has no influence, so null, unreadable text and an empty set
    // must all give full access.
    for (const QVariant& stored : {QVariant(), QVariant("not json"), QVariant("{}")}) {
        const Record admin = {{QStringLiteral("role"), QStringLiteral("super_admin")},
                              {QStringLiteral("permissions_json"), stored}};
        QVERIFY(PermissionManager::has_permission(admin, QStringLiteral("contact"), QStringLiteral("publish")));
        QVERIFY(PermissionManager::has_module_access(admin, QStringLiteral("user_management")));
        QCOMPARE(PermissionManager::get_accessible_modules(admin), MODULES);
        // Even a name that is no module gets the complete list of actions.
        QCOMPARE(PermissionManager::get_module_actions(admin, QStringLiteral("anything")), ACTIONS);
    }
}

void TestPermissionManager::unreadable_sets_parse_empty_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("null") << QVariant();
    QTest::newRow("empty text") << QVariant("");
    QTest::newRow("empty object") << QVariant("{}");
    // Malformed text must end in an empty set and not in an exception that reaches the caller.
    QTest::newRow("not JSON") << QVariant("{patients: read");
    // This row and the next are valid JSON but not an object, so they count as empty too.
    QTest::newRow("JSON array") << QVariant(R"(["patients"])");
    QTest::newRow("JSON number") << QVariant("5");
}

void TestPermissionManager::unreadable_sets_parse_empty()
{
    QFETCH(QVariant, stored);
    const Record user = staff(stored);
    QVERIFY(PermissionManager::parse_permissions(user) == Json::object());
    QVERIFY(!PermissionManager::has_module_access(user, QStringLiteral("patients")));
    // A record that lacks the permissions field altogether is treated like one with an empty set.
    QVERIFY(PermissionManager::parse_permissions({}) == Json::object());
}

void TestPermissionManager::parsed_set_is_returned_unchanged()
{
    const PermissionSet parsed = Json::parse(R"({"reports": ["read"], "patients": ["update", "update"]})");
    // The record carries the parsed set itself instead of text, so nothing has to be parsed again.
    const Record user = staff(QVariant::fromValue(parsed));
    // Comparing the dumped text also covers key order and the repeated update: neither sorting nor
    // removal of duplicates may happen.
    QVERIFY(PermissionManager::parse_permissions(user).dump() == parsed.dump());
    QVERIFY(PermissionManager::has_permission(user, QStringLiteral("patients"), QStringLiteral("update")));
    // Line breaks, tabs and blanks between the tokens of stored text do not disturb the reading.
    QVERIFY(PermissionManager::parse_permissions(staff(QStringLiteral("{\n \"patients\" :\t[\"read\"]\n}")))
                .contains("patients"));
}

void TestPermissionManager::module_actions_are_stored_unfiltered()
{
    const Record user = staff(QStringLiteral(R"({"samples": ["read", "read", "publish"]})"));
    // Both the repeated read and the unknown action publish come back as stored, so callers cannot
    // count on distinct or known actions.
    QCOMPARE(PermissionManager::get_module_actions(user, QStringLiteral("samples")),
             (QStringList{"read", "read", "publish"}));
    QCOMPARE(PermissionManager::get_module_actions(user, QStringLiteral("patients")), QStringList());
}

void TestPermissionManager::serialized_text_is_compact()
{
    const PermissionSet two = Json::parse(R"({"patients": ["create", "read"], "reports": ["read"]})");
    QCOMPARE(PermissionManager::serialize_permissions(two),
             QStringLiteral(R"({"patients":["create","read"],"reports":["read"]})"));
    const QString readonly = PermissionManager::serialize_permissions(get_readonly_permissions());
    // Keys keep the order in which the preset lists them, and no blank follows a colon or comma.
    QVERIFY(readonly.startsWith(QStringLiteral(R"({"dashboard":["read"],"patients":["read"],)")));
    QVERIFY(!readonly.contains(QLatin1Char(' ')));
    PermissionSet foreign = Json::object();
    foreign["r\xC3\xA9sultats"] = Json::array({"read"});
    QCOMPARE(PermissionManager::serialize_permissions(foreign), QStringLiteral(R"({"r\u00e9sultats":["read"]})"));
    // Serializing and parsing again gives back an equal set.
    QVERIFY(PermissionManager::parse_permissions(staff(PermissionManager::serialize_permissions(two))) == two);
}

void TestPermissionManager::validation_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("valid");
    // A set need not mention every module to be valid.
    QTest::newRow("empty map") << "{}" << true;
    QTest::newRow("known actions") << R"({"patients": ["read", "delete"]})" << true;
    // Validation is stricter than reading: get_module_actions hands publish through, but here it
    // makes the set invalid.
    QTest::newRow("unknown action") << R"({"patients": ["publish"]})" << false;
    QTest::newRow("text instead of a list") << R"({"patients": "read"})" << false;
    // The value 5 would be wrong for a module, but keys outside the module list are passed over
    // without a look at their value.
    QTest::newRow("non-module key is skipped") << R"({"contact": 5})" << true;
    QTest::newRow("list instead of a map") << R"(["patients"])" << false;
    QTest::newRow("full preset") << QString::fromStdString(get_full_permissions().dump()) << true;
}

void TestPermissionManager::validation()
{
    QFETCH(QString, set);
    QFETCH(bool, valid);
    // The rows hold well-formed JSON, since the text is parsed before the check; malformed text is
    // the subject of the parsing tests above.
    QCOMPARE(PermissionManager::validate_permissions(Json::parse(set.toStdString())), valid);
}

void TestPermissionManager::presets()
{
    const PermissionSet full = get_full_permissions();
    // One entry per module. A change to the module list has to be reflected in the counts here.
    QCOMPARE(full.size(), size_t(18));
    QStringList keys;
    for (auto it = full.begin(); it != full.end(); ++it) {
        keys.append(QString::fromStdString(it.key()));
        QCOMPARE(QString::fromStdString(it->dump()), QStringLiteral(R"(["create","read","update","delete"])"));
    }
    // The keys are compared as a list, so the preset must have the modules in the same order too.
    QCOMPARE(keys, MODULES);
    // The empty preset is not an empty object: all 18 keys are there, each with an empty list.
    const PermissionSet empty = get_empty_permissions();
    QCOMPARE(empty.size(), size_t(18));
    for (const auto& item : empty.items()) QVERIFY(item.value().empty());

    // Compares the complete text, so order, actions and the empty lists for settings and
    // user_management are all fixed.
    QCOMPARE(PermissionManager::serialize_permissions(get_data_entry_permissions()),
             QStringLiteral(R"({"dashboard":["read"],"patients":["create","read","update"],)"
                            R"("reports":["create","read","update"],"doctors":["read"],"clinics":["read"],)"
                            R"("samples":["create","read","update"],"diagnostic_tests":["read"],)"
                            R"("test_categories":["read"],"pathologists":["read"],"receipts":["create","read"],)"
                            R"("collection_centers":["read"],"settings":[],"advance_payments":["create","read"],)"
                            R"("billing":["create","read"],"user_management":[]})"));
    // Three entries fewer than the full preset. For staff, a module without an entry is refused
    // just like one with an empty list.
    QCOMPARE(get_data_entry_permissions().size(), size_t(15));
}

// The presets are changed by callers, so each call has to hand out a set of its own. Were one
// shared, clearing patients or erasing reports here would show up in the next call.
void TestPermissionManager::presets_are_independent_copies()
{
    PermissionSet changed = get_full_permissions();
    changed["patients"].clear();
    changed.erase("reports");
    QCOMPARE(get_full_permissions()["patients"].size(), size_t(4));
    QVERIFY(get_full_permissions().contains("reports"));

    PermissionSet entry = get_data_entry_permissions();
    // The same check in the other direction: an action added to an empty list must not turn up in
    // a new copy.
    entry["settings"].push_back("delete");
    QVERIFY(get_data_entry_permissions()["settings"].empty());
}

// Only records and JSON are handled, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestPermissionManager)
#include "test_permission_manager.moc"
