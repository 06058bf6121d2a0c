// The report template designer on a real database file: its toolbar and layout bar drive the
// preview, it previews real samples and pathologists, and it saves and opens stored layouts.
#include "data/repositories/report_templates.h"
#include "fakes/fake_vendor_backend.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/template_editor/designer_presets.h"
#include "pages/page_design/template_editor/layout_settings_bar.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/clinical_rows.h"
#include "support/cloud_upload_answers.h"
#include "support/committed.h"
#include "support/modal_answer.h"
#include "support/picture_bytes.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/sent_form.h"
#include "support/served_database.h"
#include "support/shot_path.h"
#include "support/shown_box.h"
#include "support/toast_texts.h"
#include "support/upload_backend.h"
#include "ui/icon_combo_box.h"
#include "ui/icon_menu_button.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Lets designs be written with apostrophes instead of escaped quotes. Every apostrophe becomes a
// double quote, so the text passed in can't hold one inside a value. The copy is needed because
// replace() changes the string it is called on.
Json doc(const QString& text) { return json_loads(QString(text).replace('\'', '"')); }

// Reads back what the preview holds, not what the bar shows, so a check through it covers the
// whole way from control to design. A design without the group gives an empty object, on which
// contains() and value() still work; a null would make value() throw.
Json layout_options(const ReportTemplateEditor& editor)
{
    return editor.preview->get_settings().value("layout_options", Json::object());
}

Json patient_group(const ReportTemplateEditor& editor)
{
    return editor.preview->get_settings().value("patient", Json::object());
}

// Finds an entry by its exact text and gives null when none matches. Callers use the result at
// once, so the texts in the test rows have to follow the menu's wording to the letter.
QAction* menu_entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// Writes a menu as one string per entry, in menu order: "+" for ticked, "-" for unticked, then "!"
// if the entry is disabled. "Header+!" is thus a ticked entry that can't be changed, and "Notes-"
// an open one that is off. Comparing whole lists also pins the order and number of entries.
QStringList entry_ticks(QMenu* menu)
{
    QStringList ticks;
    for (const QAction* action : menu->actions()) {
        ticks << action->text() + (action->isChecked() ? "+" : "-") + (action->isEnabled() ? "" : "!");
    }
    return ticks;
}

// Adds the row through the shared helper, then sets the columns these tests depend on. The
// creation time is given by the caller, so two rows made within the same second still have a known
// age. The commit comes before any designer is built on the database.
qint64 add_default_pathologist(Db& conn, const QString& name, const QString& designation, const QString& created)
{
    const qint64 id = add_pathologist(conn, name);
    conn.execute("UPDATE pathologists SET is_default = 1, designation = ?, created_at = ? WHERE id = ?",
                 {designation, created, id});
    conn.commit();
    return id;
}

// Picks out the values sent for one option, in the order they were sent; the signal's first
// argument is the key and its second the value. A list value is appended as a single element, so
// the result has one entry per emission and its size counts them.
QVariantList emitted_values(const QSignalSpy& spy, const QString& key)
{
    QVariantList values;
    for (const QList<QVariant>& call : spy) {
        if (call.at(0).toString() == key) values << call.at(1);
    }
    return values;
}

