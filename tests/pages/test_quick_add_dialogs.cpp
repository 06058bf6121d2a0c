/*
 * Drives the quick-add forms for centres, hospitals, doctors and collectors through typed input,
 * then checks both the dialog's state and the rows left in the database. A test builds an Opener
 * first, since it supplies the database, the services and the signed-in parent widget that the
 * dialogs need. Anything that answers a modal window has to be armed before the call that opens
 * it, because that call does not return until the window closes. A successful save is recognised
 * by new_id being set; a refused one leaves it empty and the dialog on screen.
 */
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/forms/quick_add_dialogs.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/modal_answer.h"
#include "support/program_style.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

#include <QComboBox>
#include <QCompleter>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// A picker of the opening form inside a host that carries the signed-in user.
struct Opener {
    // The defaults give a super_admin with no explicit permissions, so only a test about rights
    // has to pass a role and a JSON object of its own.
    explicit Opener(const QString& role = QStringLiteral("super_admin"),
                    const QString& permissions = QStringLiteral("{}"))
    {
        // qFail records the failure but does not leave the constructor or the test, so the lines
        // after it still run.
        if (!user.sign_in(QStringLiteral("desk"), role, permissions))
            QTest::qFail("sign-in refused", __FILE__, __LINE__);
        // The user is attached before any dialog is created with this host as its parent.
        set_auth_manager(&host, user.auth());
        host.show();
    }

    Db& conn() { return db.conn(); }

    // Members are built in declaration order: the database must come before the services, which
    // take its connection in their initialiser.
    RepoDatabase db;
    Services services{db.conn()};
    SignedInUser user;
    QWidget host;
    // Declared after its parent so that it is destroyed first and leaves the host's child list. In
    // the other order the host would delete a child that is a member, not a heap object.
    IconComboBox picker{&host};
};

// Saves the open dialog and expects it to stay open under a box; returns what the box showed.
std::shared_ptr<ShownBox> save_refused(QuickAddDialog& dialog)
{
    // Armed before accept(), which blocks inside the box until it is answered. The shared result
    // is filled in during that call, so it is read only afterwards.
    const auto shown = answer_box();
    dialog.accept();
    return shown;
}

// Keeps the combo's own order and includes any placeholder row, so one comparison checks both the
// contents and the sorting.
QStringList item_texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

}  // namespace

// Every test that opens a dialog makes its own Opener, so expected row counts such as 0 or 1 are
// exact and do not depend on the order of the tests. The application's style is what they share.
class TestQuickAddDialogs : public QObject {
    Q_OBJECT

private slots:
    // The forms are shot in the look the program gives them.
    void initTestCase() { style_as_the_program(ThemeManager::current().name); }

