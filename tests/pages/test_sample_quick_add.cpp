#include "sample_desk.h"

#include "core/uploads.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/upload_choice.h"
#include "support/picture_bytes.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/inputs.h"

namespace {

const QString kSampleRights = QStringLiteral(R"("samples": ["create", "read", "update", "delete"])");

// The "+" beside a picker, by the module it creates in.
QPushButton* plus_of(SampleFormWidget& form, const QString& module)
{
    for (const auto& [button, key] : std::as_const(form._plus_buttons)) {
        if (key == module) return button;
    }
    return nullptr;
}

}  // namespace

class TestSampleQuickAdd : public QObject {
    Q_OBJECT

private slots:
    void each_plus_follows_its_create_right_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("extra_rights");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = {"patients", "doctors", "sample_collectors", "collection_centers"};
        QTest::newRow("super admin") << "super_admin"
                                     << "" << all;
        QTest::newRow("staff, patients only") << "staff"
                                              << R"(, "patients": ["create"])" << QStringList{"patients"};
        QTest::newRow("staff, collectors only")
            << "staff"
            << R"(, "sample_collectors": ["create", "read"])" << QStringList{"sample_collectors"};
        QTest::newRow("staff, reading only") << "staff"
                                             << R"(, "doctors": ["read"])" << QStringList{};
    }

    void each_plus_follows_its_create_right()
    {
        QFETCH(QString, role);
        QFETCH(QString, extra_rights);
        QFETCH(QStringList, shown);
        SampleDesk desk(role, QStringLiteral("{") + kSampleRights + extra_rights + QStringLiteral("}"));
        desk.open();
        desk.click_new();
        for (const auto& [button, module] : std::as_const(desk.form()._plus_buttons)) {
            QCOMPARE(!button->isHidden(), shown.contains(module));
            QCOMPARE(button->toolTip(), QStringLiteral("Add new"));
        }
    }

    void the_desk_adds_a_collector_and_a_centre_from_the_form()
    {
        SampleDesk desk;
        QTemporaryDir scratch;
        const QString photo = scratch.filePath(QStringLiteral("lata.png"));
        write_file(photo, picture_bytes());
        ScriptedFileDialogs files;
        files.file_answers << photo;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();

        answer_next_modal([](QDialog* dialog) {
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Collection Center")));
            auto* add = dialog->findChild<CollectionCenterFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            QTest::keyClicks(add->name_input, QStringLiteral(" South Wing "));
            QTest::keyClicks(add->address_input, QStringLiteral("2 Hill Road"));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("collection_centers")), Qt::LeftButton);
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored_center =
            *other->query_one(QStringLiteral("SELECT * FROM collection_centers WHERE name = 'South Wing'"));
        const qint64 center = stored_center.value(QStringLiteral("id")).toLongLong();
        QCOMPARE(stored_center.value(QStringLiteral("address")).toString(), QStringLiteral("2 Hill Road"));
        // Fields left empty are stored as nothing.
        QVERIFY(stored_center.value(QStringLiteral("phone")).isNull());
        QVERIFY(stored_center.value(QStringLiteral("manager_name")).isNull());
        QCOMPARE(form.center_combo->currentData().toLongLong(), center);
        QVERIFY(toast_texts().contains(QStringLiteral("Center '\u2068South Wing\u2069' added")));

        answer_next_modal([center](QDialog* dialog) {
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Collector")));
            auto* add = dialog->findChild<CollectorFormWidget*>();
            QVERIFY(add);
            QVERIFY(add->header_label->isHidden());
            QTest::keyClicks(add->fname_input, QStringLiteral("Lata"));
            QTest::keyClicks(add->lname_input, QStringLiteral("Iyer"));
            QTest::keyClicks(add->age_input, QStringLiteral("34"));
            QTest::mouseClick(add->photo_choice->button, Qt::LeftButton);
            // The centre just added is offered.
            add->center_combo->setCurrentIndex(add->center_combo->findData(center));
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("sample_collectors")), Qt::LeftButton);
        const Record stored_collector =
            *other->query_one(QStringLiteral("SELECT * FROM sample_collectors WHERE first_name = 'Lata'"));
        const qint64 collector = stored_collector.value(QStringLiteral("id")).toLongLong();
        QCOMPARE(form.collector_combo->currentData().toLongLong(), collector);
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("Lata Iyer \u2014 South Wing"));
        QVERIFY(toast_texts().contains(QStringLiteral("Collector '\u2068Lata\u2069' added")));
        QCOMPARE(stored_collector.value(QStringLiteral("center_id")).toLongLong(), center);
        QCOMPARE(stored_collector.value(QStringLiteral("age")).toLongLong(), 34);
        const QString stored_photo = stored_collector.value(QStringLiteral("photo_path")).toString();
        QVERIFY2(stored_photo.startsWith(QStringLiteral("uploads/collectors/photo_")), qPrintable(stored_photo));
        QCOMPARE(read_file(resolve_stored_path(stored_photo)), picture_bytes());

        // The sample goes on with what was added.
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        form.collector_combo->setCurrentIndex(form.collector_combo->findData(collector));
        form.center_combo->setCurrentIndex(form.center_combo->findData(center));
        desk.tick(desk.cbc);
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        const Record sample = *other->query_one(QStringLiteral("SELECT * FROM samples"));
        QCOMPARE(sample.value(QStringLiteral("collector_id")).toLongLong(), collector);
        QCOMPARE(sample.value(QStringLiteral("center_id")).toLongLong(), center);
        QCOMPARE(sample.value(QStringLiteral("collected_by")).toString(), QStringLiteral("Lata Iyer"));
    }

    void the_desk_adds_a_doctor_through_the_full_form()
    {
        SampleDesk desk;
        const qint64 city = add_clinic(desk.conn(), QStringLiteral("City Care"));
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        answer_next_modal([city](QDialog* dialog) {
            auto* doctor = dialog->findChild<DoctorFormWidget*>();
            QVERIFY(doctor);
            QVERIFY(read_box(dialog).labels.contains(QStringLiteral("New Doctor")));
            QTest::keyClicks(doctor->name_input, QStringLiteral(" Farah Khan "));
            QTest::keyClicks(doctor->education_input, QStringLiteral("MD"));
            doctor->clinic_combo->setCurrentIndex(doctor->clinic_combo->findData(city));
            QTest::mouseClick(doctor->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("doctors")), Qt::LeftButton);
        const std::unique_ptr<Db> other = desk.db.other_connection();
        const Record stored = *other->query_one(QStringLiteral("SELECT * FROM doctors"));
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Farah Khan"));
        QCOMPARE(stored.value(QStringLiteral("education")).toString(), QStringLiteral("MD"));
        QCOMPARE(stored.value(QStringLiteral("clinic_id")).toLongLong(), city);
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), stored.value(QStringLiteral("id")).toLongLong());
        QVERIFY(toast_texts().contains(QStringLiteral("Doctor '\u2068Farah Khan\u2069' added")));
    }

    void a_reload_that_fails_after_the_add_warns_and_adds_once()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        auto warning = std::make_shared<ShownBox>();
        answer_next_modal([&desk, &warning](QDialog* dialog) {
            auto* add = dialog->findChild<CollectionCenterFormWidget*>();
            QVERIFY(add);
            QTest::keyClicks(add->name_input, QStringLiteral("East Wing"));
            // The catalogue cannot be read once the centre is written.
            desk.conn().execute(QStringLiteral("ALTER TABLE diagnostic_tests RENAME TO diagnostic_tests_away"));
            desk.conn().commit();
            warning = answer_box();
            QTest::mouseClick(add->btn_save, Qt::LeftButton);
        });
        QTest::mouseClick(plus_of(form, QStringLiteral("collection_centers")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&warning] { return !warning->kind.isEmpty(); }, 3000));
        QCOMPARE(warning->kind, QStringLiteral("warning"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(desk.count(QStringLiteral("collection_centers")), 2);
        QVERIFY(!toast_texts().contains(QStringLiteral("Center '\u2068East Wing\u2069' added")));
    }

    void a_closed_dialog_adds_nothing_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("table");
        QTest::newRow("centre") << "collection_centers"
                                << "collection_centers";
        QTest::newRow("collector") << "sample_collectors"
                                   << "sample_collectors";
        QTest::newRow("doctor") << "doctors"
                                << "doctors";
        QTest::newRow("patient") << "patients"
                                 << "patients";
    }

    void a_closed_dialog_adds_nothing()
    {
        QFETCH(QString, module);
        QFETCH(QString, table);
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        const qint64 before = desk.count(table);
        answer_next_modal([](QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QTest::mouseClick(plus_of(form, module), Qt::LeftButton);
        QCOMPARE(desk.count(table), before);
        QCOMPARE(form.patient_combo->currentData().toLongLong(), desk.patient);
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
    }
};

QTEST_MAIN(TestSampleQuickAdd)
#include "test_sample_quick_add.moc"
