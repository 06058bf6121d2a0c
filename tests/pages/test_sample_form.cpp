/*
 * Checks the sample form through real widgets and a test database: the texts shown for patients,
 * doctors and collectors, searching in the pickers, loading and saving a sample, arrow painting,
 * and the grid of test checkboxes. Form tests create a SampleDesk, call open() and then
 * click_new(), and only after that use desk.form(). Typed keys and load_data() go in; combo
 * contents and get_data() are what come out. The display and picker-width tests are driven by
 * rows, and the picker tests build their own database and service instead of a desk.
 */
#include "sample_desk.h"

#include "data/repositories/samples.h"
#include "operations/diagnostic_tests/diagnostic_tests_service.h"
#include "operations/patients/patient_columns.h"
#include "operations/samples/sample_columns.h"
#include "pages/samples/sample_form_display.h"
#include "support/time_zone.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTextEdit>

// Qt Test runs the private slots as tests, except that a slot ending in _data fills the table for
// the slot of the same name without the suffix. One object serves the whole run, so anything a
// test changes globally, such as the theme name or the application style sheet, carries over to
// later tests unless put back.
class TestSampleForm : public QObject {
    Q_OBJECT

    // Registration times are local times: every test but the zone rows runs in UTC.
    const TimeZoneForTest utc_{"UTC0"};

private slots:
    void display_texts_data()
    {
        // The kind column selects the formatter, row is the record as it would come from the
        // database, and text is the exact expected string, blanks included.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QString>("text");
        const QString dash = QStringLiteral(" \u2014 ");
        // The age counts completed years at desk_today(), 4 March 2026: born on 5 March 1990, she
        // turns 36 only the next day, so 35 is expected.
        QTest::newRow("patient, birthday still to come") << "patient"
                                                         << QVariantMap{{"first_name", "Asha"},
                                                                        {"last_name", "Rao"},
                                                                        {"dob", "1990-03-05"},
                                                                        {"created_at", "2026-03-01 14:05:00"}}
                                                         << "Asha Rao  |  35 yrs  |  Reg: 01 Mar 2026, 02:05 PM";
        // A birthday that falls on today already counts, hence 26 and not 25. The birth date is
        // read day first, and a registration without a time shows as midnight.
        QTest::newRow("patient, birthday today, day-first") << "patient"
                                                            << QVariantMap{{"first_name", "Ravi"},
                                                                           {"last_name", "K"},
                                                                           {"dob", "04-03-2000"},
                                                                           {"created_at", "2026-03-01"}}
                                                            << "Ravi K  |  26 yrs  |  Reg: 01 Mar 2026, 12:00 AM";
        // An unreadable birth date drops the whole age part, while an unreadable registration date
        // is shown as stored. The blank between first and last name stays even when the last name
        // is empty, which gives three blanks before the bar.
        QTest::newRow("patient, unreadable dates") << "patient"
                                                   << QVariantMap{{"first_name", "Meera"},
                                                                  {"last_name", ""},
                                                                  {"dob", "1990/03/05"},
                                                                  {"created_at", "yesterday"}}
                                                   << "Meera   |  Reg: yesterday";
        QTest::newRow("doctor with hospital")
            << "doctor" << QVariantMap{{"name", " Meera Sen "}, {"clinic_name", "City Care"}}
            << QStringLiteral("Meera Sen") + dash + QStringLiteral("City Care");
        QTest::newRow("doctor, blank name") << "doctor" << QVariantMap{{"name", "  "}} << "Dr.   ";
        QTest::newRow("collector with centre")
            << "collector" << QVariantMap{{"first_name", "Kiran"}, {"last_name", "Das"}, {"center_name", "North"}}
            << QStringLiteral("Kiran Das") + dash + QStringLiteral("North");
        // Missing parts leave neither a trailing blank nor a dash behind.
        QTest::newRow("collector, no last name or centre")
            << "collector" << QVariantMap{{"first_name", "Kiran"}} << "Kiran";
    }

