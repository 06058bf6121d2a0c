// Adding a missing doctor from inside a form: the doctor form in its "New Doctor" dialog.
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/new_doctor_dialog.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/modern_dialog.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A form that opens the dialog, carrying the signed-in user.
struct Host {
    // The defaults give a user who may do everything the tests need; a test about rights passes
    // its own role and permission JSON. Sign-in comes before set_auth_manager so that the window
    // is handed a signed-in user.
    explicit Host(const QString& role = QStringLiteral("super_admin"),
                  const QString& permissions = QStringLiteral("{}"))
    {
        // qFail records the failure but does not leave the constructor, so the lines below still
        // run.
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        set_auth_manager(&widget, user.auth());
        widget.show();
    }

    Db& conn() { return db.conn(); }

    // Opens the dialog, lets `use` work in it, and returns what the dialog gave back.
    std::optional<AddedDoctor> add(const std::function<void(ModernDialog&, DoctorFormWidget&)>& use)
    {
        // The answer is armed before the dialog opens. A QVERIFY that fails in here returns from
        // the lambda alone, not from the test that called add().
        answer_next_modal([use](QDialog* dialog) {
            auto* modern = qobject_cast<ModernDialog*>(dialog);
            auto* form = dialog->findChild<DoctorFormWidget*>();
            QVERIFY(modern && form);
            use(*modern, *form);
        });
        return add_doctor_in_dialog(services, &widget);
    }

    // Declaration order matters: services is built from db's connection, so db must come first.
    // Destruction runs backwards, so the window goes before the user whose auth manager it was
    // given.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    QWidget widget;
};

}  // namespace

