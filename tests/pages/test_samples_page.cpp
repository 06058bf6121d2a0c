/*
 * Drives the samples page as a person at the desk would, then checks what reached the database,
 * the toasts and the message boxes. A test builds its own SampleDesk, seeds rows through the
 * desk's connection, opens the page, and clicks or types into the list and the form. Rows written
 * before opening are what the page loads; after a save or a delete, settle() has to run before the
 * table is read. The page's stack shows the list at index 0 and the form at index 1. Boxes block
 * the click that raises them, so their answers are armed beforehand.
 */
#include "sample_desk.h"

#include "pages/samples/sample_status_delegate.h"
#include "support/toast_texts.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/theme.h"
#include "ui/widgets/date_filter_widget.h"
#include "ui/widgets/icon_date_edit.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QLabel>
#include <QTextEdit>

namespace {

// Reads one row back by its key, giving an empty Record when no row has it. Tests that check a
// save pass other_connection(), which sees committed data and not what the page's own connection
// may still hold open. The Record is returned by value, so it outlives the temporary connection in
// the calling expression.
Record stored_sample(Db& conn, qint64 id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM samples WHERE id = ?"), {id}).value_or(Record());
}

// Sorting by test_id makes the result independent of the order in which tests were ticked. Callers
// therefore write the expected ids in ascending order: ticking lipid, cbc, sugar is still compared
// with cbc, lipid, sugar.
QList<qint64> stored_tests(Db& conn, qint64 id)
{
    QList<qint64> ids;
    for (const Record& row :
         conn.query(QStringLiteral("SELECT test_id FROM sample_tests WHERE sample_id = ? ORDER BY test_id"), {id})) {
        ids << row.value(QStringLiteral("test_id")).toLongLong();
    }
    return ids;
}

// Finds the id of a sample the form has just created, which the page does not hand back. MAX(id)
// names that sample as long as it is the sole row, so callers check that the count is 1 first.
// With no rows the query gives NULL, which converts to 0.
qint64 only_sample_id(Db& conn) { return conn.scalar(QStringLiteral("SELECT MAX(id) FROM samples")).toLongLong(); }

}  // namespace