    void the_registration_time_is_the_local_time()
    {
        // POSIX zone strings count westward, so "IST-5:30" lies 5 hours 30 minutes ahead of UTC.
        // 20:00 UTC thus becomes 01:30 on the next day, which here also moves the month from March
        // to April.
        const TimeZoneForTest india("IST-5:30");
        QCOMPARE(_fmt_reg_date(QStringLiteral("2026-03-31 20:00:00")), QStringLiteral("01 Apr 2026, 01:30 AM"));
        // The ISO form with T, a fraction and Z must give the same result as the plain stored
        // form, which is likewise taken as UTC.
        QCOMPARE(_fmt_reg_date(QStringLiteral("2026-03-31T20:00:00.5Z")), QStringLiteral("01 Apr 2026, 01:30 AM"));
        // A bare day has no time to move.
        QCOMPARE(_fmt_reg_date(QStringLiteral("2026-03-31")), QStringLiteral("31 Mar 2026, 12:00 AM"));
    }

    void display_texts()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, row);
        QFETCH(QString, text);
        // Every kind used in the rows has its branch here. A new kind needs one as well, because a
        // row that matches no branch compares nothing.
        if (kind == QStringLiteral("patient"))
            QCOMPARE(_build_patient_display(patient_from_record(row), desk_today()), text);
        if (kind == QStringLiteral("doctor")) QCOMPARE(doctor_display(doctor_from_record(row)), text);
        if (kind == QStringLiteral("collector")) QCOMPARE(collector_display(sample_collector_from_record(row)), text);
    }

    void collector_names_come_before_the_centre_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        // The cut is made at the first dash, so a centre whose own name contains a dash does not
        // leak into the collector's name. What stands before it is trimmed.
        QTest::newRow("with centre") << QStringLiteral(" Kiran Das  \u2014 North \u2014 East") << "Kiran Das";
        // Without a dash the text is returned exactly as typed, outer blanks included.
        QTest::newRow("no centre keeps blanks") << " Walk-in "
                                                << " Walk-in ";
        QTest::newRow("blank entry") << ""
                                     << "";
    }

    void collector_names_come_before_the_centre()
    {
        QFETCH(QString, shown);
        QFETCH(QString, name);
        QCOMPARE(collector_name_of(shown), name);
    }

    void a_new_form_hands_over_defaults()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        const Sample data = desk.form().get_data();
        // The default day is the desk's fixed today, not the date of the machine running the test.
        QCOMPARE(data.collection_date, QStringLiteral("2026-03-04"));
        QCOMPARE(data.status, QStringLiteral("pending"));
        QVERIFY(!data.patient_id);
        QVERIFY(!data.center_id);
        QVERIFY(!data.collector_id);
        QVERIFY(!data.doctor_id);
        QVERIFY(data.test_ids.isEmpty());
        QVERIFY(desk.form().sample_id.isNull());
    }

    // The label goes on the report as a barcode; the form takes no more than a code can carry.
    void the_label_is_no_longer_than_a_barcode_carries()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        // Ten characters more than the limit are typed as key presses; the surplus must be dropped
        // and the first kSampleLabelMaxLength kept.
        QTest::keyClicks(desk.form().sample_id_input, QString(kSampleLabelMaxLength + 10, QLatin1Char('7')));
        QCOMPARE(desk.form().get_data().label, QString(kSampleLabelMaxLength, QLatin1Char('7')));
    }

    void one_search_runs_after_a_pause_in_typing()
    {
        SampleDesk desk;
        // Twelve newer patients push Asha out of the 10 newest, so she can only turn up through a
        // search.
        for (int index = 0; index < 12; ++index)
            desk.db.add_patient(QStringLiteral("Zed%1").arg(index), QStringLiteral("Mo"));
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        QCOMPARE(form.patient_combo->count(), 11);  // the blank entry and the 10 newest

        QLineEdit* text = form.patient_combo->lineEdit();
        // "sha " matches inside "Asha", and its trailing blank must neither spoil the match nor
        // vanish from the field.
        QAbstractItemView* popup = SampleDesk::type_and_wait(form.patient_combo, QStringLiteral("sha "));
        QVERIFY(popup);
        // Only Asha was found; the typed text and cursor stay, and nothing is chosen yet.
        QCOMPARE(form.patient_combo->count(), 2);
        QCOMPARE(text->text(), QStringLiteral("sha "));
        QCOMPARE(text->cursorPosition(), 4);
        QVERIFY(!form.patient_combo->currentData().isValid());
        QVERIFY(form.collector_combo->currentIndex() == 0);
        // The found patient joins the kept rows once, so picking her fills her collector.
        QCOMPARE(form._patient_list.size(), 11);
        // The 11 kept rows are the 10 newest plus Asha, without the blank entry that the combo
        // counts. The keys go to the popup, as choosing there is what sets the current data.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(form.patient_combo->currentData().toLongLong(), desk.patient);
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);

        // Blanks only bring the default list back at once.
        text->selectAll();
        // Because the old text is selected, the first blank replaces it and the field holds
        // nothing but blanks. No wait follows, so the default list has to return during the key
        // press itself, and the blanks are cleared too.
        QTest::keyClicks(text, QStringLiteral("  "));
        QCOMPARE(form.patient_combo->count(), 11);
        QCOMPARE(text->text(), QString());
    }

    void injection_text_is_only_searched_for()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        QTest::keyClicks(form.center_combo->lineEdit(), QStringLiteral("x'; DROP TABLE samples; --"));
        // The wait must outlast the typing pause, or the count below would still see the list from
        // before the search.
        QTest::qWait(400);
        QTest::keyClicks(form.collector_combo->lineEdit(), QStringLiteral("%' OR '1'='1"));
        QTest::qWait(400);
        // One entry means that only the blank one is left: the text, quotes included, was looked
        // up as a name and matched nothing.
        QCOMPARE(form.center_combo->count(), 1);
        QCOMPARE(form.collector_combo->count(), 1);
        // Reading a count of 0 also needs the samples table to be still there.
        QCOMPARE(desk.count(QStringLiteral("samples")), 0);
    }

    // The pickers list the newest few: a sample of an older patient, or of a doctor or collector
    // beyond the list, still opens with its own and saves them again.
    void an_older_sample_opens_with_its_own_choices()
    {
        SampleDesk desk;
        const qint64 doctor = add_doctor(desk.conn(), QStringLiteral("Mehta"));
        // With 12 newer patients the desk's own patient is no longer among the listed ones, which
        // the findData() check confirms before the sample is loaded.
        for (int i = 0; i < 12; ++i) desk.db.add_patient(QStringLiteral("Newer%1").arg(i));
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        form.refresh_combos();
        QCOMPARE(form.patient_combo->findData(desk.patient), -1);
        form.doctor_combo->clear();  // as when the doctor is beyond the loaded list
        // Loading has to add the missing patient and doctor entries itself; selecting by id alone
        // would find nothing in these combos.
        form.load_data(sample_from_record({{"id", 7},
                                           {"sample_id", "SMP-7"},
                                           {"patient_id", desk.patient},
                                           {"doctor_id", doctor},
                                           {"collector_id", desk.collector},
                                           {"collection_date", "2026-02-10"}}));
        QCOMPARE(form.patient_combo->currentData().toLongLong(), desk.patient);
        QVERIFY(form.patient_combo->currentText().startsWith(QStringLiteral("Asha Rao")));
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), doctor);
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
        const Sample data = form.get_data();
        // The expected ids are wrapped in std::optional because QCOMPARE needs the same type on
        // both sides.
        QCOMPARE(data.patient_id, std::optional<qint64>(desk.patient));
        QCOMPARE(data.doctor_id, std::optional<qint64>(doctor));
    }

    void editing_loads_the_stored_sample_data()
    {
        QTest::addColumn<QString>("stored_date");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QDate>("shown_date");
        QTest::addColumn<QString>("shown_status");
        // The time is left out of the date field but remains in the stored text that is saved
        // back.
        QTest::newRow("date and time") << "2026-02-10 08:15:00"
                                       << "completed" << QDate(2026, 2, 10) << "Completed";
        QTest::newRow("slashes") << "2026/02/10"
                                 << "processed" << QDate(2026, 2, 10) << "Processed";
        // A status of its own stays as stored.
        QTest::newRow("month 13: today") << "2026-13-10"
                                         << "odd" << desk_today() << "odd";
    }

    void editing_loads_the_stored_sample()
    {
        QFETCH(QString, stored_date);
        QFETCH(QString, status);
        QFETCH(QDate, shown_date);
        QFETCH(QString, shown_status);
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        form.refresh_combos();
        // The record names neither collector nor centre, so the values checked below must follow
        // from the chosen patient.
        form.load_data(sample_from_record({{"id", 7},
                                           {"sample_id", "SMP-7"},
                                           {"patient_id", desk.patient},
                                           {"collection_date", stored_date},
                                           {"status", status},
                                           {"notes", "kept"}}));
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Sample"));
        QCOMPARE(form.date_input->date(), shown_date);
        // Saved back as stored until another day is picked.
        QCOMPARE(form.get_data().collection_date, stored_date);
        // Picking another day replaces the stored text with a plain year-month-day date, whatever
        // format or time it had before.
        form.date_input->setDate(QDate(2025, 12, 31));
        QCOMPARE(form.get_data().collection_date, QStringLiteral("2025-12-31"));
        QCOMPARE(form.status_combo->currentText(), shown_status);
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
        QCOMPARE(form.center_combo->currentData().toLongLong(), desk.center);
        form.refresh_combos();
        // Called without a sample, load_data() turns the same form back into an empty one: title,
        // notes and sample_id must not keep anything of the sample edited before.
        form.load_data();
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Sample"));
        QCOMPARE(form.notes_input->toPlainText(), QString());
        QVERIFY(form.sample_id.isNull());
    }

    void the_arrow_follows_the_live_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("colour");
        QTest::newRow("light") << "light"
                               << "#374151";
        QTest::newRow("dark") << "dark"
                              << "#CBD5E1";
    }

    void the_arrow_follows_the_live_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, colour);
        const QString before = current_theme.name;
        // Only the name changes and no style is applied again, so the colour has to be looked up
        // at the time of the call.
        current_theme.name = theme;
        QCOMPARE(sample_arrow_color(), colour);
        current_theme.name = before;
    }

    void a_picked_entry_shows_its_name_and_one_arrow()
    {
        // The global style sheet brings the chevron that this test looks for, so it must be in
        // place before the form is built. It is removed at the end to keep later tests unstyled.
        apply_global_styles(qApp);
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        QVERIFY(form.patient_combo->lineEdit()->text().startsWith(QStringLiteral("Asha")));
        // The cursor may reach the start only after the events of the pick are handled, hence the
        // retry. At position 0 a long entry shows its beginning, the name.
        QTRY_COMPARE(form.patient_combo->lineEdit()->cursorPosition(), 0);

        // Beside the painted arrow, the global chevron must not be drawn as well.
        SampleComboBox reference;
        // The reference has the same style, text and size, with the style sheet arrow surely
        // switched off. If the form's combo drew that arrow as well, the strips would differ.
        reference.setStyleSheet(form.status_combo->styleSheet()
                                + QStringLiteral("QComboBox::down-arrow { image: none; }"));
        reference.addItem(form.status_combo->currentText());
        reference.setFixedSize(form.status_combo->size());
        // Only the rightmost 40 pixels, where the arrow sits, are compared.
        const QRect strip(form.status_combo->width() - 40, 0, 40, form.status_combo->height());
        const auto pixels = [&strip](QWidget& box) {
            // grab() also renders a widget that was not shown, as the reference is. Both images
            // get one format because QImage equality takes the format into account.
            return box.grab(strip).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(pixels(*form.status_combo), pixels(reference));
        qApp->setStyleSheet(QString());
    }

    void the_test_picker_fits_its_columns_to_the_width_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // The widths lie on both sides of the two steps: two columns begin at 350 and three at
        // 550.
        QTest::newRow("349") << 349 << 1;
        QTest::newRow("350") << 350 << 2;
        QTest::newRow("549") << 549 << 2;
        QTest::newRow("550") << 550 << 3;
    }

    void the_test_picker_fits_its_columns_to_the_width()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        RepoDatabase db;
        for (int index = 0; index < 7; ++index) db.add_test(QStringLiteral("Test %1").arg(index), 10);
        DiagnosticTestsService tests(db.conn());
        TestMultiSelectWidget picker(tests);
        picker.show();
        // The scroll area has no frame and the picker no margins, so all three are as wide.
        picker.resize(width, 300);
        // The layout follows the resize through events, so the column count is read only once the
        // scroll area has the new width.
        QVERIFY(QTest::qWaitFor([&] { return picker.scroll_area->width() == width; }, 1000));
        QCOMPARE(picker.column_count(), columns);
        int row = 0;
        int column = 0;
        int span = 0;
        // Both spans go into one variable because they are not used.
        picker.checkbox_grid->getItemPosition(
            picker.checkbox_grid->indexOf(picker.checkboxes.value(picker.box_order.last())), &row, &column, &span,
            &span);
        // The last of 7 boxes has index 6, and boxes fill row by row: it lands in row 6, 3 or 2
        // for 1, 2 or 3 columns, at column 0 in all three cases.
        QCOMPARE(row, 6 / columns);
        QCOMPARE(column, 6 % columns);
    }

    void the_test_picker_filters_and_counts()
    {
        RepoDatabase db;
        const qint64 lipid = db.add_test(QStringLiteral("Lipid Profile"), 10);
        const qint64 cbc = db.add_test(QStringLiteral("CBC"), 10);
        DiagnosticTestsService tests(db.conn());
        TestMultiSelectWidget picker(tests);
        // isVisible() is true only when the parents are shown too, so the visibility checks below
        // depend on this call.
        picker.show();
        QSignalSpy changes(&picker, &TestMultiSelectWidget::selection_changed);
        // No test has the id 999, so it must be dropped from the selection, from the count and
        // from the signal.
        picker.set_selected_test_ids({lipid, 999});
        QCOMPARE(picker.get_selected_test_ids(), QList<qint64>{lipid});
        QCOMPARE(picker.selected_label->text(), QStringLiteral("1 test selected"));
        QCOMPARE(changes.last().first().value<QList<qint64>>(), QList<qint64>{lipid});
        // Capitals match "Lipid Profile", so the filter ignores case.
        QTest::keyClicks(picker.search_input, QStringLiteral("PROFILE"));
        QVERIFY(picker.checkboxes.value(lipid)->isVisible());
        QVERIFY(!picker.checkboxes.value(cbc)->isVisible());
        // Keys are added to what is already there, so the filter is now "PROFILEzzz". Hiding a
        // ticked box must not untick it.
        QTest::keyClicks(picker.search_input, QStringLiteral("zzz"));
        QVERIFY(!picker.checkboxes.value(lipid)->isVisible());
        QCOMPARE(picker.get_selected_test_ids(), QList<qint64>{lipid});

        // A test created meanwhile joins after a pause in typing.
        const qint64 thyroid = db.add_test(QStringLiteral("Thyroid Panel"), 10);
        picker.search_input->clear();
        QTest::keyClicks(picker.search_input, QStringLiteral("thyro"));
        // The new test is not among the boxes built earlier, so filtering them cannot show it; the
        // picker has to ask the service again, which happens after a delay.
        QVERIFY(QTest::qWaitFor([&] { return picker.checkboxes.contains(thyroid); }, 3000));
        QCOMPARE(picker.box_order.last(), thyroid);
        QVERIFY(!picker.checkboxes.value(cbc)->isVisible());
        // Reloading the list must carry the ticks over by id.
        picker.refresh_tests();
        QCOMPARE(picker.get_selected_test_ids(), QList<qint64>{lipid});
        QCOMPARE(picker.selected_label->text(), QStringLiteral("1 test selected"));
        picker.set_selected_test_ids({});
        QCOMPARE(picker.selected_label->text(), QStringLiteral("0 tests selected"));
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestSampleForm)
#include "test_sample_form.moc"