// Tests that touch the database build their own Host, so no doctor, trigger or renamed table
// carries over from one test to the next.
class TestNewDoctorDialog : public QObject {
    Q_OBJECT

private slots:
    void the_full_form_adds_a_doctor_at_once()
    {
        Host host;
        const qint64 city = add_clinic(host.conn(), QStringLiteral("City Care"));
        add_clinic(host.conn(), QStringLiteral("Zen Clinic"));
        const std::optional<AddedDoctor> added = host.add([city](ModernDialog& dialog, DoctorFormWidget& form) {
            QVERIFY(read_box(&dialog).labels.contains(QStringLiteral("New Doctor")));
            const int screen = QGuiApplication::primaryScreen()->geometry().width();
            // Nine tenths of the screen width, capped at 850: a 1920 pixel screen gives 1728 and
            // so 850, an 800 pixel screen gives 720.
            QCOMPARE(dialog.maximumWidth(), std::min(static_cast<int>(screen * 0.9), 850));
            QVERIFY(form.header_label->isHidden());
            // The form brings its own save and cancel buttons, so a dialog footer must be absent
            // or hidden, and the form's own header gives way to the dialog title.
            QVERIFY(!dialog.footer || dialog.footer->isHidden());
            // Nothing is chosen for the new doctor until the desk picks it.
            QCOMPARE(form.clinic_combo->currentIndex(), 0);
            // The blanks around the name are deliberate: the name handed back below must be
            // trimmed to "Farah Khan".
            QTest::keyClicks(form.name_input, QStringLiteral("  Farah Khan "));
            QTest::keyClicks(form.contact_input, QStringLiteral("98765 43210"));
            form.clinic_combo->setCurrentIndex(form.clinic_combo->findData(city));
            form.commission_input->setValue(7.5);
            QTest::mouseClick(form.btn_save, Qt::LeftButton);
        });
        QVERIFY(added);
        QCOMPARE(added->name, QStringLiteral("Farah Khan"));
        // No open transaction here, and the row read through a second connection, together show
        // that the save was committed; SQLite hides uncommitted rows from other connections.
        QVERIFY(!host.conn().in_transaction());
        const Record stored = *host.db.other_connection()->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value(QStringLiteral("id")).toLongLong(), added->id);
        // The number was typed without a dialling code, and the stored one carries +91 in front.
        QCOMPARE(stored.value(QStringLiteral("contact_number")).toString(), QStringLiteral("+91 98765 43210"));
        QCOMPARE(stored.value(QStringLiteral("clinic_id")).toLongLong(), city);
        QCOMPARE(stored.value(QStringLiteral("commission_percent")).toDouble(), 7.5);
    }

    void a_check_or_a_refused_write_keeps_the_dialog_and_one_doctor_is_stored()
    {
        Host host;
        // The insert itself fails with a text the test can recognise, so the error box can be
        // checked for exactly that text.
        host.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON doctors "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // SQLite schema changes belong to a transaction. Left uncommitted, the trigger could
        // vanish with the rollback of the insert it refuses.
        host.conn().commit();
        // Shared pointers let the answering lambdas fill these boxes while the test reads them
        // after the doctor dialog has closed.
        auto check = std::make_shared<ShownBox>();
        auto error = std::make_shared<ShownBox>();
        const std::optional<AddedDoctor> added = host.add([&](ModernDialog& dialog, DoctorFormWidget& form) {
            answer_next_modal([check](QDialog* box) {
                *check = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            QTest::mouseClick(form.btn_save, Qt::LeftButton);
            // Waiting until the first box was read keeps the two answers apart: the next one is
            // armed for the database error, not for the empty name.
            QTRY_VERIFY(!check->labels.isEmpty());
            QTest::keyClicks(form.name_input, QStringLiteral("Farah"));
            answer_next_modal([error](QDialog* box) {
                *error = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            QTest::mouseClick(form.btn_save, Qt::LeftButton);
            QTRY_VERIFY(!error->labels.isEmpty());
            QVERIFY(dialog.isVisible());
            QCOMPARE(form.name_input->text(), QStringLiteral("Farah"));
            // The refused insert must leave no transaction behind, or the DROP TRIGGER below would
            // join it.
            QVERIFY(!host.conn().in_transaction());
            host.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
            host.conn().commit();
            QTest::mouseClick(form.btn_save, Qt::LeftButton);
        });
        QVERIFY(check->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(check->message, QStringLiteral("Doctor Name is required."));
        QVERIFY(error->labels.contains(QStringLiteral("Error")));
        QCOMPARE(error->message, QStringLiteral("disk full"));
        QVERIFY(added);
        // Save was clicked three times: without a name, against the trigger, and with the way
        // clear. One row means the first two left nothing.
        QCOMPARE(host.db.count(QStringLiteral("doctors")), 1);
    }

    void closing_adds_nothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Close") << "Close";
        QTest::newRow("Escape") << "Escape";
    }
    void closing_adds_nothing()
    {
        QFETCH(QString, how);
        Host host;
        // A name is typed first, so leaving the dialog has something to throw away.
        const std::optional<AddedDoctor> added = host.add([how](ModernDialog& dialog, DoctorFormWidget& form) {
            QTest::keyClicks(form.name_input, QStringLiteral("Farah"));
            if (how == QStringLiteral("Close")) {
                QTest::mouseClick(form.btn_cancel, Qt::LeftButton);
            } else {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            }
        });
        QVERIFY(!added);
        QCOMPARE(host.db.count(QStringLiteral("doctors")), 0);
    }

    void hospitals_that_cannot_be_read_open_no_dialog()
    {
        Host host;
        // With the table renamed, the query for the hospital list fails before there is a dialog
        // to show.
        host.conn().execute(QStringLiteral("ALTER TABLE clinics RENAME TO clinics_away"));
        host.conn().commit();
        const auto shown = answer_box();
        // Called directly and not through add(), because no doctor dialog opens here and the one
        // box to answer is the error.
        QVERIFY(!add_doctor_in_dialog(host.services, &host.widget));
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QVERIFY(shown->message.startsWith(QStringLiteral("Failed to open the doctor form:\n")));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void without_the_create_right_nothing_is_stored()
    {
        // Reading doctors is allowed and creating them is not, so the dialog opens and the refusal
        // comes at Save.
        Host host(QStringLiteral("staff"), R"({"doctors": ["read"], "samples": ["create"]})");
        auto denied = std::make_shared<ShownBox>();
        const std::optional<AddedDoctor> added = host.add([denied](ModernDialog& dialog, DoctorFormWidget& form) {
            QTest::keyClicks(form.name_input, QStringLiteral("Farah"));
            answer_next_modal([denied](QDialog* box) {
                *denied = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            QTest::mouseClick(form.btn_save, Qt::LeftButton);
            QTRY_VERIFY(!denied->labels.isEmpty());
            // The refused save leaves the dialog open, so the test has to close it for add() to
            // return.
            dialog.reject();
        });
        QVERIFY(!added);
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(host.db.count(QStringLiteral("doctors")), 0);
    }
};

QTEST_MAIN(TestNewDoctorDialog)
#include "test_new_doctor_dialog.moc"
