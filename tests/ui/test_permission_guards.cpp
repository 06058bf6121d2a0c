/*
 * Checks the permission guards with a real login: a staff account that may create, read and update
 * samples, and nothing else. The init step builds a database, a signed-in AuthManager and a page
 * carrying both that manager and the module id "samples", which the guards look up through the
 * widget they are given. Guards change the widgets quietly, while enforce_permission returns a
 * bool and opens a modal box on refusal, so tests expecting a refusal queue the answer first.
 */
#include "auth/auth_manager.h"
#include "support/known_account.h"
#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestPermissionGuards : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buttons_and_widgets_are_hidden_when_refused();
    void allowed_actions_change_nothing();
    void refused_action_shows_access_denied();
    void unplaced_widget_is_refused();

private:
    // Each member depends on the ones above it: the database file lies in the temporary folder,
    // the manager refers to the database, and the page is given the manager. cleanup() therefore
    // releases them from the bottom up.
    std::unique_ptr<TempAppData> app_data_;
    std::unique_ptr<LocalDatabase> database_;
    std::unique_ptr<AuthManager> auth_;
    std::unique_ptr<QWidget> page_;
};

void TestPermissionGuards::init()
{
    app_data_ = std::make_unique<TempAppData>();
    database_ = std::make_unique<LocalDatabase>(app_data_->root() + QStringLiteral("/lab.db"));
    // The account has to exist before the login below can succeed.
    add_known_account(database_->get_connection(), "amna", "staff", R"({"samples": ["create", "read", "update"]})");
    auth_ = std::make_unique<AuthManager>(*database_);
    QVERIFY(auth_->login("amna", kKnownPassword));
    page_ = std::make_unique<QWidget>();
    set_auth_manager(page_.get(), auth_.get());
    set_page_module_id(page_.get(), "samples");
}

void TestPermissionGuards::cleanup()
{
    page_.reset();
    auth_.reset();
    database_.reset();
    app_data_.reset();
}

void TestPermissionGuards::buttons_and_widgets_are_hidden_when_refused()
{
    auto* delete_button = new QPushButton("Delete", page_.get());
    auto* report_panel = new QWidget(page_.get());
    page_->show();
    QVERIFY(delete_button->isVisible() && report_panel->isVisible());

    // The empty module name falls back to the page's own "samples", where "delete" is not among
    // the granted actions.
    guard_button(delete_button, page_.get(), QString(), "delete");
    QVERIFY(!delete_button->isVisible());
    QVERIFY(!delete_button->isEnabled());

    guard_widget(report_panel, page_.get(), "reports");
    QVERIFY(!report_panel->isVisible());
    // guard_widget only hides, unlike guard_button, which also disables.
    QVERIFY(report_panel->isEnabled());
}

void TestPermissionGuards::allowed_actions_change_nothing()
{
    auto* new_button = new QPushButton("New", page_.get());
    auto* hidden_earlier = new QPushButton("Edit", page_.get());
    hidden_earlier->setVisible(false);
    hidden_earlier->setEnabled(false);
    page_->show();

    guard_button(new_button, page_.get());
    guard_button(hidden_earlier, page_.get(), "samples", "update");
    guard_widget(hidden_earlier, page_.get());
    QVERIFY(new_button->isVisible() && new_button->isEnabled());
    // A permitted action must not show or enable a button that the page itself had hidden or
    // disabled for another reason.
    QVERIFY(!hidden_earlier->isVisible());
    QVERIFY(!hidden_earlier->isEnabled());
    QVERIFY(enforce_permission(page_.get(), "samples", "create"));
}

void TestPermissionGuards::refused_action_shows_access_denied()
{
    ShownBox shown;
    // Queued before the call because the modal box blocks enforce_permission until something
    // closes it.
    answer_next_modal([&](QDialog* box) {
        shown = read_box(box);
        click_button(box, "OK");
    });
    QVERIFY(!enforce_permission(page_.get(), "samples", "delete"));
    QCOMPARE(shown.kind, QStringLiteral("warning"));
    QVERIFY(shown.labels.contains("Access Denied"));
    QCOMPARE(shown.message, QStringLiteral("You don't have local staff permission to delete in Samples."));
}

void TestPermissionGuards::unplaced_widget_is_refused()
{
    // This widget has neither a manager nor a module id. Naming "samples" explicitly does not
    // help: without a manager the answer is refusal, even for actions the signed-in account holds.
    QWidget unplaced;
    auto* button = new QPushButton("New", &unplaced);
    // Shown first, because a child of a hidden window is never visible and the check below would
    // pass without the guard.
    unplaced.show();
    guard_button(button, &unplaced, "samples");
    QVERIFY(!button->isVisible());

    ShownBox shown;
    answer_next_modal([&](QDialog* box) {
        shown = read_box(box);
        click_button(box, "OK");
    });
    QVERIFY(!enforce_permission(&unplaced, "samples", "read"));
    // The action "read" is worded as "view" in the message.
    QCOMPARE(shown.message, QStringLiteral("You don't have local staff permission to view in Samples."));
}

QTEST_MAIN(TestPermissionGuards)
#include "test_permission_guards.moc"
