// A laboratory's working week, through the program's own start-up and windows on one data folder
// that outlives every run: the administrator sets the laboratory up (settings, a hospital, a
// referring doctor on commission, a collection centre, a collector with a photo, a pathologist
// with a signature, the picked files then deleted); registers a patient with two tests and their
// results and prints the report; takes an advance and bills the rest with a discount; gives a
// data-entry account its rights, which then meets only what they allow; backs up to the loopback
// Drive, deletes the patient and restores them without a restart; a last start finds every page
// of the table as its real page. Each step runs on what the one before left, so a failed step
// skips the rest. Screens go to screenshots/week_*.png, the PDFs' page images to week_pdf/.
#include "core/isolated_text.h"
#include "e2e/loopback_drive.h"
#include "e2e/program_run.h"
#include "e2e/wizard_inputs.h"
#include "pages/advance_payments/advance_payment_dialog.h"
#include "pages/clinics/clinic_form_widget.h"
#include "pages/clinics/clinics_page.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/commissions/doctor_commission_table.h"
#include "pages/dashboard/dashboard_page.h"
#include "pages/doctors/doctor_form_widget.h"
#include "pages/doctors/doctors_page.h"
#include "pages/pathologists/file_upload_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/pathologists_page.h"
#include "pages/patients/patients_page.h"
#include "pages/profile/profile_page.h"
#include "pages/receipts/billing_lines_model.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/report_card_widget.h"
#include "pages/reports/reports_page.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "pages/sample_collectors/upload_choice.h"
#include "pages/settings/backup_sync_card.h"
#include "pages/settings/general_settings_card.h"
#include "pages/settings/settings_page.h"
#include "pages/user_management/permissions_form_widget.h"
#include "pages/user_management/user_form_widget.h"
#include "pages/user_management/user_management_page.h"
#include "permissions/permission_manager.h"
#include "render/printed_flags.h"
#include "support/pdf_read_back.h"
#include "support/scripted_seams.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/stat_card.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <ctime>
#include <type_traits>

namespace {

// Plays a week of laboratory work as a chain of slots that share one data folder, data_. Each slot
// starts the program through run_, signs in, works the real widgets with key presses and clicks,
// then checks the result in the database, on the page or in the PDF read back, and closes the
// program again. What one slot stores is the input of the next, so the constants here are typed in
// one step and expected in later ones. A failure sets broken_, and init() then skips what follows.
// Modal boxes block the click that opens them, so their answers are set up beforehand.
const QString kAdminName = QStringLiteral("Irfan Qureshi");
const QString kAdminUser = QStringLiteral("irfan");
const QString kAdminPassword = QStringLiteral("Week-0f-work");

// The second account, made by the administrator in the data-entry step and then used for a sign-in
// of its own.
const QString kStaffName = QStringLiteral("Priya Shah");
const QString kStaffUser = QStringLiteral("priya");
const QString kStaffPassword = QStringLiteral("Front-desk-7");

const QString kLabName = QStringLiteral("Riverside Pathology Lab");
// Saved once on the settings page, then expected as the preselected code of the hospital form and
// the wizard, and as the prefix of the stored numbers, such as "+44 2079460000".
const QString kPhoneCode = QStringLiteral("+44");
const QString kHospital = QStringLiteral("St Anne Hospital");
const QString kDoctor = QStringLiteral("Nadia Hassan");
const QString kCenter = QStringLiteral("Harbour Collection Point");
const QString kCollector = QStringLiteral("Owen");
const QString kPathologist = QStringLiteral("Helen Carter");

const QString kCbc = QStringLiteral("Complete Blood Count (CBC)");
const QString kUrine = QStringLiteral("Urine Routine Examination");
const QString kSampleLabel = QStringLiteral("RPL-2026-0107");
// Set in the wizard, so nothing printed depends on the day the test runs.
const QDate kReportDay(2026, 12, 22);
// A high haemoglobin (12 - 16), a low platelet count (150000 - 450000), a normal red cell count
// (4.0 - 5.5) and a positive nitrite (Negative); all but the red cell count print flagged.
struct TypedResult {
    // Used twice: to find the input box in the wizard and, joined to the value by a space, as text
    // the PDF must contain. It therefore has to match the parameter's name in both places.
    QString parameter;
    QString value;
    // Whether the printed row should stand out as abnormal. The report check counts these and
    // compares the sum with the flagged rows found in the PDF.
    bool flagged;
};
// Three of the four entries are flagged, so the printed report has to show exactly three flagged
// rows. The unflagged one proves that normal results are left alone.
const QList<TypedResult> kTypedResults{
    {QStringLiteral("Hemoglobin (Hb)"), QStringLiteral("17.9"), true},
    {QStringLiteral("Platelet Count"), QStringLiteral("95000"), true},
    {QStringLiteral("RBC Count"), QStringLiteral("4.8"), false},
    {QStringLiteral("Nitrite"), QStringLiteral("Positive"), true},
};

void capture(QWidget* widget, const QString& name) { save_screenshot(widget, QStringLiteral("week_") + name); }

// The ink of the pathologist's signature, a colour nothing else on a report has.
const QColor kSignatureInk(150, 20, 160);

// A picture a person might pick: `size` filled with `colour`, a stroke of `ink` across it.
void write_picture(const QString& path, QSize size, const QColor& colour, const QColor& ink = Qt::darkBlue)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(QPen(ink, 8));
    // Runs from the lower left to the upper right, 8 pixels in from the corners: for the 300 by
    // 100 signature that is from (8, 92) to (292, 8).
    painter.drawLine(QPoint(8, size.height() - 8), QPoint(size.width() - 8, 8));
    // The painter has to let go of the image before it is saved, so that all drawing is finished.
    painter.end();
    // The suffix of the path picks the format, here PNG or JPEG. A failure marks the test as
    // failed but returns only from this helper, so the calling slot goes on to its next line.
    QVERIFY(image.save(path));
}

// Every "module:action" a set of rights grants, sorted: the grid stores its modules in its own
// order and leaves out the ones without a tick.
QStringList granted_rights(const PermissionSet& rights)
{
    QStringList granted;
    for (const auto& [module, actions] : rights.items()) {
        // Flattens the nested form into one list: a module "clinics" with the actions "create" and
        // "read" gives "clinics:create" and "clinics:read". A module with an empty action list
        // adds nothing.
        for (const auto& action : actions) granted << QString::fromStdString(module + ':' + action.get<std::string>());
    }
    granted.sort();
    return granted;
}

// A figure as the receipt prints it.
QString two_places(double amount) { return QString::number(amount, 'f', 2); }

