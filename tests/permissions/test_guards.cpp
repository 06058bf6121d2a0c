/*
 * Checks how the permission guards reach an answer for an object in the page tree. The auth
 * manager is searched from the object up through its parents, while the module id is read from the
 * object alone unless the caller names one. The answer then depends on the user signed in to the
 * manager that was found. Each test starts with nobody signed in, on a new temporary database with
 * a staff and a super admin account, and logs in as the one it needs. The last test covers only
 * the refusal text.
 */
#include "auth/auth_manager.h"
#include "permissions/guards.h"
#include "support/known_account.h"
#include "support/temp_app_data.h"

#include <QTest>

#include <memory>

class TestGuards : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothing_to_ask_means_no();
    void manager_is_found_up_the_parent_chain();
    void module_comes_from_the_widget_itself();
    void staff_answers_data();
    void staff_answers();
    void super_admin_may_do_everything();
    void signed_out_manager_refuses();
    void refusal_message_data();
    void refusal_message();

private:
    // Each of the first three is built from the one before it, and the page refers to the manager.
    // Reverse order is therefore the order for taking them down.
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
    std::unique_ptr<AuthManager> auth_;
    std::unique_ptr<QObject> page_;
};

// QtTest calls this before every test function and every data row, so no login or attached manager
// carries over.
void TestGuards::init()
{
    app_data_ = std::make_unique<TempAppData>();
    database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
    auth_ = std::make_unique<AuthManager>(*database_);
    // The staff account may create, read and update samples but not delete them, and may only read
    // patients. The expected answers below all follow from this set.
    add_known_account(database_->get_connection(), "amna", "staff",
                      R"({"samples": ["create", "read", "update"], "patients": ["read"]})");
    add_known_account(database_->get_connection(), "root", "super_admin", "{}");
    // A plain QObject is enough as a page, since the guards work on any QObject.
    page_ = std::make_unique<QObject>();
    set_auth_manager(page_.get(), auth_.get());
    set_page_module_id(page_.get(), "samples");
}

// The page goes before the manager it refers to, the manager before its database, and the database
// before the folder that holds its file.
void TestGuards::cleanup()
{
    page_.reset();
    auth_.reset();
    database_.reset();
    app_data_.reset();
}

void TestGuards::nothing_to_ask_means_no()
{
    // The super admin is signed in, so the refusals that follow come from a missing manager or
    // module and not from missing rights.
    QVERIFY(auth_->login("root", kKnownPassword));
    QObject orphan;
    set_page_module_id(&orphan, "samples");
    QVERIFY(!_get_auth_manager(&orphan));
    QVERIFY(!can_read(&orphan));
    QVERIFY(!has_permission(&orphan, "samples", "read"));

    // Here the manager is present and the module is lacking. An empty id counts as none, but
    // naming the module in the call is enough.
    QObject unnamed_page;
    set_auth_manager(&unnamed_page, auth_.get());
    QVERIFY(!can_read(&unnamed_page));
    set_page_module_id(&unnamed_page, "");
    QVERIFY(!can_read(&unnamed_page));
    QVERIFY(can_read(&unnamed_page, "samples"));
    QVERIFY(!has_permission(nullptr, "samples", "read"));
}

void TestGuards::manager_is_found_up_the_parent_chain()
{
    QVERIFY(auth_->login("amna", kKnownPassword));
    // The chain is form, section, page, and at first only the page has a manager that counts.
    QObject section(page_.get());
    QObject form(&section);
    set_auth_manager(&form, nullptr);  // a null manager counts as none: the search goes on
    QCOMPARE(_get_auth_manager(&form), auth_.get());
    QVERIFY(can_read(&form, "samples"));

    // A second manager on the same database with no login. The nearest one wins even though it
    // refuses, and the login held by the page's manager does not help.
    AuthManager signed_out(*database_);
    set_auth_manager(&section, &signed_out);
    QCOMPARE(_get_auth_manager(&form), &signed_out);
    QVERIFY(!can_read(&form, "samples"));
}