    // The blank names differ on purpose: "" is an untouched field, while " " and "  " show that
    // spaces alone count as missing.
    void each_dialog_asks_for_its_required_fields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("message");
        QTest::newRow("centre without a name") << "center"
                                               << "  "
                                               << "Center Name is required";
        QTest::newRow("hospital without a name") << "clinic"
                                                 << ""
                                                 << "Hospital Name is required";
        QTest::newRow("doctor without a name") << "doctor"
                                               << " "
                                               << "Name is required";
        QTest::newRow("collector without a first name") << "collector"
                                                        << ""
                                                        << "First Name is required";
        // The first name is filled in here so that the check gets past it and reaches the centre.
        QTest::newRow("collector without a centre") << "collector"
                                                    << "Ravi"
                                                    << "Center is required";
    }

    void each_dialog_asks_for_its_required_fields()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, message);
        Opener opener;
        // With a centre on offer, the collector is refused because none was chosen, not because
        // the list is empty.
        add_center(opener.conn(), QStringLiteral("North Lab"));
        // Declared after the opener, so the dialog is deleted before its parent host and is not
        // deleted twice.
        std::unique_ptr<QuickAddDialog> dialog;
        if (kind == "center") {
            auto* d = new QuickAddCenterDialog(opener.services.collection_centers, &opener.host);
            d->name_input->setText(first);
            dialog.reset(d);
        } else if (kind == "clinic") {
            auto* d = new QuickAddClinicDialog(opener.services.clinics, &opener.host);
            d->name_input->setText(first);
            dialog.reset(d);
        } else if (kind == "doctor") {
            auto* d = new QuickAddDoctorDialog(opener.services, &opener.host);
            d->name_input->setText(first);
            dialog.reset(d);
        } else {
            auto* d = new QuickAddCollectorDialog(opener.services, &opener.host);
            d->fname_input->setText(first);
            dialog.reset(d);
        }
        dialog->show();
        const auto shown = save_refused(*dialog);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation")));
        QCOMPARE(shown->message, message);
        // The box alone would not prove a refusal: the dialog must also hold no id and still be
        // open for correction.
        QVERIFY(!dialog->new_id);
        QVERIFY(dialog->isVisible());
    }

    // The pickers are outlined as the full forms' combos are, amber in no theme.
    void the_pickers_are_outlined_as_form_combos_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kind");
        // Two themes by two pickers give four rows, named like "hospital light".
        for (const char* theme : {"light", "dark"}) {
            for (const char* kind : {"hospital", "centre"})
                QTest::addRow("%s %s", kind, theme) << QString::fromLatin1(theme) << QString::fromLatin1(kind);
        }
    }
    void the_pickers_are_outlined_as_form_combos()
    {
        QFETCH(QString, theme);
        QFETCH(QString, kind);
        // The theme is switched before the widgets are made, and the expected colour is read from
        // current_theme after the switch.
        style_as_the_program(theme);
        Opener opener;
        std::unique_ptr<QuickAddDialog> dialog;
        QComboBox* picker = nullptr;
        if (kind == "hospital") {
            auto* doctor = new QuickAddDoctorDialog(opener.services, &opener.host);
            picker = doctor->clinic_combo;
            dialog.reset(doctor);
        } else {
            auto* collector = new QuickAddCollectorDialog(opener.services, &opener.host);
            picker = collector->center_combo;
            dialog.reset(collector);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The resting outline is what is measured, so the picker must not hold the focus.
        picker->clearFocus();
        // Samples the topmost pixel row at mid-width, clear of the corners: a picker 300 px wide
        // is read at (150, 0).
        const QColor top = picker->grab().toImage().pixelColor(picker->width() / 2, 0);
        // name() gives the colour as #rrggbb, so alpha takes no part in the comparison.
        QCOMPARE(top.name(), QColor(current_theme.border).name());
        // The style belongs to the whole application, so the light one is put back for the tests
        // that follow.
        style_as_the_program(QStringLiteral("light"));
    }

    // Digits are what count: "-1" has one and "call me" none, both under 7, while the last number
    // has 16, one over the limit of 15.
    void a_quick_doctor_contact_number_is_checked_as_on_the_doctor_form_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative") << "-1"
                                  << "Phone number must have at least 7 digits.";
        QTest::newRow("letters") << "call me"
                                 << "Phone number must have at least 7 digits.";
        QTest::newRow("too long") << "1234567890123456"
                                  << "Phone number must have at most 15 digits.";
    }
    void a_quick_doctor_contact_number_is_checked_as_on_the_doctor_form()
    {
        QFETCH(QString, contact);
        QFETCH(QString, message);
        Opener opener;
        QuickAddDoctorDialog dialog(opener.services, &opener.host);
        dialog.show();
        // Sent as key presses, so whatever the field does with typed input takes part, which
        // setText() would bypass.
        QTest::keyClicks(dialog.name_input, QStringLiteral("Dr. Nair"));
        QTest::keyClicks(dialog.contact_input, contact);
        const auto shown = save_refused(dialog);
        QVERIFY(shown->labels.contains(QStringLiteral("Validation")));
        QCOMPARE(shown->message, message);
        QVERIFY(!dialog.new_id);
        QVERIFY(dialog.isVisible());
        QCOMPARE(opener.db.count(QStringLiteral("doctors")), 0);
    }

    void the_hospital_dialog_opens_at_its_own_small_size()
    {
        Opener opener;
        QuickAddClinicDialog clinic(opener.services.clinics, &opener.host);
        clinic.show();
        // The size is compared only once the window system has shown the window.
        QVERIFY(QTest::qWaitForWindowExposed(&clinic));
        QCOMPARE(clinic.size(), QSize(500, 300));
        clinic.grab().save(shot_path(QStringLiteral("quick_add_hospital")));
        // A form of several fields keeps the wide form size.
        QuickAddDoctorDialog doctor(opener.services, &opener.host);
        doctor.show();
        // The bound is the smaller of 800 px and nine tenths of the screen: a 1920 px screen gives
        // min(800, 1728) = 800, an 800 px one gives 720.
        QVERIFY(doctor.width() >= std::min(800, doctor.screen()->geometry().width() * 9 / 10));
    }

    void a_doctor_without_a_hospital_is_stored_and_chosen()
    {
        Opener opener;
        add_clinic(opener.conn(), QStringLiteral("City Hospital"));
        QuickAddDoctorDialog dialog(opener.services, &opener.host);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Doctor"));
        QCOMPARE(item_texts(dialog.clinic_combo), (QStringList{"-- No Hospital --", "City Hospital"}));
        // Runs while run_quick_add below is blocked in the dialog. The spaces around the name are
        // typed to show that they are trimmed before storing.
        answer_next_modal([&dialog](QDialog*) {
            QTest::keyClicks(dialog.name_input, QStringLiteral(" Dr. Nair "));
            QTest::keyClicks(dialog.contact_input, QStringLiteral("98450 12345"));
            click_button(&dialog, QStringLiteral("Save"));
        });
        opener.picker.addItem(QStringLiteral("-- none --"));
        // The callback refills the opener's picker from the table with each id as item data, which
        // is what the final check compares with the stored row.
        QVERIFY(run_quick_add(dialog, &opener.picker, [&opener] {
            for (const Record& row : opener.conn().query(QStringLiteral("SELECT id, name FROM doctors")))
                opener.picker.addItem(row.value("name").toString(), row.value("id"));
        }));
        // The save made the doctor durable.
        const std::unique_ptr<Db> other = opener.db.other_connection();
        // Read over a second connection, which sees only committed rows; the saving connection
        // would also show an insert still pending.
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value("name").toString(), QStringLiteral("Dr. Nair"));
        QCOMPARE(stored.value("contact_number").toString(), QStringLiteral("98450 12345"));
        QCOMPARE(stored.value("email").toString(), QString());
        QCOMPARE(stored.value("commission_percent").toDouble(), 0.0);
        QVERIFY(stored.value("clinic_id").isNull());
        QCOMPARE(opener.picker.currentData().toLongLong(), stored.value("id").toLongLong());
    }

    // The dialog asks no gender; the collector is stored under the first one the full form offers.
    void a_quick_collector_is_stored_as_male_with_its_centre()
    {
        Opener opener;
        const qint64 center = add_center(opener.conn(), QStringLiteral("North Lab"));
        QuickAddCollectorDialog dialog(opener.services, &opener.host);
        dialog.show();
        QTest::keyClicks(dialog.fname_input, QStringLiteral(" Ravi "));
        // Chosen by id, not by position, so the test does not depend on how the list is ordered.
        dialog.center_combo->setCurrentIndex(dialog.center_combo->findData(center));
        click_button(&dialog, QStringLiteral("Save"));
        QVERIFY(dialog.new_id);
        const std::unique_ptr<Db> other = opener.db.other_connection();
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM sample_collectors"));
        QCOMPARE(stored.value("first_name").toString(), QStringLiteral("Ravi"));
        // A last name left blank is stored as NULL, not as an empty text.
        QVERIFY(stored.value("last_name").isNull());
        QCOMPARE(stored.value("gender").toString(), QStringLiteral("Male"));
        QVERIFY(stored.value("age").isNull());
        QCOMPARE(stored.value("center_id").toLongLong(), center);
    }

    void a_nested_hospital_is_chosen_in_name_order_and_kept_when_the_doctor_is_cancelled()
    {
        Opener opener;
        add_clinic(opener.conn(), QStringLiteral("alpha Clinic"));
        add_clinic(opener.conn(), QStringLiteral("Zeta Hospital"));
        QuickAddDoctorDialog dialog(opener.services, &opener.host);
        // Entered before the nested dialog opens, to prove later that reloading the hospitals
        // leaves the rest of the form alone.
        dialog.name_input->setText(QStringLiteral("typed before"));
        dialog.show();
        answer_next_modal([](QDialog* nested) {
            auto* clinic = qobject_cast<QuickAddClinicDialog*>(nested);
            // A failed QVERIFY returns from this lambda only; it marks the test as failed but does
            // not stop the outer function.
            QVERIFY(clinic);
            QTest::keyClicks(clinic->name_input, QStringLiteral("  Metro Care "));
            // Return in the name field saves the nested dialog, with no button pressed.
            QTest::keyClick(clinic->name_input, Qt::Key_Return);
        });
        dialog.on_quick_add_clinic();
        // The order is case-sensitive: "M" and "Z" sort before the lower-case "a", so "alpha
        // Clinic" comes last, and the new hospital lands between the placeholder and "Zeta
        // Hospital".
        QCOMPARE(item_texts(dialog.clinic_combo),
                 (QStringList{"-- No Hospital --", "Metro Care", "Zeta Hospital", "alpha Clinic"}));
        QCOMPARE(dialog.clinic_combo->currentText(), QStringLiteral("Metro Care"));
        QCOMPARE(dialog.name_input->text(), QStringLiteral("typed before"));
        dialog.grab().save(shot_path(QStringLiteral("quick_add_doctor_with_new_hospital")));
        // The completer finds a hospital by any part of its name, in any case.
        dialog.clinic_combo->completer()->setCompletionPrefix(QStringLiteral("CLIN"));
        // "CLIN" sits in the middle of "alpha Clinic" and in another case, and no other entry
        // contains it, so a prefix or case-sensitive match would find nothing.
        QCOMPARE(dialog.clinic_combo->completer()->currentCompletion(), QStringLiteral("alpha Clinic"));
        dialog.reject();
        QVERIFY(!dialog.new_id);
        const std::unique_ptr<Db> other = opener.db.other_connection();
        // The nested save commits on its own, so rejecting the doctor dialog does not take the
        // hospital back.
        QCOMPARE(other->scalar(QStringLiteral("SELECT COUNT(*) FROM clinics WHERE name = 'Metro Care'")).toInt(), 1);
        QCOMPARE(opener.db.count(QStringLiteral("doctors")), 0);
    }

    void a_failed_write_keeps_the_dialog_and_a_second_save_makes_one()
    {
        Opener opener;
        // The trigger makes every insert into this table fail with the given text, standing in for
        // a write error at the moment of saving.
        opener.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON collection_centers "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        // Committed here so that a transaction found open after the save could only come from the
        // save itself.
        opener.conn().commit();
        QuickAddCenterDialog dialog(opener.services.collection_centers, &opener.host);
        dialog.show();
        dialog.name_input->setText(QStringLiteral("North Lab"));
        const auto shown = save_refused(dialog);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QVERIFY(shown->message.contains(QStringLiteral("disk full")));
        QVERIFY(!dialog.new_id);
        QVERIFY(dialog.isVisible());
        // RAISE(ABORT) undoes the statement but leaves its transaction open, so this holds only if
        // the failed save was rolled back.
        QVERIFY(!opener.conn().in_transaction());

        opener.conn().execute(QStringLiteral("DROP TRIGGER refuse"));
        opener.conn().commit();
        // The same dialog is saved again with its text untouched, and no answer is armed because
        // no box is expected.
        dialog.accept();
        QVERIFY(dialog.new_id);
        QCOMPARE(opener.db.count(QStringLiteral("collection_centers")), 1);
        const Record stored = *opener.conn().query_one(QStringLiteral("SELECT * FROM collection_centers"));
        QCOMPARE(stored.value("address").toString(), QString());
        // The line above would pass for NULL too; this one pins the blank address down as an empty
        // text.
        QVERIFY(!stored.value("address").isNull());
    }

    // Neither user may create collectors, so both saves are refused. They differ in the right to
    // create centres, which decides whether the nested plus button shows.
    void without_the_create_right_nothing_is_added_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<bool>("nested_plus");
        QTest::newRow("no collector right") << R"({"collection_centers": ["create"]})" << true;
        QTest::newRow("no centre right either") << R"({"sample_collectors": ["read"]})" << false;
    }

    void without_the_create_right_nothing_is_added()
    {
        QFETCH(QString, permissions);
        QFETCH(bool, nested_plus);
        Opener opener(QStringLiteral("staff"), permissions);
        const qint64 center = add_center(opener.conn(), QStringLiteral("North Lab"));
        QuickAddCollectorDialog dialog(opener.services, &opener.host);
        dialog.show();
        QPushButton* plus = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            // The button has no text to search for, so it is recognised by being blank and 42 px
            // square. Hidden children are found as well, which the second row relies on.
            if (button->text().isEmpty() && button->size() == QSize(42, 42)) plus = button;
        }
        QVERIFY(plus);
        QCOMPARE(plus->isVisible(), nested_plus);
        // Name and centre are both valid, so the missing right is the only reason left for a
        // refusal.
        dialog.fname_input->setText(QStringLiteral("Ravi"));
        dialog.center_combo->setCurrentIndex(dialog.center_combo->findData(center));
        const auto shown = save_refused(dialog);
        QVERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QVERIFY(!dialog.new_id);
        QCOMPARE(opener.db.count(QStringLiteral("sample_collectors")), 0);
    }
};

// Supplies main() with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestQuickAddDialogs)
#include "test_quick_add_dialogs.moc"