// A path stored relative to the data folder, as a file there.
QFileInfo stored_file(const TempAppData& data, const QString& stored)
{
    // The base is the directory that holds the database file, so a stored "uploads/a.png" is
    // looked for in the uploads folder beside the database.
    return QFileInfo(QDir(QFileInfo(data.db_path()).absolutePath()).filePath(stored));
}

}  // namespace

// Qt Test calls the private slots in the order they are declared, and the story depends on it:
// moving a slot, or adding one that changes the record counts, alters what the later slots find.
class WorkingWeekTest : public QObject {
    Q_OBJECT

public:
    // argc is passed on by reference because QApplication keeps a reference to it, which has to
    // stay valid as long as the application lives.
    WorkingWeekTest(int& argc, char** argv) : run_(argc, argv) {}

private slots:
    void init()
    {
        // Qt Test calls init() before each slot and before each row of a data-driven slot, so one
        // failing page in the last test also skips the pages after it.
        if (broken_) QSKIP("an earlier step failed; this one builds on it");
    }

    void cleanup()
    {
        // The flag is set here and never cleared, so a slot that was merely skipped does not let
        // the following ones run again.
        if (QTest::currentTestFailed()) broken_ = true;
    }

    void cleanupTestCase()
    {
        // The pages go before the Drive they use, the Drive before the application.
        if (run_.corvun) run_.corvun->controller.reset();
        drive_.reset();
        run_.corvun.reset();
    }

    void the_administrator_sets_the_laboratory_up()
    {
        run_.start();
        const ProgramRun::Registration registered = run_.register_super_admin(kAdminName, kAdminUser, kAdminPassword);
        QVERIFY(registered.window);
        MainWindow& window = *registered.window;

        // Stands for the places a user picks files from. It is removed before the slot ends, so
        // the later checks can succeed only on copies the program made itself.
        QTemporaryDir picked;
        const QString logo = picked.filePath(QStringLiteral("lab logo.png"));
        const QString photo = picked.filePath(QStringLiteral("owen.jpg"));
        const QString signature = picked.filePath(QStringLiteral("signature.png"));
        write_picture(logo, {240, 120}, QColor(20, 140, 130));
        write_picture(photo, {160, 200}, QColor(230, 180, 150));
        write_picture(signature, {300, 100}, Qt::white, kSignatureInk);
        // Supplies the paths for the file choosers. Each upload below adds one path to
        // file_answers immediately before its click, so the answer is ready when the program asks.
        ScriptedFileDialogs files;

        // The laboratory's name, logo and dialling code come first: every form after them uses them.
        auto* settings = open_page<SettingsPage>(window, QStringLiteral("settings"));
        QVERIFY(settings);
        GeneralSettingsCard& general = *settings->general_settings;
        // keyClicks() types into whatever text is there, so the field is emptied first to leave
        // only the new name.
        general.billing_company_name->clear();
        QTest::keyClicks(general.billing_company_name, kLabName);
        files.file_answers << logo;
        QTest::mouseClick(general.btn_upload_logo, Qt::LeftButton);
        QVERIFY(!general.logo_preview->pixmap().isNull());
        click_text(general, QStringLiteral("Save Lab Settings"));
        // findData() gives -1 for an unknown code, which would leave the box without a selection.
        // The next line catches that before anything is saved.
        general.phone_country_code_combo->setCurrentIndex(general.phone_country_code_combo->findData(kPhoneCode));
        QVERIFY(general.phone_country_code_combo->currentIndex() >= 0);
        click_text(general, QStringLiteral("Save Phone Settings"));
        capture(&window, QStringLiteral("settings"));
        // Reads the database and not the widgets, so it proves that the save reached the disk.
        // Each row comes back as one string with the columns joined by '|'.
        const QStringList lab =
            stored_rows(data_, QStringLiteral("SELECT billing_company_name, billing_logo_path FROM system_settings"));
        QCOMPARE(lab.size(), 1);
        QCOMPARE(lab.first().section(QLatin1Char('|'), 0, 0), kLabName);
        // Takes everything after the first '|', so the path stays whole even if it contained that
        // character itself.
        const QString stored_logo = lab.first().section(QLatin1Char('|'), 1);
        QVERIFY2(stored_logo.startsWith(QStringLiteral("uploads/")), qPrintable(stored_logo));
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT value FROM app_settings WHERE key = 'phone_country_code'")),
                 QStringList{kPhoneCode});