// Qt Test runs each private slot as a test and pairs a slot named x_data with the slot x, calling
// x once for each row. The class holds no members, so nothing but process-wide state passes from
// one test to the next.
class TestSamplesPage : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row. Fixing the zone keeps local times from shifting
    // with the machine's own setting, which matters where a label holding a clock time is compared
    // letter for letter.
    void init() { qputenv("TZ", "UTC"); }

    // The colours are read from the current theme while the rows are built, so the test must paint
    // under that same theme. An invalid QVariant is stored as NULL, and "REJECTED" stands for a
    // status without a badge that is still shown in ordinary letter case.
    void statuses_are_painted_as_badges_without_a_widget_per_row_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("badge");  // the badge's colour; empty for a status shown plain
        QTest::newRow("pending") << QVariant(QStringLiteral("pending")) << "Pending" << current_theme.badge_pending_bg;
        QTest::newRow("processed") << QVariant(QStringLiteral("processed")) << "Processed"
                                   << current_theme.badge_info_bg;
        QTest::newRow("completed") << QVariant(QStringLiteral("completed")) << "Completed"
                                   << current_theme.badge_success_bg;
        QTest::newRow("none counts as pending") << QVariant() << "Pending" << current_theme.badge_pending_bg;
        QTest::newRow("another status, plain") << QVariant(QStringLiteral("REJECTED")) << "Rejected" << QString();
    }

    void statuses_are_painted_as_badges_without_a_widget_per_row()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, word);
        QFETCH(QString, badge);
        SampleDesk desk;
        const qint64 id = desk.db.add_sample(desk.patient);
        // Set by SQL after the sample exists, so that NULL and a status outside the usual three
        // can be stored as they are.
        desk.conn().execute(QStringLiteral("UPDATE samples SET status = ? WHERE id = ?"), {stored, id});
        desk.conn().commit();
        SamplesPage& page = desk.open();
        QCOMPARE(page.table->row_count(), 1);
        const QModelIndex cell = page.table->model()->index(0, SamplesPage::STATUS_COLUMN);
        // A null index widget means that the cell is drawn by the delegate and holds no child
        // widget of its own.
        QVERIFY(!page.table->indexWidget(cell));

        // The delegate's own role carries the status; the word and the rectangle are then worked
        // out from it by the same static functions that the test can call without painting.
        const QString status = cell.data(SampleStatusDelegate::STATUS_ROLE).toString();
        QCOMPARE(SampleStatusDelegate::badge_text(status), word);
        // The rectangle is in viewport coordinates, because visualRect() is, and depends on the
        // table's font, since the badge is sized for its word. A null rectangle is the answer for
        // a status shown plain.
        const QRect shown = SampleStatusDelegate::badge_rect(page.table->visualRect(cell), status, page.table->font());
        if (badge.isEmpty()) {
            QVERIFY(shown.isNull());
        } else {
            QVERIFY(page.table->visualRect(cell).contains(shown));
            // Grabbing the viewport instead of the whole table keeps the image's origin at the one
            // visualRect() uses, so header and frame do not offset the pixel looked up next.
            const QImage painted = page.table->viewport()->grab().toImage();
            // Three pixels in from the left edge at mid height is a spot inside the badge but
            // before its word, so the colour read is the background and not a letter.
            QCOMPARE(painted.pixelColor(shown.left() + 3, shown.center().y()), QColor(badge));
        }
        // As before, the status word is not a text the search box finds.
        desk.ribbon.nav_bar->search_input->setText(word);
        // The list filters after a pause in the typing. Waiting 50 ms beyond it lets the filter
        // run; checked sooner, the row would still be shown.
        QTest::qWait(ListPage::SEARCH_PAUSE_MS + 50);
        desk.settle();
        QVERIFY(!page.table->is_row_shown(0));
    }

    // Follows one new sample from the empty form to the stored row and back to the list, including
    // what choosing the patient fills in by itself.
    void the_desk_registers_a_sample_with_three_tests()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        QCOMPARE(form.header_label->text(), QStringLiteral("Add New Sample"));
        // The page's idea of today comes from desk_today(), not from the clock, so the default
        // date is the same on every run. It is stored further down as 2026-03-04.
        QCOMPARE(form.date_input->date(), desk_today());

        // Three lower-case letters are enough to find "Asha Rao", which shows that the patient
        // search ignores letter case.
        SampleDesk::pick(form.patient_combo, QStringLiteral("ash"));
        QCOMPARE(form.patient_combo->currentData().toLongLong(), desk.patient);
        QCOMPARE(form.patient_combo->currentText(),
                 QStringLiteral("Asha Rao  |  35 yrs  |  Reg: 01 Mar 2026, 09:30 AM"));
        // The patient's own collector and that collector's centre come with her.
        QCOMPARE(form.collector_combo->currentData().toLongLong(), desk.collector);
        QCOMPARE(form.collector_combo->currentText(), QStringLiteral("Kiran Das \u2014 North Wing"));
        QCOMPARE(form.center_combo->currentData().toLongLong(), desk.center);

        QTest::keyClicks(form.test_widget->search_input, QStringLiteral("lipid"));
        // The test search hides boxes that do not match without removing them: the CBC box is
        // still in the map, just not visible.
        QVERIFY(!form.test_widget->checkboxes.value(desk.cbc)->isVisible());
        desk.tick(desk.lipid);
        // The filter has to be cleared before CBC can be ticked, as its box is hidden until then.
        // The lipid tick made under the filter must survive this, which the count of 3 confirms.
        form.test_widget->search_input->clear();
        desk.tick(desk.cbc);
        desk.tick(desk.sugar);
        QCOMPARE(form.test_widget->selected_label->text(), QStringLiteral("3 tests selected"));
        // The spaces at both ends are typed on purpose: the stored note is compared without them
        // further down.
        QTest::keyClicks(form.notes_input, QStringLiteral("  fasting since 8 pm  "));

        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        const qint64 id = only_sample_id(desk.conn());
        // Read over a second connection, so the check passes only if the save was committed.
        const Record sample = stored_sample(*desk.db.other_connection(), id);
        QCOMPARE(sample.value(QStringLiteral("patient_id")).toLongLong(), desk.patient);
        // The stored name is the bare "Kiran Das", although the box shows it joined with the
        // centre as "Kiran Das — North Wing".
        QCOMPARE(sample.value(QStringLiteral("collected_by")).toString(), QStringLiteral("Kiran Das"));
        QCOMPARE(sample.value(QStringLiteral("collection_date")).toString(), QStringLiteral("2026-03-04"));
        QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("pending"));
        QCOMPARE(sample.value(QStringLiteral("notes")).toString(), QStringLiteral("fasting since 8 pm"));
        // The desk typed no sample id, so the save has to produce one. Just its prefix is checked
        // because the rest is not known beforehand.
        QVERIFY(sample.value(QStringLiteral("sample_id")).toString().startsWith(QStringLiteral("SMP-")));
        QCOMPARE(stored_tests(desk.conn(), id), (QList<qint64>{desk.cbc, desk.lipid, desk.sugar}));
        QVERIFY(toast_texts().contains(QStringLiteral("Sample added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), 1);
        QCOMPARE(desk.page->table->text(0, 2), QStringLiteral("Asha Rao"));
    }

    // The first row lacks both patient and test yet expects the patient message, which fixes the
    // order of the checks: patient, then test. The last row has both, so the collector's name is
    // what remains to be refused.
    void the_form_and_page_refuse_what_is_missing_data()
    {
        QTest::addColumn<bool>("with_patient");
        QTest::addColumn<bool>("with_test");
        QTest::addColumn<bool>("with_collector");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << false << false << true << QStringLiteral("Please select a patient.");
        QTest::newRow("no test") << true << false << true << QStringLiteral("Please select at least one test.");
        QTest::newRow("no collector name") << true << true << false << QStringLiteral("Collector name is required");
    }

    void the_form_and_page_refuse_what_is_missing()
    {
        QFETCH(bool, with_patient);
        QFETCH(bool, with_test);
        QFETCH(bool, with_collector);
        QFETCH(QString, message);
        SampleDesk desk;
        // Choosing a patient also brings that patient's collector. Removing the link beforehand
        // leaves the collector box empty after the choice, which is the state this row needs.
        if (!with_collector) desk.conn().execute(QStringLiteral("UPDATE patients SET collector_id = NULL"));
        desk.conn().commit();
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        if (with_patient) SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        if (with_test) desk.tick(desk.cbc);
        // Armed before the click because the warning is modal and the click does not return until
        // it is answered. The shared result is filled in while the box is up and can be read
        // afterwards.
        const auto shown = answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(shown->kind, QStringLiteral("warning"));
        QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
        QCOMPARE(shown->message, message);
        // A refusal writes nothing and leaves the form open at index 1, so the desk can supply
        // what is missing.
        QCOMPARE(desk.count(QStringLiteral("samples")), 0);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }

    // Checks that a sample and its test orders are stored together or not at all, and that the
    // form can be saved again after the failure.
    void a_failed_test_order_stores_nothing_and_a_second_save_makes_one()
    {
        SampleDesk desk;
        desk.open();
        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        desk.tick(desk.cbc);
        desk.tick(desk.lipid);
        // The trigger lets the row in samples go in and aborts on the first row for sample_tests.
        // The failure thus comes halfway through the save, where a sample without tests would be
        // left behind if the first insert were not undone.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse_orders BEFORE INSERT ON sample_tests "
                           "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        desk.conn().commit();

        const auto shown = answer_box();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY(shown->labels.contains(QStringLiteral("Save Failed")));
        QVERIFY2(shown->message.startsWith(QStringLiteral("Database error: ")), qPrintable(shown->message));
        // Zero samples shows that the insert made before the trigger fired was rolled back.
        QCOMPARE(desk.count(QStringLiteral("samples")), 0);
        QVERIFY(!toast_texts().contains(QStringLiteral("Sample added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        // The ticks have to outlast the failure, since the second save below is made without
        // choosing anything again.
        QCOMPARE(form.test_widget->get_selected_test_ids(), (QList<qint64>{desk.cbc, desk.lipid}));

        desk.conn().execute(QStringLiteral("DROP TRIGGER refuse_orders"));
        desk.conn().commit();
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        // Exactly one sample: the failed attempt left no row that the second save would add to.
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QCOMPARE(stored_tests(desk.conn(), only_sample_id(desk.conn())), (QList<qint64>{desk.cbc, desk.lipid}));
    }

    // Opens a stored sample, changes some fields, and checks both that the changes are stored and
    // that untouched ones, such as the doctor and the sample id, stay as they were.
    void the_desk_edits_clears_the_collector_and_changes_the_status()
    {
        SampleDesk desk;
        const qint64 doctor = desk.db.add_doctor(QStringLiteral("Meera Sen"));
        const qint64 id = add_sample(desk.conn(), desk.patient, QStringLiteral("SMP-EDIT"),
                                     QStringLiteral("2026-02-10"), desk.center);
        // Fills the collector and doctor columns directly, so that the form opens with values that
        // can later be seen to be cleared or kept.
        desk.conn().execute(
            QStringLiteral(
                "UPDATE samples SET collector_id = ?, doctor_id = ?, collected_by = 'Kiran Das' WHERE id = ?"),
            {desk.collector, doctor, id});
        desk.db.order_test_on_sample(id, desk.cbc);
        desk.open();
        desk.press(id, QStringLiteral("Edit"));
        SampleFormWidget& form = desk.form();
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        QCOMPARE(form.header_label->text(), QStringLiteral("Edit Sample"));
        QCOMPARE(form.sample_id_input->text(), QStringLiteral("SMP-EDIT"));
        QCOMPARE(form.date_input->date(), QDate(2026, 2, 10));
        QCOMPARE(form.doctor_combo->currentData().toLongLong(), doctor);
        QCOMPARE(form.test_widget->get_selected_test_ids(), QList<qint64>{desk.cbc});

        // A walk-in collector who is not on the list: the name stays, the stored collector goes.
        QLineEdit* collector_text = form.collector_combo->lineEdit();
        // Selecting the whole text first makes the typing replace the listed name. Without it the
        // new letters would be added to "Kiran Das".
        collector_text->selectAll();
        QTest::keyClicks(collector_text, QStringLiteral("Walk-in Ravi"));
        // Leaves time for delayed work on the typed text, so that a late search that chose an
        // entry again would be caught by the next check.
        QTest::qWait(400);
        // An invalid currentData means that no list entry stands behind the text. The save then
        // has a name for collected_by but no id for collector_id.
        QVERIFY(!form.collector_combo->currentData().isValid());
        // The centre is cleared by emptying its text.
        form.center_combo->lineEdit()->selectAll();
        QTest::keyClick(form.center_combo->lineEdit(), Qt::Key_Backspace);
        form.status_combo->setFocus();
        // One step down is taken with the keyboard, as the desk would do it, and lands on
        // "Processed"; the stored value checked later is the lower-case "processed".
        QTest::keyClick(form.status_combo, Qt::Key_Down);
        QCOMPARE(form.status_combo->currentText(), QStringLiteral("Processed"));
        desk.tick(desk.sugar);

        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        const Record sample = stored_sample(*desk.db.other_connection(), id);
        // Both links must be NULL, while collected_by keeps the typed name.
        QVERIFY(sample.value(QStringLiteral("collector_id")).isNull());
        QVERIFY(sample.value(QStringLiteral("center_id")).isNull());
        QCOMPARE(sample.value(QStringLiteral("collected_by")).toString(), QStringLiteral("Walk-in Ravi"));
        QCOMPARE(sample.value(QStringLiteral("doctor_id")).toLongLong(), doctor);
        QCOMPARE(sample.value(QStringLiteral("status")).toString(), QStringLiteral("processed"));
        QCOMPARE(sample.value(QStringLiteral("sample_id")).toString(), QStringLiteral("SMP-EDIT"));
        QCOMPARE(stored_tests(desk.conn(), id), (QList<qint64>{desk.cbc, desk.sugar}));
        // Still one row: saving from the edit form updates the sample and adds none.
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QVERIFY(toast_texts().contains(QStringLiteral("Sample updated successfully")));
    }

    // A row an older version wrote: a choice the form lacks, or holds in another letter case, and
    // a collector named differently from the list (or by text alone) go back as stored while
    // untouched, in place of the patient's collector; what the desk changes is stored as changed.
    void an_older_sample_keeps_what_it_stored_data()
    {
        // The entry count shows whether the form added a choice. "Collected" matches none of the
        // three it has, so it is added and makes 4. "COMPLETED" matches "completed" apart from
        // letter case, so the count stays at 3.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("collected_by");
        QTest::addColumn<bool>("listed_collector");
        QTest::addColumn<QString>("shown_status");
        QTest::addColumn<QString>("shown_collector");
        QTest::addColumn<int>("status_entries");
        QTest::newRow("a status of its own, a collector by text") << "Collected"
                                                                  << "Walk-in desk" << false << "Collected"
                                                                  << "Walk-in desk" << 4;
        QTest::newRow("a status in capitals, a listed collector by an older name")
            << "COMPLETED"
            << "K. Das" << true << "Completed"
            << "Kiran Das \u2014 North Wing" << 3;
    }
    // Saves each old row twice: first untouched, when the stored values must come back letter for
    // letter, then with a new status and collector, when the new values must replace them.
    void an_older_sample_keeps_what_it_stored()
    {
        QFETCH(QString, status);
        QFETCH(QString, collected_by);
        QFETCH(bool, listed_collector);
        QFETCH(QString, shown_status);
        QFETCH(QString, shown_collector);
        QFETCH(int, status_entries);
        SampleDesk desk;
        // A second collector, used in the later half as the one the desk changes to. She is not
        // linked to the patient, so her name can come from the desk's choice alone.
        const qint64 meena = add_collector(desk.conn(), QStringLiteral("Meena"), QStringLiteral("Joshi"), desk.center);
        const qint64 id = add_sample(desk.conn(), desk.patient, QStringLiteral("SMP-OLD"));
        // The centre is set to NULL although the patient's collector has one. If opening the form
        // ran the same filling-in as choosing a patient, the centre would appear and be saved.
        desk.conn().execute(
            QStringLiteral("UPDATE samples SET status = ?, collected_by = ?, collector_id = ?, center_id = NULL "
                           "WHERE id = ?"),
            {status, collected_by, listed_collector ? QVariant(desk.collector) : QVariant(), id});
        desk.db.order_test_on_sample(id, desk.cbc);
        desk.open();
        desk.press(id, QStringLiteral("Edit"));
        SampleFormWidget& form = desk.form();
        QCOMPARE(form.status_combo->currentText(), shown_status);
        QCOMPARE(form.status_combo->count(), status_entries);
        QCOMPARE(form.collector_combo->currentText(), shown_collector);
        QCOMPARE(form.center_combo->currentText(), QString());

        // Saved without touching a field. What is shown differs from what is stored, for instance
        // "Completed" for "COMPLETED", so writing back the shown text would fail the next checks.
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        QVERIFY(toast_texts().contains(QStringLiteral("Sample updated successfully")));
        Record stored = stored_sample(*desk.db.other_connection(), id);
        QCOMPARE(stored.value(QStringLiteral("status")).toString(), status);
        QCOMPARE(stored.value(QStringLiteral("collected_by")).toString(), collected_by);
        QCOMPARE(stored.value(QStringLiteral("collector_id")).isNull(), !listed_collector);
        QVERIFY(stored.value(QStringLiteral("center_id")).isNull());

        // Changed, both go in as the desk chose them; the stored status is no longer offered.
        desk.settle();
        desk.press(id, QStringLiteral("Edit"));
        // The first save kept the old status, so the form offers the same number of entries as
        // before. The reference to the form dates from the first opening, so the page must reuse
        // one form widget.
        QCOMPARE(form.status_combo->count(), status_entries);
        form.status_combo->setCurrentIndex(form.status_combo->findData(QStringLiteral("processed")));
        form.collector_combo->setFocus();
        SampleDesk::pick(form.collector_combo, QStringLiteral("Meena"));
        QTest::mouseClick(form.btn_save, Qt::LeftButton);
        stored = stored_sample(*desk.db.other_connection(), id);
        QCOMPARE(stored.value(QStringLiteral("status")).toString(), QStringLiteral("processed"));
        QCOMPARE(stored.value(QStringLiteral("collected_by")).toString(), QStringLiteral("Meena Joshi"));
        QCOMPARE(stored.value(QStringLiteral("collector_id")).toLongLong(), meena);
        desk.settle();
        desk.press(id, QStringLiteral("Edit"));
        // With "processed" stored, the extra entry has gone: the first row falls from 4 to 3, and
        // the second stays at 3.
        QCOMPARE(form.status_combo->count(), 3);
        QCOMPARE(form.status_combo->currentText(), QStringLiteral("Processed"));
    }

    void a_sample_that_is_gone_is_not_found_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("edit") << true;
        QTest::newRow("delete") << false;
    }

    // Covers both ways of meeting a row that vanished after the page read it: saving the open form
    // and deleting from the list. Both must end in an error box and no success toast for a
    // deletion.
    void a_sample_that_is_gone_is_not_found()
    {
        QFETCH(bool, editing);
        SampleDesk desk;
        const qint64 id = add_sample(desk.conn(), desk.patient, QStringLiteral("SMP-GONE"));
        // Gives the sample a collector's name, so that the save can get past the required fields
        // and reach the missing row.
        desk.conn().execute(QStringLiteral("UPDATE samples SET collected_by = 'Kiran' WHERE id = ?"), {id});
        desk.db.order_test_on_sample(id, desk.cbc);
        desk.open();
        if (editing) {
            desk.press(id, QStringLiteral("Edit"));
            SampleDesk::pick(desk.form().patient_combo, QStringLiteral("Asha"));
        }
        // Another desk deletes it meanwhile.
        const std::unique_ptr<Db> other = desk.db.other_connection();
        // This must come after the page has loaded, and for the edit after the form has opened;
        // otherwise there would be no row to press or form to save.
        other->execute(QStringLiteral("DELETE FROM samples WHERE id = ?"), {id});
        other->commit();

        // Starts as an empty result, so the wait below has something to look at even if no box
        // ever comes up.
        auto shown = std::make_shared<ShownBox>();
        if (editing) {
            shown = answer_box();
            QTest::mouseClick(desk.form().btn_save, Qt::LeftButton);
        } else {
            // Deleting brings two boxes in a row. The answer to the second is armed inside the
            // handler of the first, before "Yes" is clicked, because that click is what raises the
            // error.
            answer_next_modal([&shown](QDialog* dialog) {
                shown = answer_box();
                click_button(dialog, QStringLiteral("Yes"));
            });
            desk.press(id, QStringLiteral("Delete"));
        }
        // The lambda copies the pointer as it stands here, so the branch above must already have
        // put the right result in it. An empty kind means that no box has been answered yet.
        QVERIFY2(QTest::qWaitFor([shown] { return !shown->kind.isEmpty(); }, 3000), "no box");
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY2(shown->message.contains(QStringLiteral("not found")), qPrintable(shown->message));
        QVERIFY(!toast_texts().contains(QStringLiteral("Sample deleted successfully")));
        QCOMPARE(desk.count(QStringLiteral("samples")), 0);
    }

    // Runs a single deletion and then one of several ticked rows, with a search hiding one of the
    // ticks.
    void the_desk_deletes_one_sample_and_then_the_ticked_ones()
    {
        SampleDesk desk;
        QList<qint64> ids;
        for (const QString& label :
             {QStringLiteral("SMP-A"), QStringLiteral("SMP-B1"), QStringLiteral("SMP-B2"), QStringLiteral("SMP-D")}) {
            ids << add_sample(desk.conn(), desk.patient, label);
        }
        desk.open();
        const qint64 first = ids.first();
        // The question names the sample by its row id, not by its "SMP-A" label, so the id is
        // captured for the expected text.
        answer_next_modal([first](QDialog* dialog) {
            QCOMPARE(read_box(dialog).message,
                     QStringLiteral("Are you sure you want to delete sample #%1?").arg(first));
            click_button(dialog, QStringLiteral("Yes"));
        });
        desk.press(first, QStringLiteral("Delete"));
        QCOMPARE(desk.count(QStringLiteral("samples")), 3);
        QVERIFY(toast_texts().contains(QStringLiteral("Sample deleted successfully")));
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), 3);

        // Starts at 1 because the first sample is already deleted. Rows are looked up by id, so
        // the test does not depend on how the table sorts them.
        for (int index = 1; index < ids.size(); ++index)
            desk.page->table->set_row_checked(desk.row_of(ids.at(index)), true);
        // "SMP-D" is hidden by the search, so its tick does not count.
        QTest::keyClicks(desk.ribbon.nav_bar->search_input, QStringLiteral("  smp-b "));
        QVERIFY(!desk.page->table->is_row_shown(desk.row_of(ids.at(3))));
        answer_next_modal([](QDialog* dialog) {
            // Three rows are ticked and one is hidden, so the question speaks of 3 - 1 = 2.
            QCOMPARE(read_box(dialog).message, QStringLiteral("Delete 2 selected samples?"));
            click_button(dialog, QStringLiteral("Yes"));
        });
        desk.page->_delete_selected_samples();
        QCOMPARE(desk.count(QStringLiteral("samples")), 1);
        QCOMPARE(desk.conn().scalar(QStringLiteral("SELECT sample_id FROM samples")).toString(),
                 QStringLiteral("SMP-D"));
        QVERIFY(toast_texts().contains(QStringLiteral("2 samples deleted")));
        // The hidden row's tick is dropped as well, so a later deletion cannot pick up SMP-D from
        // this round.
        QVERIFY(desk.page->table->get_checked_row_ids().isEmpty());
        // The reload keeps the search, and the sample left does not match it.
        desk.settle();
        QCOMPARE(desk.page->table->row_count(), 1);
        QVERIFY(!desk.page->table->is_row_shown(0));
    }
    // The text is what follows the ordinary question. No reports adds nothing, one takes the
    // singular wording and three the plural, so both forms of the sentence are covered.
    void the_question_says_how_many_reports_use_the_sample_data()
    {
        QTest::addColumn<int>("reports");
        QTest::addColumn<QString>("question");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("one") << 1 << QStringLiteral("\n\n1 report uses this sample; it is kept, without the sample.");
        QTest::newRow("three") << 3
                               << QStringLiteral("\n\n3 reports use this sample; they are kept, without the sample.");
    }
    // The reports outlive the sample; saying no deletes nothing.
    void the_question_says_how_many_reports_use_the_sample()
    {
        QFETCH(int, reports);
        QFETCH(QString, question);
        SampleDesk desk;
        Db& conn = desk.conn();
        const qint64 sample = add_sample(conn, desk.patient, QStringLiteral("SMP-R"));
        const qint64 test = add_test(conn, QStringLiteral("CBC"));
        // Makes a separate report in each round and ties it to the one sample through
        // report_samples, the table the question's count has to reflect.
        for (int i = 0; i < reports; ++i) {
            const qint64 report = add_report(conn, desk.patient, test);
            conn.execute(QStringLiteral("INSERT INTO report_samples (report_id, sample_id) VALUES (?, ?)"),
                         {report, sample});
            conn.commit();
        }
        desk.open();
        // "No" goes first because it must leave the sample in place for the second round; the same
        // question is then expected again before "Yes".
        for (const char* answer : {"No", "Yes"}) {
            // Capturing by reference is sound because the handler runs during the press below,
            // while the loop's variables still exist.
            answer_next_modal([&](QDialog* dialog) {
                QCOMPARE(read_box(dialog).message,
                         QStringLiteral("Are you sure you want to delete sample #%1?").arg(sample) + question);
                click_button(dialog, QString::fromLatin1(answer));
            });
            desk.press(sample, QStringLiteral("Delete"));
            // The view compares the characters. Comparing two const char pointers would compare
            // addresses, which need not agree for equal literals.
            QCOMPARE(desk.count(QStringLiteral("samples")), answer == QByteArrayView("No") ? 1 : 0);
        }
        // Checked after both answers, so it also covers the deletion: with three reports, all 3
        // are still there once the sample has gone.
        QCOMPARE(desk.count(QStringLiteral("reports")), reports);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc file is included afterwards
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSamplesPage)
#include "test_samples_page.moc"