void TestGuards::module_comes_from_the_widget_itself()
{
    QVERIFY(auth_->login("amna", kKnownPassword));
    QObject form(page_.get());
    // Unlike the manager, the module id is not looked up in the parents.
    QCOMPARE(_get_module_id(&form), QString());
    QVERIFY(!can_read(&form));  // the page's module is not inherited
    set_page_module_id(&form, "patients");
    QVERIFY(can_read(&form));
    QVERIFY(!can_update(&form));
    // A module named in the call overrides the form's own: patients is read-only for this user,
    // samples may be updated. An empty name falls back to the object's own module.
    QVERIFY(can_update(&form, "samples"));
    QVERIFY(can_update(page_.get(), ""));
}

void TestGuards::staff_answers_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("remove");
    // The empty module stands for the page's own, samples, where everything but delete is granted.
    QTest::newRow("page module") << "" << true << true << true << false;
    QTest::newRow("read-only module") << "patients" << false << true << false << false;
    QTest::newRow("closed module") << "reports" << false << false << false << false;
    QTest::newRow("module key case counts") << "Samples" << false << false << false << false;
}

void TestGuards::staff_answers()
{
    QFETCH(QString, module);
    QFETCH(bool, create);
    QFETCH(bool, read);
    QFETCH(bool, update);
    QFETCH(bool, remove);
    QVERIFY(auth_->login("amna", kKnownPassword));
    QCOMPARE(can_create(page_.get(), module), create);
    QCOMPARE(can_read(page_.get(), module), read);
    QCOMPARE(can_update(page_.get(), module), update);
    QCOMPARE(can_delete(page_.get(), module), remove);
    // With no action given, has_permission asks for read.
    QCOMPARE(has_permission(page_.get(), module), read);
}

void TestGuards::super_admin_may_do_everything()
{
    QVERIFY(auth_->login("root", kKnownPassword));
    // Neither the module nor the action has to be a known one: "publish" is granted too.
    for (const QString& module : QStringList{"", "user_management", "contact"}) {
        QVERIFY(can_create(page_.get(), module) && can_read(page_.get(), module));
        QVERIFY(can_update(page_.get(), module) && can_delete(page_.get(), module));
        QVERIFY(has_permission(page_.get(), module, "publish"));
    }
}

// The same page gives a different answer after login and after logout, so the guards ask the
// manager anew on each call.
void TestGuards::signed_out_manager_refuses()
{
    QVERIFY(!can_read(page_.get()));
    QVERIFY(auth_->login("amna", kKnownPassword));
    QVERIFY(can_read(page_.get()));
    auth_->logout();
    QVERIFY(!can_read(page_.get()));
}

void TestGuards::refusal_message_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    // Some actions are reworded for the user: create becomes add, read becomes view and update
    // becomes edit. Delete and unknown actions such as export appear as they are.
    QTest::newRow("delete") << "samples"
                            << "delete"
                            << "You don't have local staff permission to delete in Samples.";
    QTest::newRow("create") << "patients"
                            << "create"
                            << "You don't have local staff permission to add in Patients.";
    QTest::newRow("read") << "diagnostic_tests"
                          << "read"
                          << "You don't have local staff permission to view in Diagnostic Tests.";
    QTest::newRow("update") << "user_management"
                            << "update"
                            << "You don't have local staff permission to edit in User Management.";
    QTest::newRow("other action") << "test_categories"
                                  << "export"
                                  << "You don't have local staff permission to export in Test Categories.";
    // Underscores become blanks and each word gets a capital followed by small letters. A letter
    // after a digit counts as a word start, so templates2x turns into Templates2X.
    QTest::newRow("title rules") << "REPORT_templates2x"
                                 << "read"
                                 << "You don't have local staff permission to view in Report Templates2X.";
}

void TestGuards::refusal_message()
{
    QFETCH(QString, module);
    QFETCH(QString, action);
    QFETCH(QString, message);
    QCOMPARE(access_denied_message(module, action), message);
}

// No widgets are used, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestGuards)
#include "test_guards.moc"