        auto* clinics = open_page<ClinicsPage>(window, QStringLiteral("clinics"));
        QVERIFY(clinics);
        press_new(window);
        QTest::keyClicks(clinics->form_widget->name_input, kHospital);
        QTest::keyClicks(clinics->form_widget->address_input, QStringLiteral("12 Quay Road"));
        QTest::keyClicks(clinics->form_widget->contact_input, QStringLiteral("2079460000"));
        // Shows that the form picked up the dialling code saved a moment ago. The stored number
        // below is made of this code, a space and the typed digits.
        QCOMPARE(clinics->form_widget->phone_country_combo->currentData().toString(), kPhoneCode);
        QTest::mouseClick(clinics->form_widget->btn_save, Qt::LeftButton);
        // The data folder started without hospitals, so one row means that the save worked and the
        // list was refreshed. The same reasoning serves the other lists in this slot.
        QTRY_COMPARE(clinics->list_table->row_count(), 1);
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT name, contact_number FROM clinics")),
                 QStringList{kHospital + QStringLiteral("|+44 2079460000")});

        auto* doctors = open_page<DoctorsPage>(window, QStringLiteral("doctors"));
        QVERIFY(doctors);
        press_new(window);
        DoctorFormWidget& doctor = *doctors->form_widget;
        QTest::keyClicks(doctor.name_input, kDoctor);
        doctor.clinic_combo->setCurrentIndex(doctor.clinic_combo->findText(kHospital));
        // findText() gives -1 when the hospital is not offered. Index 0 is refused as well, so the
        // choice has to be a later entry of the box.
        QVERIFY(doctor.clinic_combo->currentIndex() > 0);
        // This rate comes back in the billing step, where the dashboard has to show "10.0%" and a
        // tenth of the list price as the doctor's commission.
        doctor.commission_input->setValue(10);
        capture(&window, QStringLiteral("doctor_form"));
        QTest::mouseClick(doctor.btn_save, Qt::LeftButton);
        QTRY_COMPARE(doctors->list_table->row_count(), 1);
        // The join returns a row only when the doctor's clinic_id points to an existing hospital,
        // so the link is checked along with the two names.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT d.name, c.name, d.commission_percent FROM doctors d "
                                                   "JOIN clinics c ON c.id = d.clinic_id")),
                 QStringList{kDoctor + QLatin1Char('|') + kHospital + QStringLiteral("|10")});

        auto* centers = open_page<CollectionCentersPage>(window, QStringLiteral("collection_centers"));
        QVERIFY(centers);
        press_new(window);
        QTest::keyClicks(centers->form_widget->name_input, kCenter);
        QTest::keyClicks(centers->form_widget->manager_input, QStringLiteral("Mary Lane"));
        QTest::mouseClick(centers->form_widget->btn_save, Qt::LeftButton);
        QTRY_COMPARE(centers->list_table->row_count(), 1);

        auto* collectors = open_page<SampleCollectorsPage>(window, QStringLiteral("sample_collectors"));
        QVERIFY(collectors);
        press_new(window);
        CollectorFormWidget& collector = *collectors->form_widget;
        QTest::keyClicks(collector.fname_input, kCollector);
        QTest::keyClicks(collector.lname_input, QStringLiteral("Price"));
        QTest::keyClicks(collector.age_input, QStringLiteral("31"));
        collector.center_combo->setCurrentIndex(collector.center_combo->findText(kCenter));
        QVERIFY(collector.center_combo->currentIndex() >= 0);
        // Queued before the click, because the path is asked for while the click is being handled.
        files.file_answers << photo;
        QTest::mouseClick(collector.photo_choice->button, Qt::LeftButton);
        QCOMPARE(collector.photo_choice->path(), photo);
        QTest::mouseClick(collector.btn_save, Qt::LeftButton);
        QTRY_COMPARE(collectors->list_table->row_count(), 1);

        auto* pathologists = open_page<PathologistsPage>(window, QStringLiteral("pathologists"));
        QVERIFY(pathologists);
        press_new(window);
        PathologistFormWidget& pathologist = *pathologists->form_widget;
        QTest::keyClicks(pathologist.name_input, kPathologist);
        QTest::keyClicks(pathologist.education_input, QStringLiteral("MBBS, FRCPath"));
        QTest::keyClicks(pathologist.designation_input, QStringLiteral("Consultant Pathologist"));
        files.file_answers << signature;
        QTest::mouseClick(pathologist.signature_input->browse_button, Qt::LeftButton);
        QCOMPARE(pathologist.signature_input->get_file_path(), signature);
        // The wizard steps in the report slot choose no pathologist, yet the printed report has to
        // carry this one's name, title and signature. The stored is_default value is checked
        // further down.
        pathologist.default_checkbox->setChecked(true);
        QTest::mouseClick(pathologist.btn_save, Qt::LeftButton);
        QTRY_COMPARE(pathologists->list_table->row_count(), 1);
        capture(&window, QStringLiteral("pathologists"));

        // The picked files go; the copies in the data folder are what the records name.
        QVERIFY(picked.remove());
        // The join ties the photo check to the collection centre: a collector saved without the
        // centre would give no row at all.
        const QStringList images =
            stored_rows(data_, QStringLiteral("SELECT c.photo_path, n.name FROM sample_collectors c "
                                              "JOIN collection_centers n ON n.id = c.center_id"));
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.first().section(QLatin1Char('|'), 1), kCenter);
        const QStringList signatures =
            stored_rows(data_, QStringLiteral("SELECT signature, is_default FROM pathologists"));
        QCOMPARE(signatures.size(), 1);
        QCOMPARE(signatures.first().section(QLatin1Char('|'), 1), QStringLiteral("1"));
        for (const QString& stored :
             {stored_logo, images.first().section(QLatin1Char('|'), 0, 0), signatures.first().section('|', 0, 0)}) {
            // Three separate things are asked of each picture: the record holds a path relative to
            // the data folder, a file exists there, and that file still decodes as an image.
            QVERIFY2(stored.startsWith(QStringLiteral("uploads/")), qPrintable(stored));
            QVERIFY2(stored_file(data_, stored).isFile(), qPrintable(stored));
            QVERIFY2(!QImage(stored_file(data_, stored).filePath()).isNull(), qPrintable(stored));
        }
        // Closing here makes the next slot read everything from the data folder, with nothing left
        // over in memory.
        run_.close();
    }

    void a_new_start_shows_the_collector_with_the_stored_photo()
    {
        MainWindow* signed_in = start_signed_in();
        QVERIFY(signed_in);
        auto* collectors = open_page<SampleCollectorsPage>(*signed_in, QStringLiteral("sample_collectors"));
        QVERIFY(collectors);
        QTRY_COMPARE(collectors->list_table->row_count(), 1);
        // Column 1 of the list shows the first and last name joined, although they were typed into
        // two fields.
        QCOMPARE(collectors->list_table->text(0, 1), QStringLiteral("Owen Price"));
        QVERIFY(!collector_photo(*collectors).isNull());
        capture(signed_in, QStringLiteral("collectors"));
        run_.close();
    }

    void a_referred_patient_is_registered_and_the_report_printed()
    {
        MainWindow* signed_in = start_signed_in();
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        // Qt delivers a window's shortcuts only while that window is active, so Ctrl+P is sent
        // after the activation is confirmed.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
        // Read straight after the key press without a wait, so the shortcut has to switch to the
        // patients page while it is being handled. The wizard itself may come up a little later.
        auto* patients = qobject_cast<PatientsPage*>(window.content_area->currentWidget());
        QVERIFY(patients);
        NewReportWizardForm& wizard = *patients->new_report_wizard();
        QTRY_COMPARE(patients->stacked_widget->currentWidget(), &wizard);

        wizard.title_combo->setCurrentIndex(wizard.title_combo->findText(QStringLiteral("Mr.")));
        QTest::keyClicks(wizard.fname_input, QStringLiteral("Daniel"));
        QTest::keyClicks(wizard.lname_input, QStringLiteral("Brooks"));
        QTest::keyClicks(wizard.age_input, QStringLiteral("45"));
        wizard.gender_combo->setCurrentIndex(wizard.gender_combo->findText(QStringLiteral("Male")));
        QCOMPARE(wizard.phone_country_combo->currentData().toString(), kPhoneCode);
        QTest::keyClicks(wizard.phone_input, QStringLiteral("7700900123"));
        // Matches a part of the entry, since the box may show more than the name. A search without
        // a hit leaves no text, which the check on currentText() then reports.
        wizard.collector_combo->setCurrentIndex(
            wizard.collector_combo->findText(QStringLiteral("Owen Price"), Qt::MatchContains));
        QVERIFY2(wizard.collector_combo->currentText().contains(QStringLiteral("Owen Price")),
                 qPrintable(wizard.collector_combo->currentText()));
        QTest::mouseClick(wizard.btn_next, Qt::LeftButton);
        QCOMPARE(wizard.wizard_stack->currentIndex(), 1);

        QTest::keyClicks(wizard.sample_id_input, kSampleLabel);
        wizard.date_input->setDate(kReportDay);
        wizard.doctor_combo->setCurrentIndex(wizard.doctor_combo->findText(kDoctor, Qt::MatchContains));
        QVERIFY2(wizard.doctor_combo->currentText().contains(kDoctor), qPrintable(wizard.doctor_combo->currentText()));
        for (const QString& test : {kCbc, kUrine}) {
            tick_test(data_, wizard, test);
            // Checks inside tick_test() end only that helper when they fail. Without this test the
            // slot would carry on with a test left unticked and fail later in a less obvious
            // place.
            if (QTest::currentTestFailed()) return;
        }
        QTest::mouseClick(wizard.btn_next2, Qt::LeftButton);
        // The step index moves only when the wizard accepts the page, so this also shows that the
        // sample and test choices were complete enough.
        QCOMPARE(wizard.wizard_stack->currentIndex(), 2);

        // The report has a date field of its own besides the sample date, and both are fixed to
        // the same day.
        wizard.report_date_input->setDate(kReportDay);
        for (const TypedResult& result : kTypedResults) {
            // A null box means the wizard offers no input for that parameter, so the message names
            // the parameter that is missing.
            QLineEdit* box = result_box(wizard, result.parameter);
            QVERIFY2(box, qPrintable(result.parameter));
            QTest::keyClicks(box, result.value);
        }
        capture(&window, QStringLiteral("wizard_results"));
        QTest::mouseClick(wizard.btn_finish, Qt::LeftButton);
        QTRY_COMPARE(window.windowTitle(), QStringLiteral("Reports - Corvun"));
        // One row through three joins proves that patient, collector, sample and doctor are linked
        // by their ids, and not merely that each was stored.
        QCOMPARE(
            stored_rows(data_, QStringLiteral("SELECT p.first_name, p.phone, c.first_name, d.name, s.sample_id "
                                              "FROM patients p JOIN sample_collectors c ON c.id = p.collector_id "
                                              "JOIN samples s ON s.patient_id = p.id "
                                              "JOIN doctors d ON d.id = s.doctor_id")),
            QStringList{QStringLiteral("Daniel|+44 7700900123|Owen|") + kDoctor + QLatin1Char('|') + kSampleLabel});

        auto* reports = qobject_cast<ReportsPage*>(window.content_area->currentWidget());
        QVERIFY(reports);
        // The list loads on its own time: an idle page may still be empty and a filled one may
        // still be loading, so both conditions are awaited together.
        QTRY_VERIFY(!reports->is_loading() && reports->table->row_count() == 1);
        capture(&window, QStringLiteral("reports"));
        auto done = std::make_shared<ShownBox>();
        // The boxes come one after another: the preview, the header question, then the message
        // with the saved path. Each handler sets up the next one before it clicks, because the
        // click may not return until the following box has been closed.
        answer_next_modal([done](QDialog* preview) {
            capture(preview, QStringLiteral("report_preview"));
            answer_next_modal([done](QDialog* question) {
                answer_next_modal([done](QDialog* box) {
                    *done = read_box(box);
                    click_button(box, QStringLiteral("OK"));
                });
                click_button(question, QStringLiteral("Yes (With Header/Footer)"));
            });
            click_button(preview, QStringLiteral("Download PDF"));
        });
        press_row_button(*reports->table, 0, QStringLiteral("Generate"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString prefix = QStringLiteral("PDF automatically saved to:\n");
        // The remainder of the message is the path of the PDF, so the prefix has to match exactly
        // before it is cut off for reading the file.
        QVERIFY2(done->message.startsWith(prefix), qPrintable(done->message));

        const PdfReadBack read = read_back_pdf(done->message.mid(prefix.size()),
                                               QDir::current().filePath(QStringLiteral("week_pdf/report")));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QStringList printed{QStringLiteral("Daniel Brooks"), QStringLiteral("Dr. ") + kDoctor, kPathologist,
                            QStringLiteral("Consultant Pathologist")};
        int flagged = 0;
        for (const TypedResult& result : kTypedResults) {
            // Name and value are looked for as one piece, such as "Hemoglobin (Hb) 17.9", so a
            // value printed beside the wrong parameter is not accepted.
            printed << result.parameter + QLatin1Char(' ') + result.value;
            flagged += result.flagged ? 1 : 0;
        }
        QVERIFY2(read.missing(printed).isEmpty(),
                 qPrintable(QStringLiteral("not read: %1\nread:\n%2")
                                .arg(read.missing(printed).join(QStringLiteral(", ")), read.text)));
        // For the values above the sum is three. Comparing for equality catches both an abnormal
        // result without its flag and a normal one that has it.
        QCOMPARE(flagged_rows(read), flagged);
        // The pages are pictures: the signature shows as its ink on them, from the copy in the
        // data folder.
        int signature_ink = 0;
        // The ink is added up over all pages, so the check does not depend on which page carries
        // the signature.
        for (const QString& page : read.page_images) {
            const QImage image(page);
            signature_ink += count_color(image, image.rect(), kSignatureInk, 60);
        }
        QVERIFY(signature_ink > 0);
        run_.close();
    }

    void an_advance_is_taken_and_the_rest_billed_with_a_discount()
    {
        MainWindow* signed_in = start_signed_in();
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        // No page is opened first: the dashboard has to be the one on screen directly after the
        // sign-in.
        auto* dashboard = qobject_cast<DashboardPage*>(window.content_area->currentWidget());
        QVERIFY(dashboard);

        // Set up before the click that opens the dialog. The QVERIFY checks in here leave only
        // this lambda when they fail, not the slot.
        answer_next_modal([](QDialog* dialog) {
            auto* advance = qobject_cast<AdvancePaymentDialog*>(dialog);
            QVERIFY(advance);
            advance->pt_combo->setCurrentIndex(
                advance->pt_combo->findText(QStringLiteral("Daniel Brooks"), Qt::MatchContains));
            // The reports offered depend on the chosen patient, so the list is given time to fill
            // before an entry is picked.
            QTRY_VERIFY(advance->report_combo->count() > 0);
            advance->report_combo->setCurrentIndex(advance->report_combo->count() - 1);
            QTest::keyClicks(advance->amount_input, QStringLiteral("300"));
            advance->date_edit->setDate(kReportDay);
            capture(advance, QStringLiteral("advance"));
            // The two leading spaces belong to the button's text, which has to match as a whole.
            click_button(advance, QStringLiteral("  Save Payment"));
        });
        QTest::mouseClick(dashboard->btn_advance_payment, Qt::LeftButton);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The join keeps only an advance whose report exists, so the row shows the amount, the
        // chosen day and a 1 for the link.
        QCOMPARE(stored_rows(data_, QStringLiteral("SELECT a.amount, a.payment_date, r.id IS NOT NULL "
                                                   "FROM advance_payments a JOIN reports r ON r.id = a.report_id")),
                 QStringList{QStringLiteral("300|2026-12-22|1")});

        auto* billing = open_page<BillingPage>(window, QStringLiteral("billing"));
        QVERIFY(billing);
        press_new(window);
        ReceiptFormWidget& form = *billing->form_widget();
        // Index 0 does not count as a hit, so the loop waits until the patient appears as a later
        // entry of the box.
        QTRY_VERIFY(form.pt_combo->findText(QStringLiteral("Daniel Brooks"), Qt::MatchContains) > 0);
        form.pt_combo->setCurrentIndex(form.pt_combo->findText(QStringLiteral("Daniel Brooks"), Qt::MatchContains));
        QTRY_COMPARE(form._report_cards.size(), 1);
        QTRY_VERIFY(form._report_cards.first()->isVisible());
        QTest::mouseClick(form._report_cards.first(), Qt::LeftButton);
        // Clicking the report's card brings over one billing line for each of its two tests, the
        // blood count and the urine examination.
        QTRY_COMPARE(form.billing_lines->rowCount(), 2);
        form.f_disc_pct->clear();
        QTest::keyClicks(form.f_disc_pct, QStringLiteral("10"));
        form.f_tax->clear();
        QTest::keyClicks(form.f_tax, QStringLiteral("5"));
        capture(&window, QStringLiteral("billing_form"));
        QTest::mouseClick(form.btn_generate, Qt::LeftButton);
        // The page returns to the first view of its stack when the receipt has been stored. The
        // line below then waits for the refreshed list with its single row.
        QTRY_COMPARE(billing->stacked_widget->currentIndex(), 0);
        QTRY_VERIFY(!billing->is_loading() && billing->table->row_count() == 1);

        // Takes the prices from the program's own test catalogue, so the expected figures follow a
        // change of price. An empty answer turns into 0 and is stopped by the next check.
        const double list_price =
            stored_rows(data_, QStringLiteral("SELECT SUM(price) FROM diagnostic_tests WHERE name IN (?, ?)"),
                        {kCbc, kUrine})
                .value(0)
                .toDouble();
        QVERIFY(list_price > 300);
        const QStringList billed = stored_rows(
            data_, QStringLiteral("SELECT total_amount, discount, tax, grand_total, receipt_number FROM receipts"));
        QCOMPARE(billed.size(), 1);
        const QStringList figures = billed.first().split(QLatin1Char('|'));
        // With a list price of 1000 the discount is 100, the tax is 5% of the remaining 900, which
        // is 45, and the receipt asks for 1000 - 100 + 45 - 300 = 645. Tax is worked out after the
        // discount and before the advance.
        const double discount = list_price * 0.10;
        const double tax = (list_price - discount) * 0.05;
        // QCOMPARE allows a small rounding difference between doubles, so the sums need not agree
        // to the last bit.
        QCOMPARE(figures.at(0).toDouble(), list_price);
        QCOMPARE(figures.at(1).toDouble(), discount);
        QCOMPARE(figures.at(2).toDouble(), tax);
        // The receipt bills what the advance leaves.
        const double billed_total = list_price - discount + tax - 300;
        QCOMPARE(figures.at(3).toDouble(), billed_total);
        capture(&window, QStringLiteral("receipts"));

        ScriptedFileDialogs files;
        RecordedUrls opened;
        const QString pdf = QDir::current().filePath(QStringLiteral("week_pdf/receipt.pdf"));
        // The folder has to exist before the program is told to save the PDF into it.
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        files.file_answers << pdf;
        // Arranged before the button is pressed. The record it returns is filled when the box
        // appears and read once no modal box is left.
        const auto saved = answer_box(QStringLiteral("OK"));
        press_row_button(*billing->table, 0, QStringLiteral("PDF"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(saved->message, QStringLiteral("PDF saved to:\n") + pdf);
        const PdfReadBack read = read_back_pdf(pdf, QDir::current().filePath(QStringLiteral("week_pdf/receipt")));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        // The lines, then the totals box from the subtotal down to the grand total.
        const QStringList printed{kLabName,
                                  figures.at(4),
                                  kCbc,
                                  kUrine,
                                  QStringLiteral("Tax:"),
                                  QStringLiteral("Advance:"),
                                  QStringLiteral("Grand Total:"),
                                  two_places(list_price),
                                  two_places(discount),
                                  two_places(tax),
                                  QStringLiteral("300.00"),
                                  two_places(billed_total)};
        // missing() returns the expected texts that were not found, so a failure lists exactly
        // those beside the whole text that was read.
        QVERIFY2(read.missing(printed).isEmpty(),
                 qPrintable(QStringLiteral("not read: %1\nread:\n%2")
                                .arg(read.missing(printed).join(QStringLiteral(", ")), read.text)));

        window.switch_page(QStringLiteral("dashboard"));
        QTRY_VERIFY(!dashboard->is_loading() && dashboard->_cached_result);
        // One of each record of the week so far; the revenue card is what the reports' tests list at.
        for (const char* counted : {"patients", "clinics", "doctors", "pathologists", "collection_centers",
                                    "sample_collectors", "samples", "reports"}) {
            // Each card needs its own wait. The counts cover the week up to this point, so a step
            // that adds another patient or sample has to change the expected "1".
            QTRY_COMPARE(dashboard->cards.value(QLatin1String(counted))->value_lbl->text(), QStringLiteral("1"));
        }
        // The card shows the list price rounded to a whole number, without the discount, the tax
        // or the advance: 1000 would read "₹1000".
        QCOMPARE(dashboard->cards.value(QStringLiteral("receipts"))->value_lbl->text(),
                 QStringLiteral("₹%1").arg(qRound(list_price)));
        DoctorCommissionTable& commissions = *dashboard->doctor_commission_table;
        // The commission table has a refresh of its own, so it is asked to reload before its
        // single doctor is awaited.
        QTest::mouseClick(commissions.refresh_btn, Qt::LeftButton);
        QTRY_VERIFY(commissions.tree->topLevelItemCount() == 1);
        const QTreeWidgetItem* doctor_row = commissions.tree->topLevelItem(0);
        // The expected name goes through isolated() too, so that the comparison is made with the
        // same form of the text as on the page.
        QCOMPARE(doctor_row->text(0), QStringLiteral("Dr. ") + isolated(kDoctor) + QStringLiteral(" (10.0%)"));
        QCOMPARE(doctor_row->text(3), QStringLiteral("10.0%"));
        // The commission is taken from the full list price, not from the discounted bill: a list
        // price of 1000 gives "₹100.00" at 10%.
        QCOMPARE(doctor_row->text(4), QStringLiteral("₹") + two_places(list_price * 0.10));
        capture(&window, QStringLiteral("dashboard"));
        run_.close();
    }

    void a_data_entry_account_meets_only_what_its_rights_allow()
    {
        MainWindow* admin = start_signed_in();
        QVERIFY(admin);
        auto* users = open_page<UserManagementPage>(*admin, QStringLiteral("user_management"));
        QVERIFY(users);
        press_new(*admin);
        UserFormWidget& account = *users->add_form;
        QTest::keyClicks(account.username_input, kStaffUser);
        QTest::keyClicks(account.password_input, kStaffPassword);
        QTest::keyClicks(account.fullname_input, kStaffName);
        // The slot leaves the role as the form offers it, so this confirms that a new account
        // begins as staff unless someone chooses otherwise.
        QCOMPARE(account.role_combo->currentText(), ROLE_STAFF);
        QTest::mouseClick(account.btn_save, Qt::LeftButton);
        // The administrator already has a row, so the new account makes two. Row 1 is confirmed to
        // be the new one because the button pressed next is addressed by that row number.
        QTRY_VERIFY(users->table->row_count() == 2 && users->table->text(1, 1) == kStaffUser);
        press_row_button(*users->table, 1, QStringLiteral("Permissions"));
        PermissionsFormWidget& rights = *users->edit_form;
        QTRY_COMPARE(users->stacked->currentWidget(), &rights);
        // The button fills in a ready-made set of rights. What gets stored is compared with
        // get_data_entry_permissions() further down.
        click_text(rights, QStringLiteral("Data Entry"));
        capture(admin, QStringLiteral("staff_rights"));
        QTest::mouseClick(rights.btn_save, Qt::LeftButton);
        QTRY_COMPARE(users->stacked->currentIndex(), 0);
        const QStringList stored = stored_rows(
            data_, QStringLiteral("SELECT role, permissions_json FROM users WHERE username = ?"), {kStaffUser});
        QCOMPARE(stored.size(), 1);
        // Rebuilds the two fields that parse_permissions() is given here. The rights are
        // everything after the first '|', so the JSON text is not cut short.
        const Record written{{QStringLiteral("role"), stored.first().section(QLatin1Char('|'), 0, 0)},
                             {QStringLiteral("permissions_json"), stored.first().section(QLatin1Char('|'), 1)}};
        QCOMPARE(written.value(QStringLiteral("role")).toString(), ROLE_STAFF);
        QCOMPARE(granted_rights(PermissionManager::parse_permissions(written)),
                 granted_rights(get_data_entry_permissions()));
        // Ends the administrator's session before closing, so the next start can go through the
        // sign-in with the staff account.
        run_.sign_out();
        run_.close();

        run_.start();
        MainWindow* signed_in = run_.sign_in(kStaffUser, kStaffPassword, QStringLiteral("staff"));
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;
        // Data entry may bill but neither manage accounts nor change settings.
        const QStringList entries = shown_ids(window.sidebar->buttons);
        QVERIFY2(entries.contains(QStringLiteral("billing")), qPrintable(entries.join(QLatin1Char(' '))));
        for (const QString& forbidden : {QStringLiteral("user_management"), QStringLiteral("settings")})
            QVERIFY2(!entries.contains(forbidden), qPrintable(forbidden));
        capture(&window, QStringLiteral("staff_home"));

        // Reaching past the sidebar: a forbidden page by its id, a new hospital or doctor (read
        // only here) by its shortcut.
        const auto press = [&window](Qt::Key key) {
            QApplication::setActiveWindow(&window);
            // If the window does not become active, no key is sent. No refusal box appears then,
            // and the check on its labels fails.
            if (QTest::qWaitForWindowActive(&window)) QTest::keyClick(&window, key, Qt::ControlModifier);
        };
        const QString no_module = QStringLiteral("You don't have permission to access this module.");
        // Pairs an attempt with the message it has to produce. The first two emit the sidebar's
        // signal directly, since the account has no button to click for those pages.
        const QList<std::pair<std::function<void()>, QString>> attempts{
            {[&] { emit window.sidebar->page_changed(QStringLiteral("settings")); }, no_module},
            {[&] { emit window.sidebar->page_changed(QStringLiteral("user_management")); }, no_module},
            {[&] { press(Qt::Key_H); }, QStringLiteral("You don't have local staff permission to add in Clinics.")},
            {[&] { press(Qt::Key_D); }, QStringLiteral("You don't have local staff permission to add in Doctors.")},
        };
        for (const auto& [attempt, message] : attempts) {
            // Prepared anew for each attempt and before it runs, since the refusal comes as a
            // modal box that has to be answered.
            const auto refusal = answer_box(QStringLiteral("OK"));
            attempt();
            QTRY_VERIFY(!QApplication::activeModalWidget());
            // An attempt that opened no box leaves the record empty and is caught here, so a
            // forbidden action going through in silence counts as a failure.
            QVERIFY2(refusal->labels.contains(QStringLiteral("Access Denied")), qPrintable(message));
            QCOMPARE(refusal->message, message);
        }
        // Beyond the message, the refused pages must not have been built at all, which rules out a
        // page that exists but stays hidden.
        QVERIFY(!window.pages.contains(QStringLiteral("settings")));
        QVERIFY(!window.pages.contains(QStringLiteral("user_management")));

        auto* profile = open_page<ProfilePage>(window, QStringLiteral("profile"));
        QVERIFY(profile);
        QStringList shown;
        // The heading is awaited first because the label texts are gathered only once afterwards.
        // Gathering them too early would miss lines that are still being filled in.
        QTRY_VERIFY(shown_label(*profile, QStringLiteral("Your Permissions")));
        for (const QLabel* label : profile->findChildren<QLabel*>()) shown << label->text();
        for (const QString& line : {QStringLiteral("Staff"), QStringLiteral("• Patients: Create, Read, Update"),
                                    QStringLiteral("• Clinics: Read"), QStringLiteral("• Billing: Create, Read")})
            QVERIFY2(shown.contains(line), qPrintable(line));
        for (const QString& absent : {QStringLiteral("Settings"), QStringLiteral("User Management")}) {
            // filter() finds the word anywhere in a label, so a line such as "• Settings: Read" is
            // caught too, whereas the allowed lines above have to match in full.
            const QStringList lines = shown.filter(absent);
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char(' '))));
        }
        capture(&window, QStringLiteral("staff_profile"));
        run_.sign_out();
        run_.close();
    }

    void a_backup_on_the_drive_brings_a_deleted_patient_back()
    {
        // The Drive needs the application, which the start makes; the settings page, built after
        // the sign-in, finds it there.
        const auto linked = [this] {
            // The Drive gets a fixed moment, 18:00 on the day after the report, and is returned as
            // linked only if connect() succeeds. start_signed_in() stops on a false result.
            drive_ = std::make_unique<LoopbackDrive>(data_.appdata(), QDateTime(kReportDay.addDays(1), QTime(18, 0)));
            return drive_->connect();
        };
        // The page table is built while drive_ is still empty, so it receives a function that
        // looks the Drive up when needed and not the Drive itself.
        MainWindow* signed_in =
            start_signed_in(LoopbackDrive::pages([this]() -> LoopbackDrive& { return *drive_; }), linked);
        QVERIFY(signed_in);
        MainWindow& window = *signed_in;

        auto* settings = open_page<SettingsPage>(window, QStringLiteral("settings"));
        QVERIFY(settings);
        BackupSyncCard* card = settings->backup_settings;
        QTRY_COMPARE(card->gdrive_status_label->text(), QStringLiteral("Connected"));
        // The button may become usable later than the status text changes, and a click on a
        // disabled button would do nothing.
        QTRY_VERIFY(card->btn_sync_now->isEnabled());
        const auto synced = answer_box(QStringLiteral("OK"));
        QTest::mouseClick(card->btn_sync_now, Qt::LeftButton);
        // The long limit leaves room for making the backup and sending it. The exact wording is
        // required, so any other outcome of the sync fails.
        QTRY_COMPARE_WITH_TIMEOUT(synced->message,
                                  QStringLiteral("Backup synced successfully.\nBackup completed successfully."), 30000);
        QCOMPARE(drive_->backups().size(), 1);
        // An entry without data in its user role does not count as a backup, so the wait goes on
        // until the single entry carries one.
        QTRY_VERIFY(card->backup_list->count() == 1
                    && !card->backup_list->item(0)->data(Qt::UserRole).toString().isEmpty());
        capture(&window, QStringLiteral("backup"));

        auto* patients = open_page<PatientsPage>(window, QStringLiteral("patients"));
        QVERIFY(patients);
        QTRY_COMPARE(patients->table->row_count(), 1);
        // Agrees to the question that pressing Delete brings up. It has to be in place first, as
        // the question blocks the press.
        answer_box(QStringLiteral("Yes"));
        press_row_button(*patients->table, 0, QStringLiteral("Delete"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_VERIFY(!patients->is_loading() && patients->table->row_count() == 0);
        QCOMPARE(stored_count(data_, QStringLiteral("SELECT COUNT(*) FROM patients")), 0);
        // Deleting the patient has to take the report along. Both counts are zero before the
        // restore, so what shows up afterwards can come only from the backup.
        QCOMPARE(stored_count(data_, QStringLiteral("SELECT COUNT(*) FROM reports")), 0);

        // The same page object has to come back here, because card still points into it and is
        // used for the restore.
        QVERIFY(open_page<SettingsPage>(window, QStringLiteral("settings")) == settings);
        // These turn null when the pages are deleted, which makes the rebuilding after the restore
        // visible to the test.
        const QPointer<QWidget> old_settings = settings;
        const QPointer<QWidget> old_patients = patients;
        card->backup_list->setCurrentRow(0);
        auto done = std::make_shared<ShownBox>();
        // Confirming the restore leads to a second box with the outcome. Its handler is installed
        // before "Yes" is clicked, since that click may not return first.
        answer_next_modal([done](QDialog* question) {
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
            click_button(question, QStringLiteral("Yes"));
        });
        QTest::mouseClick(card->btn_restore_backup, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(done->labels.contains(QStringLiteral("Restore Complete")), 30000);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The window rebuilds its pages over the restored data, without a restart.
        QTRY_VERIFY(!old_settings && !old_patients);
        patients = open_page<PatientsPage>(window, QStringLiteral("patients"));
        QVERIFY(patients);
        QTRY_VERIFY(!patients->is_loading() && patients->table->row_count() == 1);
        // The title chosen in the wizard is part of the name shown, so the restored record is
        // compared in full and not only counted.
        QCOMPARE(patients->table->text(0, 1), QStringLiteral("Mr. Daniel Brooks"));
        capture(&window, QStringLiteral("restored_patients"));
        auto* reports = open_page<ReportsPage>(window, QStringLiteral("reports"));
        QVERIFY(reports);
        QTRY_VERIFY(!reports->is_loading() && reports->table->row_count() == 1);
        QCOMPARE(reports->table->text(0, 2), QStringLiteral("Mr. Daniel Brooks"));
        auto* receipts = open_page<BillingPage>(window, QStringLiteral("receipts"));
        QVERIFY(receipts);
        QTRY_VERIFY(!receipts->is_loading() && receipts->table->row_count() == 1);
        QCOMPARE(receipts->table->text(0, 2), QStringLiteral("Mr. Daniel Brooks"));
        capture(&window, QStringLiteral("restored_receipts"));
        auto* collectors = open_page<SampleCollectorsPage>(window, QStringLiteral("sample_collectors"));
        QVERIFY(collectors);
        QTRY_VERIFY(!collectors->is_loading() && collectors->list_table->row_count() == 1);
        // Reads the thumbnail again from the rebuilt list, so the photo has to be available after
        // the restore along with the collector's record.
        QVERIFY(!collector_photo(*collectors).isNull());
        capture(&window, QStringLiteral("restored_collectors"));
        // Hands the release of the Drive to close(), so that it happens as part of closing the
        // program and not after it.
        run_.close([this] { drive_.reset(); });
    }

    // Supplies one row for each page: the id used for switching and the class the page must have.
    // The ids billing and receipts both lead to BillingPage.
    void a_last_start_finds_the_week_on_real_pages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("type");
        // The last entry has to stay invoice_templates, since the test closes the program when it
        // reaches that id.
        const QList<std::pair<const char*, const char*>> pages{
            {"dashboard", "DashboardPage"},
            {"patients", "PatientsPage"},
            {"pathologists", "PathologistsPage"},
            {"clinics", "ClinicsPage"},
            {"doctors", "DoctorsPage"},
            {"diagnostic_tests", "DiagnosticTestsPage"},
            {"test_categories", "TestCategoriesPage"},
            {"reports", "ReportsPage"},
            {"billing", "BillingPage"},
            {"samples", "SamplesPage"},
            {"collection_centers", "CollectionCentersPage"},
            {"sample_collectors", "SampleCollectorsPage"},
            {"profile", "ProfilePage"},
            {"settings", "SettingsPage"},
            {"shortcuts", "ShortcutsPage"},
            {"contact", "ContactPage"},
            {"receipts", "BillingPage"},
            {"advance_payments", "AdvancePaymentsPage"},
            {"user_management", "UserManagementPage"},
            {"report_templates", "ReportTemplatesPage"},
            {"invoice_templates", "InvoiceTemplatesPage"},
        };
        for (const auto& [page, type] : pages)
            QTest::newRow(page) << QString::fromLatin1(page) << QString::fromLatin1(type);
    }
    void a_last_start_finds_the_week_on_real_pages()
    {
        QFETCH(QString, page);
        QFETCH(QString, type);
        // Only a row that finds no window starts the program. The rows after it reuse that
        // session, so they also show that the pages can be opened one after another.
        if (!run_.window()) QVERIFY(start_signed_in());
        MainWindow& window = *run_.window();
        window.switch_page(page);
        // An unset current page is turned into an empty string, which matches none of the ids and
        // so fails as a plain mismatch.
        QCOMPARE(window._current_page.value_or(QString()), page);
        QWidget* shown = window.content_area->currentWidget();
        // The widget on screen has to be the very object registered under this id, not just one of
        // a similar kind.
        QVERIFY(shown && shown == window.pages.value(page));
        QCOMPARE(QString::fromLatin1(shown->metaObject()->className()), type);
        // Only list pages load rows in this way. Waiting for them keeps a running load from
        // reaching into the next row of the test.
        if (auto* list = qobject_cast<ListPage*>(shown)) QTRY_VERIFY(!list->is_loading());
        if (auto* patients = qobject_cast<PatientsPage*>(shown)) {
            QTRY_COMPARE(patients->table->row_count(), 1);
            QCOMPARE(patients->table->text(0, 1), QStringLiteral("Mr. Daniel Brooks"));
        }
        if (page == QLatin1String("invoice_templates")) {
            capture(&window, QStringLiteral("last_start"));
            // Ends the shared session after the last page.
            run_.close();
        }
    }

private:
    // A new start of the program (with `pages`), `before_sign_in` run once it is up, and the
    // administrator signed in; null when any of it failed.
    MainWindow* start_signed_in(PageTable pages = default_page_table(),
                                const std::function<bool()>& before_sign_in = {})
    {
        run_.start(std::move(pages));
        // The start reports no result of its own here, so the two objects needed for the sign-in
        // are checked before going on.
        if (!run_.corvun || !run_.corvun->controller) return nullptr;
        // An empty function is simply passed over. One that returns false stops the start before
        // the sign-in, and the caller sees a null window.
        if (before_sign_in && !before_sign_in()) return nullptr;
        return run_.sign_in(kAdminUser, kAdminPassword, QStringLiteral("admin"));
    }

    // The sidebar's entry for the page, or the window's own switch when the sidebar has none; the
    // page once it shows (and a list page once its list is loaded), else null.
    template <class Page>
    static Page* open_page(MainWindow& window, const QString& id)
    {
        // Goes through the sidebar whenever it can, so the route a user takes is tested as well.
        if (SidebarButton* entry = window.sidebar->button(id))
            QTest::mouseClick(entry, Qt::LeftButton);
        else
            window.switch_page(id);
        // If the switch was refused or led elsewhere, the cast gives null and the caller's QVERIFY
        // reports it.
        auto* page = qobject_cast<Page*>(window.content_area->currentWidget());
        if (!page) return nullptr;
        // Decided when compiling, because pages that are not a ListPage, such as the settings
        // page, need not have is_loading() at all.
        if constexpr (std::is_base_of_v<ListPage, Page>) {
            if (!QTest::qWaitFor([page] { return !page->is_loading(); })) return nullptr;
        }
        return page;
    }

    // The ribbon's "New" of the page on screen.
    static void press_new(MainWindow& window)
    {
        QPushButton* button = ribbon_action(window, QStringLiteral("New"));
        // A failure here returns only from this helper and marks the test as failed. The caller
        // goes on with its next line.
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Clicks the button inside `parent` that shows `text`.
    static void click_text(QWidget& parent, const QString& text)
    {
        for (QPushButton* button : parent.findChildren<QPushButton*>()) {
            // Takes the first button whose text is exactly the same and returns at once, so the
            // failure below is reached only when none matches.
            if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
        }
        QFAIL(qPrintable(QStringLiteral("no button \"%1\"").arg(text)));
    }

    // Whether a label of `parent` showing `text` is on screen.
    static bool shown_label(QWidget& parent, const QString& text)
    {
        const QList<QLabel*> labels = parent.findChildren<QLabel*>();
        // A label counts only if it and its parents are visible, so a heading on a hidden part of
        // the page does not satisfy the wait.
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&text](const QLabel* label) { return label->isVisible() && label->text() == text; });
    }

    // The thumbnail the collectors list shows on its first row.
    static QImage collector_photo(SampleCollectorsPage& page)
    {
        // The column is looked up by its title, so the test keeps working when the columns are
        // rearranged.
        int column = 0;
        while (column < SampleCollectorsPage::COLUMNS.size()
               && SampleCollectorsPage::COLUMNS.at(column).name != QLatin1String("Photo"))
            ++column;
        // The picture is what the model hands out for drawing in that cell. An item without one
        // yields a null image, which the callers test with isNull().
        return page.list_table->rows()->index(0, column).data(Qt::DecorationRole).value<QImage>();
    }

    // Declared before the Drive and the program, so the folder exists before them and is removed
    // after them.
    TempAppData data_;
    // Set only in the backup step. It stays empty in the others, which run without a Drive.
    std::unique_ptr<LoopbackDrive> drive_;
    ProgramRun run_;
    bool broken_ = false;
};

int main(int argc, char** argv)
{
    // Dates on screen and on paper follow the zone; every run of the test uses the same one.
    qputenv("TZ", "Europe/London");
    // Makes the C library read the new TZ value, and does so before the test object and the
    // application exist.
    tzset();
    WorkingWeekTest test(argc, argv);
    return QTest::qExec(&test, argc, argv);
}

#include "test_working_week.moc"