// Saves through the toolbar's button, answering the box it shows.
ShownBox click_save(ReportTemplateEditor& editor)
{
    // The answer is set up before the click because the box opens while the click is being
    // handled, and the click returns only once the box is closed. What the box showed is therefore
    // read after it.
    auto shown = answer_box();
    QTest::mouseClick(editor.save_btn, Qt::LeftButton);
    return *shown;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. Each test makes its own ServedDatabase first and its
// designer after it, so the designer goes before the database it reads. Rows that a designer
// should list or open are stored before it is constructed. Most checks drive a control and then
// read the preview's settings, the signals or the table rows.
class TestReportTemplateEditor : public QObject {
    Q_OBJECT

private slots:
    void a_new_designer_starts_quiet()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        // The designer is never shown in this test, so isVisible() would be false for each child
        // whatever its state. isHidden() tells whether the bar itself was hidden, which is what
        // the toggle button changes.
        QVERIFY(editor.layout_bar->isHidden());
        QVERIFY(!editor.layout_btn->isChecked());
        QVERIFY(!editor.hide_empty_btn->isChecked());
        QCOMPARE(editor.zoom_label->text(), QStringLiteral("100%"));
        QCOMPARE(editor.patient_layout_combo->currentText(), QStringLiteral("Default (Horizontal)"));
        QCOMPARE(editor.test_layout_combo->currentText(), QStringLiteral("Classic Table"));
        QVERIFY(!editor.cloud_btn->isHidden());
        // Kept for the comparison at the end. The section lists are absent from a new design even
        // though the menus below already show ticks, so those ticks are the bar's own defaults and
        // have not been written into the design.
        const Json options = layout_options(editor);
        QVERIFY(!options.contains("static_sections"));
        QVERIFY(!options.contains("hidden_sections"));
        QVERIFY(!patient_group(editor).contains("column_count"));
        QVERIFY(!editor.current_template);
        // Header and footer are ticked and locked in the repeat menu, while the visibility menu
        // leaves them free. A tick there means the section is shown, so hidden_sections collects
        // the unticked entries.
        QCOMPARE(entry_ticks(editor.layout_bar->repeat_menu()),
                 QStringList({"Header+!", "Footer+!", "Patient Info-", "Notes-", "Pathologist-"}));
        QCOMPARE(
            entry_ticks(editor.layout_bar->visibility_menu()),
            QStringList({"Header+", "Footer+", "Patient Info+", "Test Data (Content)+", "Notes+", "Pathologist+"}));

        QTest::mouseClick(editor.layout_btn, Qt::LeftButton);
        QVERIFY(!editor.layout_bar->isHidden());
        QTest::mouseClick(editor.layout_btn, Qt::LeftButton);
        QVERIFY(editor.layout_bar->isHidden());
        // Opening and closing the bar must leave the design alone. If showing it pushed its
        // default values into the preview, merely looking at the bar would alter a template.
        QCOMPARE(layout_options(editor), options);
    }

    void the_layout_bar_sends_whole_lists_data()
    {
        QTest::addColumn<QStringList>("steps");  // "menu/entry/on|off"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantList>("sent");
        // Each step sends the complete list, not the change. Ticking Notes gives header, footer,
        // notes; Patient Info is then added at the end although it stands before Notes in the
        // menu; dropping Notes leaves header, footer, patient. The order is that of ticking, and
        // the locked pair stays in front.
        QTest::newRow("repeat notes, patient, then drop notes")
            << QStringList{"repeat/Notes/on", "repeat/Patient Info/on", "repeat/Notes/off"} << "static_sections"
            << QVariantList{QStringList{"header", "footer", "notes"},
                            QStringList{"header", "footer", "notes", "patient"},
                            QStringList{"header", "footer", "patient"}};
        // Showing the last hidden section has to send an empty list. Without that second emission
        // the preview would keep "content" in its list and go on hiding the results.
        QTest::newRow("hide the results, then show them")
            << QStringList{"show/Test Data (Content)/off", "show/Test Data (Content)/on"} << "hidden_sections"
            << QVariantList{QStringList{"content"}, QStringList{}};
        QTest::newRow("hide two sections in order")
            << QStringList{"show/Notes/off", "show/Header/off"} << "hidden_sections"
            << QVariantList{QStringList{"notes"}, QStringList{"notes", "header"}};
    }

    void the_layout_bar_sends_whole_lists()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, key);
        QFETCH(QVariantList, sent);
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        // The two spies watch both ends of the path: the bar's signal with its key and value, and
        // the preview's notice that its settings changed.
        QSignalSpy options(editor.layout_bar, &LayoutSettingsBar::option_changed);
        QSignalSpy settings(editor.preview, &PaginatedPreviewWidget::settingsChanged);
        for (const QString& step : steps) {
            const QStringList part = step.split('/');
            QMenu* menu = part[0] == "repeat" ? editor.layout_bar->repeat_menu() : editor.layout_bar->visibility_menu();
            // setChecked() signals only on a real change of state, so each step in the table has
            // to flip its entry. A step repeating the present state would send nothing and the
            // counts below would not match.
            menu_entry(menu, part[1])->setChecked(part[2] == "on");
        }
        QCOMPARE(emitted_values(options, key), sent);
        // One step gives one preview change. A larger number would mean that a tick also wrote
        // some other option or applied its own twice.
        QCOMPARE(settings.size(), sent.size());
        const Json stored = layout_options(editor).value(key.toStdString(), Json());
        QCOMPARE(json_to_variant(stored).toStringList(), sent.last().toStringList());
    }

    void the_bar_controls_send_their_option()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        LayoutSettingsBar* bar = editor.layout_bar;
        editor.layout_btn->setChecked(true);
        QSignalSpy options(bar, &LayoutSettingsBar::option_changed);
        bar->border_style_combo()->setCurrentText("dash-dot");
        QCOMPARE(layout_options(editor).value("global_border_style", ""), "dash-dot");
        // The spin box limits the value before it is sent: 500 becomes 100 here, and 9 becomes 5
        // for the border width below. The design therefore receives the limited number, not the
        // one asked for.
        bar->spin_box("page_margin_top")->setValue(500);
        QCOMPARE(layout_options(editor).value("page_margin_top", 0), 100);
        bar->spin_box("global_border_width")->setValue(9);
        QCOMPARE(layout_options(editor).value("global_border_width", 0), 5);

        // Stands in for the colour dialog and records what it was asked. With no answer queued the
        // first click counts as cancelled, so the border colour must stay as it was; the queued
        // colour serves the second click.
        ScriptedColourDialog colours;
        QTest::mouseClick(bar->border_color_button(), Qt::LeftButton);  // cancelled
        QCOMPARE(bar->border_color(), QStringLiteral("#E0E0E0"));
        colours.answers << QColor("#123ABC");
        QTest::mouseClick(bar->border_color_button(), Qt::LeftButton);
        QCOMPARE(colours.questions.first().title, QStringLiteral("Pick Border Color"));
        QCOMPARE(colours.questions.first().initial, QColor("#E0E0E0"));
        // The picked colour is stored in lower case, the form in which QColor gives its name, so
        // "#123ABC" comes back as "#123abc". The untouched default keeps its capitals because it
        // was never replaced by a pick.
        QCOMPARE(layout_options(editor).value("global_border_color", ""), "#123abc");
        QVERIFY(bar->border_color_button()->styleSheet().contains("#123abc"));
        // Two clicks but one value: the cancelled dialog sent nothing.
        QCOMPARE(emitted_values(options, "global_border_color"), QVariantList{"#123abc"});
    }

    void a_reopened_template_names_the_looks_it_was_saved_with_data()
    {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("table");
        QTest::newRow("compact") << "Compact Table"
                                 << "Compact Rows";
        QTest::newRow("vertical, minimalist") << "Vertical List"
                                              << "Modern Minimalist";
        // Classic Table is what a new designer already shows, so choosing it changes no index.
        // This row checks that a table look nobody touched is still named correctly after
        // reopening, next to a patient look that did change.
        QTest::newRow("three columns, classic") << "3-Column Modern"
                                                << "Classic Table";
    }
    void a_reopened_template_names_the_looks_it_was_saved_with()
    {
        QFETCH(QString, patient);
        QFETCH(QString, table);
        ServedDatabase db;
        {
            // The inner block destroys the first designer before the second is made. What the
            // second one shows can then come only from the stored row, not from anything the first
            // still held.
            ReportTemplateEditor editor(db.services);
            editor.patient_layout_combo->setCurrentText(patient);
            editor.test_layout_combo->setCurrentText(table);
            QCOMPARE(click_save(editor).message, QStringLiteral("Report template saved successfully!"));
        }
        ReportTemplateEditor reopened(db.services);
        // Nothing is loaded by hand here. The save made its row the active one, and a new designer
        // opens the active template by itself.
        QVERIFY(reopened.current_template);
        QCOMPARE(reopened.patient_layout_combo->currentText(), patient);
        QCOMPARE(reopened.test_layout_combo->currentText(), table);
        // Naming the look applies nothing again: the stored design stays as it was.
        QCOMPARE(patient_group(reopened).value("layout", ""),
                 patient_layout_preset(patient).value("layout").toString().toStdString());

        // A design of its own names the first looks, as a new one does.
        reopened.load_template_data(template_design_from_record(
            {{"styling", "{\"patient\": {\"layout\": \"Table\", \"bg_color\": \"#ABCDEF\"}}"}}));
        // The loaded design's "Table" layout with the shade #ABCDEF fits no entry, so both lists
        // fall back to their first one instead of keeping the names from the reopened template.
        QCOMPARE(reopened.patient_layout_combo->currentText(), QStringLiteral("Default (Horizontal)"));
        QCOMPARE(reopened.test_layout_combo->currentText(), QStringLiteral("Classic Table"));
    }

    // A look picked from the toolbar writes its colours into the stored design in the very text
    // it always has, so a template saved with it stays byte for byte as before.
    void picked_looks_write_their_colours_as_before_data()
    {
        // Each row follows one colour of one look to its place in the design. stored_at is a JSON
        // pointer, so "/table/header/textColor" means the textColor key in header in table. Looks
        // that set several colours have several rows, and a failure then names the one that moved.
        QTest::addColumn<bool>("patient_look");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored_at");
        QTest::addColumn<QString>("colour");
        QTest::newRow("horizontal shade") << true << "Default (Horizontal)"
                                          << "/patient/bg_color"
                                          << "#F5F5F5";
        QTest::newRow("compact shade") << true << "Compact Table"
                                       << "/patient/bg_color"
                                       << "#FFFFFF";
        QTest::newRow("three columns shade") << true << "3-Column Modern"
                                             << "/patient/bg_color"
                                             << "#FAFAFA";
        QTest::newRow("classic header") << false << "Classic Table"
                                        << "/colors/tableHeader"
                                        << "#0D9488";
        QTest::newRow("classic header text") << false << "Classic Table"
                                             << "/table/header/textColor"
                                             << "#FFFFFF";
        QTest::newRow("classic stripe") << false << "Classic Table"
                                        << "/table/row/altColor"
                                        << "#F9FAFB";
        QTest::newRow("minimalist header") << false << "Modern Minimalist"
                                           << "/colors/tableHeader"
                                           << "#FFFFFF";
        QTest::newRow("minimalist header text") << false << "Modern Minimalist"
                                                << "/table/header/textColor"
                                                << "#000000";
    }
    void picked_looks_write_their_colours_as_before()
    {
        QFETCH(bool, patient_look);
        QFETCH(QString, entry);
        QFETCH(QString, stored_at);
        QFETCH(QString, colour);
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        QComboBox* looks = patient_look ? editor.patient_layout_combo : editor.test_layout_combo;
        // From another entry, so that picking this one applies it.
        looks->setCurrentIndex(looks->findText(entry) == 0 ? 1 : 0);
        // For a first entry such as Default (Horizontal) the list has just been moved to index 1,
        // so this goes back and applies the preset. For a later entry the step to index 0 changes
        // nothing, and this pick is the change that applies it.
        looks->setCurrentText(entry);
        const Json stored = editor.preview->get_settings();
        const Json::json_pointer at(stored_at.toStdString());
        // The path is checked first, so a missing key fails with its name instead of ending in the
        // exception at() would throw. The comparison that follows is case-sensitive on purpose:
        // #0D9488 and #0d9488 are the same colour but not the same stored text.
        QVERIFY2(stored.contains(at), qPrintable(stored_at));
        QCOMPARE(QString::fromStdString(stored.at(at).get<std::string>()), colour);
    }

    // A look is laid over the patient group rather than replacing it. After Compact Table and then
    // Vertical List the layout is Vertical, while keys the second look does not mention keep their
    // earlier values.
    void presets_merge_over_what_was_set()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        QSignalSpy settings(editor.preview, &PaginatedPreviewWidget::settingsChanged);
        editor.patient_layout_combo->setCurrentText("Compact Table");
        editor.patient_layout_combo->setCurrentText("Vertical List");
        const Json patient = patient_group(editor);
        // The fallbacks in these checks differ from the expected values, here 0 against 2 and
        // below true against false. A key missing from the design therefore fails the check
        // instead of passing by way of its fallback.
        QCOMPARE(patient.value("column_count", 0), 2);
        QCOMPARE(patient.value("table_cell_pad_h", 0), 4);
        QCOMPARE(patient.value("border_bottom", true), false);
        QCOMPARE(patient.value("layout", ""), "Vertical");
        QCOMPARE(patient.value("bg_color", ""), "#FFFFFF");
        // Each look writes several keys but must reach the preview as one change, so two picks
        // give two signals. Sending key by key would raise the count and redraw for each.
        QCOMPARE(settings.size(), 2);
        editor.patient_layout_combo->setCurrentText("Vertical List");  // already shown
        QCOMPARE(settings.size(), 2);

        // The toggle writes into the same patient group as the looks. The column count is checked
        // again to show that only hide_empty_fields changed.
        QTest::mouseClick(editor.hide_empty_btn, Qt::LeftButton);
        QCOMPARE(patient_group(editor).value("hide_empty_fields", false), true);
        QCOMPARE(patient_group(editor).value("column_count", 0), 2);
        QTest::mouseClick(editor.hide_empty_btn, Qt::LeftButton);
        // Switching it off stores an explicit false. The fallback of true would give it away if
        // the key were simply removed.
        QCOMPARE(patient_group(editor).value("hide_empty_fields", true), false);
    }

    void zoom_follows_the_buttons()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        // The button is found by its tooltip, so the search depends on that text staying "Zoom
        // In".
        QPushButton* zoom_in = nullptr;
        for (QPushButton* button : editor.findChildren<QPushButton*>()) {
            if (button->toolTip() == "Zoom In") zoom_in = button;
        }
        QTest::mouseClick(zoom_in, Qt::LeftButton);
        QCOMPARE(editor.zoom_label->text(), QStringLiteral("110%"));
        // The first click went from 100% to 110%. Twelve more steps of ten would end at 230%, so
        // the expected 200% shows that zooming in stops at an upper limit.
        for (int i = 0; i < 12; ++i) QTest::mouseClick(zoom_in, Qt::LeftButton);
        QCOMPARE(editor.zoom_label->text(), QStringLiteral("200%"));
    }

    // The count includes the first line, which is never a sample: 25 samples give that line plus
    // the 20 newest, 21 items. With no samples the line remains but tells the user where to create
    // some.
    void the_sample_list_offers_the_newest_twenty_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<QStringList>("first_items");
        QTest::addColumn<int>("items");
        QTest::newRow("none") << 0 << QStringList{"No samples — create samples in Sample Management"} << 1;
        QTest::newRow("twenty-five") << 25
                                     << QStringList{"Select a sample for preview…", "Asha Patient24 (2026-02-25)",
                                                    "Asha Patient23 (2026-02-24)"}
                                     << 21;
    }

    void the_sample_list_offers_the_newest_twenty()
    {
        QFETCH(int, samples);
        QFETCH(QStringList, first_items);
        QFETCH(int, items);
        ServedDatabase db;
        // Each sample gets its own day, so newest first has only one possible order. Sample 0
        // falls on 1 February and sample 24 on 25 February, the first one offered.
        for (int i = 0; i < samples; ++i) {
            const qint64 patient = add_patient(db.conn(), "Asha", QString("Patient%1").arg(i));
            add_sample(db.conn(), patient, QString("S-%1").arg(i),
                       QDate(2026, 2, 1).addDays(i).toString("yyyy-MM-dd") + " 09:30:00");
        }
        ReportTemplateEditor editor(db.services);
        QCOMPARE(editor.sample_combo->count(), items);
        for (int i = 0; i < first_items.size(); ++i) QCOMPARE(editor.sample_combo->itemText(i), first_items.at(i));
        // The last item offered. Index 1 holds Patient24, so index 20 holds Patient5, dated five
        // days after 1 February; Patient4 and older are cut off.
        if (samples > 0) QCOMPARE(editor.sample_combo->itemText(20), QStringLiteral("Asha Patient5 (2026-02-06)"));
        // The first line carries no data. An invalid value is how choosing it can be told from
        // choosing a sample, whose item holds its row id.
        QVERIFY(!editor.sample_combo->itemData(0).isValid());
    }

    void a_chosen_sample_reaches_the_preview()
    {
        ServedDatabase db;
        const qint64 patient = add_patient(db.conn(), "Meera", "Iyer");
        const qint64 sample = add_sample(db.conn(), patient, "S-1");
        ReportTemplateEditor editor(db.services);
        // Index 0 is the prompt, so the only sample stands at index 1. Selecting it builds the
        // report at once, without a further step.
        editor.sample_combo->setCurrentIndex(1);
        QCOMPARE(editor.sample_combo->itemData(1).toLongLong(), sample);
        QVERIFY(editor.current_report);
        QCOMPARE(editor.current_report->heading.sample_id, std::optional<QString>("S-1"));
        // The sample was added without naming a doctor and without results. The report still
        // exists, with "N/A" in the heading and an empty list of rows.
        QCOMPARE(editor.current_report->heading.doctor_name, QStringLiteral("N/A"));
        QVERIFY(editor.current_report->rows.isEmpty());
        // Going back to the prompt has to clear the report, or the preview would go on showing a
        // patient who is no longer selected.
        editor.sample_combo->setCurrentIndex(0);
        QVERIFY(!editor.current_report);
    }

    void default_pathologists_are_ticked()
    {
        ServedDatabase db;
        // The older one is added first yet expected after the newer, so the order seen below is
        // not simply the order of insertion.
        add_default_pathologist(db.conn(), "Dr. Older", "MD", "2026-01-01 08:00:00");
        add_default_pathologist(db.conn(), "Dr. Newer", "", "2026-01-02 08:00:00");
        add_pathologist(db.conn(), "Dr. Other");
        ReportTemplateEditor editor(db.services);
        QCOMPARE(editor.pathologist_btn->text(), QStringLiteral("Dr. Newer, Dr. Older"));
        // The separator stays when there is no designation, so the entry ends in a dash and a
        // space. With the tick mark added by entry_ticks() it reads "Dr. Other — -", where the
        // last sign means unticked. The button joins just the names of the ticked entries, without
        // designations.
        QCOMPARE(editor.pathologist_menu->actions().first()->text(), QStringLiteral("Dr. Other — "));
        QCOMPARE(entry_ticks(editor.pathologist_menu),
                 QStringList({"Dr. Other — -", "Dr. Newer — +", "Dr. Older — MD+"}));
        // Defaults are only a starting choice. They can all be unticked, and the button then
        // returns to its prompt instead of showing an empty text.
        for (QAction* action : editor._pathologist_actions) action->setChecked(false);
        QCOMPARE(editor.pathologist_btn->text(), QStringLiteral("Select pathologists…"));
    }

    void reset_then_two_saves_make_one_active_row()
    {
        ServedDatabase db;
        const qint64 older =
            create_template(committed(db.conn()), "Older", {}, {}, doc("{'patient': {'bg_color': '#111111'}}"));
        // Activated before the designer is built, so that it opens with this row as its current
        // template. The test needs this: without a current template, the reset would have nothing
        // to let go of.
        set_active_template(committed(db.conn()), older);
        ReportTemplateEditor editor(db.services);
        QCOMPARE(editor.current_template->id, older);
        QSignalSpy saved(&editor, &ReportTemplateEditor::template_saved);

        // Reset drops the link to the stored row. The next save therefore creates a row, where it
        // would otherwise have overwritten Older with the built-in design.
        QTest::mouseClick(editor.reset_btn, Qt::LeftButton);
        QVERIFY(!editor.current_template);
        QCOMPARE(click_save(editor).message, QStringLiteral("Report template saved successfully!"));
        const qint64 made = editor.current_template->id;
        QVERIFY(made != older);
        editor.patient_layout_combo->setCurrentText("3-Column Modern");
        // The first save left its new row as the current template, so this one updates it. The
        // signal is sent for both saves, but the table gains just one row of that name.
        QCOMPARE(click_save(editor).message, QStringLiteral("Report template saved successfully!"));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(count_rows(db.conn(), "report_templates", "name = 'Report Template'"), 1);
        // Read together with the next check: the new row is active and it is the only active one,
        // so saving also took the mark from Older.
        QCOMPARE(count_rows(db.conn(), "report_templates", "is_active = 1 AND id = ?", {made}), 1);
        QCOMPARE(count_rows(db.conn(), "report_templates", "is_active = 1"), 1);
        const Json stored = json_loads(get_template(made, &db.conn())->value("styling").toString());
        QCOMPARE(stored["patient"].value("layout", ""), "3-Column");
        QVERIFY(stored["images"]["header"]["path"].is_null());
    }

    // Saving has to be all or nothing. The trigger stops just the step that marks a row active and
    // lets inserts through, so a row written before that step would remain in the table unless the
    // failure undid it as well.
    void a_refused_activation_stores_nothing()
    {
        ServedDatabase db;
        db.conn().execute_script(
            "CREATE TRIGGER refuse_activation BEFORE UPDATE OF is_active ON report_templates "
            "WHEN NEW.is_active = 1 BEGIN SELECT RAISE(ABORT, 'activation refused'); END;");
        ReportTemplateEditor editor(db.services);
        const ShownBox shown = click_save(editor);
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QVERIFY(shown.message.startsWith("Failed to save template: "));
        QVERIFY(shown.message.contains("activation refused"));
        QCOMPARE(count_rows(db.conn(), "report_templates"), 0);
        // The designer must not take the failed row as its current template, or the next save
        // would try to update a row that does not exist.
        QVERIFY(!editor.current_template);

        db.conn().execute_script("DROP TRIGGER refuse_activation;");
        // The same designer can save once the obstacle is gone. Exactly one row shows that the
        // failed attempt left nothing behind and that the retry was not stored twice.
        click_save(editor);
        QCOMPARE(count_rows(db.conn(), "report_templates"), 1);
        QCOMPARE(count_rows(db.conn(), "report_templates", "is_active = 1"), 1);
    }

    // Loading sets many controls at once, and each would normally report a change. Both spies
    // start before the load and must stay empty, since a signal here would mean that opening a
    // template counts as editing it and writes half-restored values back into the preview.
    void a_load_restores_every_control_quietly()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        QSignalSpy settings(editor.preview, &PaginatedPreviewWidget::settingsChanged);
        QSignalSpy options(editor.layout_bar, &LayoutSettingsBar::option_changed);
        // The numbers differ from one another, so two controls restored from each other's key
        // would be noticed. The row exists only in memory; loading takes the record and does not
        // look it up in the database.
        const Record row{{"id", 7},
                         {"styling",
                          "{\"patient\": {\"hide_empty_fields\": true}, \"images\": {\"header\": {\"path\": "
                          "\"/img/h.png\"}, \"card_logo\": {\"path\": \"/img/card.png\"}}, \"layout_options\": "
                          "{\"page_margin_top\": 31, \"page_margin_bottom\": 32, \"page_margin_left\": 33, "
                          "\"page_margin_right\": 34, \"section_spacing\": 12, \"section_padding\": 14, "
                          "\"global_border_width\": 3, \"global_border_style\": \"dotted\", "
                          "\"global_border_color\": \"#336699\", \"static_sections\": [\"patient\"], "
                          "\"hidden_sections\": [\"content\"]}}"}};
        QVERIFY(editor.load_template_data(template_design_from_record(row)));
        LayoutSettingsBar* bar = editor.layout_bar;
        const QList<std::pair<QString, int>> spins = {
            {"page_margin_top", 31}, {"page_margin_bottom", 32}, {"page_margin_left", 33},  {"page_margin_right", 34},
            {"section_spacing", 12}, {"section_padding", 14},    {"global_border_width", 3}};
        for (const auto& [key, value] : spins) QCOMPARE(bar->spin_box(key)->value(), value);
        QCOMPARE(bar->border_style_combo()->currentText(), QStringLiteral("dotted"));
        QCOMPARE(bar->border_color(), QStringLiteral("#336699"));
        // The stored list is kept as it is, without header and footer being added. The menu still
        // shows these two as ticked, because their entries are locked on whatever the list says.
        QCOMPARE(bar->static_sections(), QStringList{"patient"});
        QCOMPARE(entry_ticks(bar->repeat_menu()),
                 QStringList({"Header+!", "Footer+!", "Patient Info+", "Notes-", "Pathologist-"}));
        QCOMPARE(bar->hidden_sections(), QStringList{"content"});
        QVERIFY(!menu_entry(bar->visibility_menu(), "Test Data (Content)")->isChecked());
        QVERIFY(editor.hide_empty_btn->isChecked());
        QCOMPARE(editor.header_image_path.toString(), QStringLiteral("/img/h.png"));
        // The design has no footer picture, which gives a null path rather than an error.
        QVERIFY(editor.footer_image_path.isNull());
        QCOMPARE(editor.card_logo_path.toString(), QStringLiteral("/img/card.png"));
        QVERIFY(settings.isEmpty());
        QVERIFY(options.isEmpty());

        // Reset: the built-in design, no images, no thumbnail, and the bar showing the preview.
        QTest::mouseClick(editor.reset_btn, Qt::LeftButton);
        QVERIFY(editor.card_logo_path.isNull());
        QVERIFY(editor.header_image_path.isNull());
        const Json reset_options = layout_options(editor);
        // The bar is compared with the preview's own value instead of a fixed number, so the check
        // holds for whatever margin the built-in design uses, as long as the two agree.
        QCOMPARE(bar->spin_box("page_margin_top")->value(), reset_options.value("page_margin_top", -1));
        QCOMPARE(bar->static_sections(), QStringList({"header", "footer"}));
        QVERIFY(!editor.hide_empty_btn->isChecked());
        QVERIFY(settings.isEmpty());
        QVERIFY(options.isEmpty());
    }

    void an_empty_design_opens_as_the_built_in_one_data()
    {
        QTest::addColumn<QString>("styling");
        QTest::newRow("empty map") << "{}";
        QTest::newRow("empty text") << "";
    }

    void an_empty_design_opens_as_the_built_in_one()
    {
        QFETCH(QString, styling);
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        // A design with a colour of its own is loaded first. Starting from a fresh designer, the
        // check would pass even if loading an empty design did nothing at all.
        editor.load_template_data(
            template_design_from_record({{"id", 1}, {"styling", "{\"patient\": {\"bg_color\": \"#ABCDEF\"}}"}}));
        QVERIFY(editor.load_template_data(template_design_from_record({{"id", 2}, {"styling", styling}})));
        Json shown = editor.preview->get_settings();
        // The layout options are left out, because the comparison is with the built-in styling
        // alone. The rest must match it exactly, so no trace of #ABCDEF may remain.
        shown.erase("layout_options");
        QCOMPARE(shown, get_default_styling());
    }

    void an_unreadable_design_is_reported()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        // Gives the designer a header picture to keep, so that a failed load which cleared the
        // controls would be noticed.
        editor.load_template_data(template_design_from_record(
            {{"id", 1}, {"styling", "{\"images\": {\"header\": {\"path\": \"/a.png\"}}}"}}));
        auto shown = answer_box();
        QVERIFY(!editor.load_template_data(template_design_from_record({{"id", 2}, {"styling", "{not json"}})));
        QCOMPARE(shown->kind, QStringLiteral("warning"));
        QVERIFY(shown->message.startsWith("Failed to load template: "));
        // A load takes over the template before reading its styling. After the failure the current
        // template is already number 2, while the header picture is still the one from number 1.
        // The false result and the warning are what tell the caller that the design on screen did
        // not change.
        QCOMPARE(editor.current_template->id, 2);
        QCOMPARE(editor.header_image_path.toString(), QStringLiteral("/a.png"));
    }

    void a_thumbnail_pick_keeps_the_path_as_chosen()
    {
        ServedDatabase db;
        ReportTemplateEditor editor(db.services);
        editor.show();
        QTemporaryDir pictures;
        // A name with an umlaut and a space would come back changed if the path were turned into a
        // URL or another encoding on its way, so the comparison below can be exact.
        const QString card = pictures.filePath(QStringLiteral("ümlaut card.png"));
        QVERIFY(QImage::fromData(picture_bytes()).save(card));
        ScriptedFileDialogs files;
        // Answers are used up in order, one per dialog. The empty text is a cancelled dialog: the
        // thumbnail stays unset and no message appears. The second click gets the real picture.
        files.file_answers << "" << card;
        QTest::mouseClick(editor.thumbnail_btn, Qt::LeftButton);
        QVERIFY(editor.card_logo_path.isNull());
        QVERIFY(!toast_texts().contains("Thumbnail image selected."));
        QTest::mouseClick(editor.thumbnail_btn, Qt::LeftButton);
        QCOMPARE(editor.card_logo_path.toString(), card);
        QCOMPARE(files.questions.first(),
                 QStringList({"Select Thumbnail Image", "Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)"}));
        QVERIFY(toast_texts().contains("Thumbnail image selected."));

        // A file that is no picture is refused and the thumbnail stays.
        const QString script = pictures.filePath(QStringLiteral("card.sh"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nrm -rf \"$HOME\"\n");
        }
        files.file_answers << script;
        const auto shown = answer_box();
        QTest::mouseClick(editor.thumbnail_btn, Qt::LeftButton);
        // Waits for the box instead of checking at once, as it may appear only after the click has
        // returned. The path is checked afterwards, when the refusal is known to have happened.
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Invalid Image")));
        QCOMPARE(editor.card_logo_path.toString(), card);
    }

    // The window has a Ctrl+P of its own, and the designer takes the key only while focus is
    // inside it. The layout makes the window parent of both widgets, so it destroys them, and
    // being declared after the database it does so while the database still exists.
    void ctrl_p_is_the_designers_while_it_has_focus()
    {
        ServedDatabase db;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* editor = new ReportTemplateEditor(db.services);
        auto* elsewhere = new QLineEdit;
        column->addWidget(editor);
        column->addWidget(elsewhere);
        auto* shortcut = new QShortcut(QKeySequence("Ctrl+P"), &window);
        QSignalSpy window_shortcut(shortcut, &QShortcut::activated);
        window.resize(1100, 700);
        window.show();
        window.activateWindow();
        // Keyboard focus and shortcuts work only in an active window, so the test can't go on
        // before this one is.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        elsewhere->setFocus();
        QTest::keyClick(elsewhere, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(window_shortcut.size(), 1);

        // Focus is tried on a child as well as on the designer itself, because the key has to work
        // from anywhere inside it.
        for (QWidget* focus : QList<QWidget*>{editor->sample_combo, editor}) {
            focus->setFocus();
            QString opened;
            // Set up before the key press: the print preview is modal and holds the key press
            // until it is closed. The title is noted first and the dialog then rejected, so
            // nothing is printed.
            answer_next_modal([&](QDialog* dialog) {
                opened = dialog->windowTitle();
                dialog->reject();
            });
            QTest::keyClick(focus, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(opened, QStringLiteral("Print Preview — Report Template"));
        }
        // Still the one activation from the line edit. A second would mean that the window had
        // also reacted to a key meant for the designer.
        QCOMPARE(window_shortcut.size(), 1);

        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(editor->zoom_label->text(), QStringLiteral("110%"));
        // A plain P, without a modifier, must do nothing. The zoom is read again to show that it
        // stayed where Ctrl and = had put it.
        QTest::keyClick(editor, Qt::Key_P);
        QCOMPARE(editor->zoom_label->text(), QStringLiteral("110%"));
    }

    // The cloud id has three cases. A text means the row is known to the cloud and is updated with
    // PUT under that id. A valid but null text is a stored row without a cloud id, sent as new
    // with POST. An invalid value means no template at all, as after a reset.
    void the_upload_sends_the_design_without_its_picture_paths_data()
    {
        QTest::addColumn<QVariant>("cloud_id");  // invalid: the design of a reset
        QTest::addColumn<ExpectedUpload>("expected");
        QTest::addColumn<QString>("message");
        const QString uploaded = "Template 'Ward A4' uploaded successfully!";
        QTest::newRow("a row from the cloud") << QVariant("r-7")
                                              << ExpectedUpload{"PUT",
                                                                "/api/templates/r-7/update/",
                                                                {"name", "settings_json", "thumbnail"},
                                                                "Ward A4",
                                                                {}}
                                              << "Template 'Ward A4' updated successfully!";
        // The variant has the type QString but no text. isValid() is still true for it, so the
        // test loads a row with an empty cloud id instead of taking the reset branch.
        QTest::newRow("a row of this computer")
            << QVariant(QMetaType::fromType<QString>())
            << ExpectedUpload{"POST",
                              "/api/templates/upload/",
                              {"name", "template_type", "settings_json", "thumbnail"},
                              "Ward A4",
                              "report"}
            << uploaded;
        // Without a card picture there is nothing to send as thumbnail, so that field must be
        // missing rather than empty.
        QTest::newRow("a reset design") << QVariant()
                                        << ExpectedUpload{"POST",
                                                          "/api/templates/upload/",
                                                          {"name", "template_type", "settings_json"},
                                                          "Ward A4",
                                                          "report"}
                                        << uploaded;
    }

    void the_upload_sends_the_design_without_its_picture_paths()
    {
        QFETCH(QVariant, cloud_id);
        QFETCH(ExpectedUpload, expected);
        QFETCH(QString, message);
        ServedDatabase db;
        UploadBackend backend(expected);
        const QString card = QDir(backend.fixture.app_data.root()).filePath("card.png");
        // The content only starts like a PNG. What matters is that the same bytes arrive in the
        // upload's thumbnail field, which is compared with this file further down.
        write_file(card, "\x89PNG card picture");
        ReportTemplateEditor editor(db.services);
        editor.show();
        if (cloud_id.isValid()) {
            // Some pictures carry other keys beside their path, and the signature's path is empty.
            // Removing the paths must leave these keys alone: the header becomes just its height
            // of 120 and the signature just its width of 90.
            const Json styling = {{"images",
                                   {{"header", {{"path", "/pics/header.png"}, {"height", 120}}},
                                    {"footer", {{"path", "/pics/footer.png"}}},
                                    {"card_logo", {{"path", card.toStdString()}}},
                                    {"signature", {{"path", ""}, {"width", 90}}}}},
                                  {"watermark", {{"enabled", false}}}};
            QVERIFY(editor.load_template_data(template_design_from_record(
                {{"id", 5}, {"cloud_id", cloud_id}, {"styling", QString::fromStdString(styling.dump())}})));
        } else {
            editor.reset_to_default();
        }
        // Taken before the upload, because the paths must be removed from a copy. If they were
        // taken out of the live settings, the preview would lose its pictures.
        const Json before = editor.preview->get_settings();

        // The name is typed with blanks around it, but the expected upload and the message both
        // say "Ward A4", so it has to be trimmed before it is sent.
        CloudUploadAnswers answers("  Ward A4 ");
        QTest::mouseClick(editor.cloud_btn, Qt::LeftButton);
        // The result arrives after the click has returned, once the server has answered, so the
        // test waits until the box has a text.
        QTRY_VERIFY(!answers.shown->message.isEmpty());

        // Only the last three texts are compared: title, prompt and suggested name. Others
        // recorded before them do not matter here.
        QCOMPARE(answers.asked->labels.mid(answers.asked->labels.size() - 3),
                 QStringList({"Upload to Cloud", "Enter a name for this cloud template:", "My Report Template"}));
        QCOMPARE(answers.shown->kind, QStringLiteral("info"));
        QCOMPARE(answers.shown->message, message);
        QVERIFY(sent_one_upload(backend.server, expected));
        const QList<LoopbackHttpServer::Request> sent = backend.server.requests();
        const Json design = Json::parse(sent_field(sent[0], "settings_json").toStdString());
        QCOMPARE(design.value("layout_options", Json()), before.value("layout_options", Json()));
        const QString design_text = QString::fromStdString(design.dump());
        // Searches the whole design as text, so a path left under some unexpected key is found
        // too.
        QVERIFY2(!design_text.contains("/pics/") && !design_text.contains("card.png"), qPrintable(design_text));
        if (cloud_id.isValid()) {
            QCOMPARE(design["images"]["header"], (Json{{"height", 120}}));
            QCOMPARE(design["images"]["signature"], (Json{{"width", 90}}));
            QCOMPARE(design["watermark"], before["watermark"]);
            QCOMPARE(sent_field(sent[0], "thumbnail"), read_file(card));
        }
        // The preview still draws its pictures and the row is as it was.
        QCOMPARE(editor.preview->get_settings(), before);
        QCOMPARE(editor.current_template.has_value(), cloud_id.isValid());
        // For the row without a cloud id both sides are empty texts. The id returned by an upload
        // is thus not taken over into the open template.
        if (cloud_id.isValid()) QCOMPARE(editor.current_template->cloud_id, cloud_id.toString());
        // The template was loaded from a record and never saved, so any row here would have been
        // written by the upload itself.
        QCOMPARE(db.count("report_templates"), 0);
    }

    // An unset name and one made only of blanks both end the upload before anything is sent. The
    // second would be empty once trimmed.
    void a_cancelled_name_sends_nothing()
    {
        ServedDatabase db;
        FakeVendorBackend backend;
        backend.set_reply(LoopbackHttpServer::json(200, "{}"));
        BackendFixture fixture(backend.base_url());
        ReportTemplateEditor editor(db.services);
        editor.show();
        for (const QString& name : {QString(), QStringLiteral(" ")}) {
            CloudUploadAnswers answers(name);
            QTest::mouseClick(editor.cloud_btn, Qt::LeftButton);
            // Shows that the question was really asked. Without this check, a button that did
            // nothing would pass as well.
            QVERIFY(!answers.asked->labels.isEmpty());
        }
        // Gives a request that was started by mistake time to reach the server; counting right
        // after the clicks could miss it.
        QTest::qWait(50);
        QVERIFY(backend.requests().isEmpty());
    }

    void screenshot()
    {
        // Shot as the program shows it, under the application sheet.
        style_as_the_program(QStringLiteral("light"));
        ServedDatabase db;
        const qint64 patient = add_patient(db.conn(), "Meera", "Iyer");
        // Sample and pathologist are stored before the designer is built, so the picture shows
        // filled lists and not their prompts.
        add_sample(db.conn(), patient, "S-1", "2026-03-02");
        add_default_pathologist(db.conn(), "Dr. Kavya Rao", "Consultant Pathologist", "2026-01-01 08:00:00");
        ReportTemplateEditor editor(db.services);
        editor.layout_btn->setChecked(true);
        editor.resize(1280, 820);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        editor.sample_combo->setCurrentIndex(1);
        QTest::qWait(50);
        QVERIFY(editor.grab().save(shot_path("report_template_editor")));
        // The style belongs to the whole application and not to this designer, so it is taken off
        // again once the picture is saved.
        drop_program_style();
    }
};

// Supplies main() with an application object, which widgets need, and runs the class. The
// generated moc file is included below because a class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestReportTemplateEditor)
#include "test_report_template_editor.moc"
