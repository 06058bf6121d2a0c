/*
 * Runs the report templates page against a test database and checks what the user sees together
 * with what ends up stored. A typical case fills a ReportTemplatesDesk with rows, opens the page
 * on it, drives buttons or page methods, then compares cards, toasts, message boxes and table
 * rows. Answers to modal boxes are armed before the action that raises them, because a modal
 * dialog holds the calling code until it is closed. The page's stack index tells the two views
 * apart: 0 is the card grid and 1 is the designer.
 */
#include "data/json_text.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "support/database_snapshot.h"
#include "support/shot_path.h"
#include "template_library_desk.h"
#include "ui/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Compared character for character, including the full-width plus sign, both for an empty table
// and for a list that fails to load.
const QString kEmptyText = QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first layout.");

Json styling_of(const Record& row) { return json_loads(row.value(QStringLiteral("styling")).toString()); }

// All three levels must be present and the path must be a string: reading through a const Json
// adds no missing keys, and the conversion to std::string fails on a null.
std::string image_path(const Json& styling, const char* band) { return styling["images"][band]["path"]; }

// Returns a list rather than one name, so that a second row wrongly marked as default makes a
// comparison fail instead of passing unnoticed.
QStringList default_names(const Records& rows)
{
    QStringList names;
    for (const Record& row : rows) {
        if (row.value(QStringLiteral("is_default")).toInt() == 1) names << row.value(QStringLiteral("name")).toString();
    }
    return names;
}

// A picture of one colour, for finding it on a painted page.
QString picture(const QTemporaryDir& dir, const QString& name, const QColor& colour)
{
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    // The image format follows from the suffix of the file name, so callers pass a name ending in
    // .png, which also keeps the colour exact because PNG is lossless.
    image.save(path);
    return path;
}

// Counts exact colour matches only. Pixels blended with their surroundings by scaling or smoothing
// are left out, so callers should compare against a low threshold and not against the full area of
// the picture.
int pixels_of(const QImage& shot, const QColor& colour)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += QColor(image.pixel(x, y)) == colour ? 1 : 0;
    }
    return count;
}

// Types `name` over the designer's name field and presses Save Template.
void save_as(ReportTemplatesPage& page, const QString& name)
{
    // setText replaces whatever the field held, and the click is delivered before mouseClick
    // returns, so a caller can check the stored rows straight after.
    page._name_input->setText(name);
    QTest::mouseClick(page._save_btn, Qt::LeftButton);
}

}  // namespace

// Each private slot is one independent test with its own desk. Qt Test pairs a slot with the slot
// of the same name ending in _data and runs it once for each row defined there, so the two names
// must be changed together.
class ReportTemplatesPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test and every data row. Toasts outlive a single test, and
    // the tests compare the whole list of messages, so leftovers would break the next one.
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    // Builds the page directly instead of through desk.open(), to see it before the event loop has
    // run. The row is already in the table, yet the list must still be empty after construction.
    void the_first_load_waits_for_the_event_loop()
    {
        ReportTemplatesDesk desk;
        desk.add(QStringLiteral("Blue"));
        NoThumbnails none;
        ReportTemplatesPage page(desk.services, none);
        QVERIFY(page._templates.isEmpty());
        QCOMPARE(page._stack->currentIndex(), 0);
        // QTRY_COMPARE keeps processing events until the value matches or a timeout passes, which
        // gives the deferred load its chance to run.
        QTRY_COMPARE(page._templates.size(), 1);
    }

    // The page is built ahead of its first visit: a broken active design must not raise a box.
    void building_the_page_over_a_broken_active_template_asks_nothing()
    {
        ReportTemplatesDesk desk;
        // The styling text stops in the middle of an object, so it cannot be parsed as JSON.
        desk.add(QStringLiteral("Broken"), false, QStringLiteral("{\"images\": "));
        bool boxed = false;
        // A modal box runs its own event loop, in which timers still fire. The watcher can
        // therefore record an unexpected box and reject it, so the test fails at the check below
        // instead of hanging.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&boxed] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                boxed = true;
                box->reject();
            }
        });
        watch.start(5);
        desk.open();
        // Leaves the loop running for ten watcher intervals, so that a box raised by deferred work
        // would be caught as well.
        QTest::qWait(50);
        QVERIFY(!boxed);
        // The row still gets its card, so a template with unreadable styling can be seen and
        // deleted.
        QCOMPARE(desk.card_names(), QStringList{QStringLiteral("Broken")});
    }

    void a_new_template_is_stored_trimmed_and_not_default()
    {
        ReportTemplatesDesk desk;
        // An existing default is needed here: saving a new template must neither take the mark for
        // itself nor clear it from this row.
        const qint64 old_default = desk.add(QStringLiteral("House"), true);
        ReportTemplatesPage& page = desk.open();
        page._open_new_designer();
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(page._name_input->text(), QString());
        // The paths are set straight on the editor and need no real files. The null footer covers
        // the case of no picture, which has to come out as an empty string.
        page._editor->header_image_path = QStringLiteral("/pictures/head.png");
        page._editor->footer_image_path = QVariant();
        page._editor->card_logo_path = QStringLiteral("/pictures/logo.png");

        save_as(page, QStringLiteral("  T1 "));

        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template saved successfully.")});
        QCOMPARE(page._stack->currentIndex(), 0);
        const Records rows = desk.stored_rows();
        QCOMPARE(rows.size(), 2);
        const Record& saved = rows.at(1);
        QCOMPARE(saved.value(QStringLiteral("name")).toString(), QStringLiteral("T1"));
        QCOMPARE(saved.value(QStringLiteral("is_default")).toInt(), 0);
        QCOMPARE(default_names(rows), QStringList{QStringLiteral("House")});
        QCOMPARE(rows.at(0).value(QStringLiteral("id")).toLongLong(), old_default);
        // A picture path is held twice, in its own column and inside the styling. These checks tie
        // the two copies together for header, footer and card logo, the last of which goes to
        // feature_img_path.
        const Json styling = styling_of(saved);
        QCOMPARE(QString::fromStdString(image_path(styling, "header")),
                 saved.value(QStringLiteral("header_img_path")).toString());
        QCOMPARE(QString::fromStdString(image_path(styling, "footer")),
                 saved.value(QStringLiteral("footer_img_path")).toString());
        QCOMPARE(QString::fromStdString(image_path(styling, "card_logo")),
                 saved.value(QStringLiteral("feature_img_path")).toString());
        QCOMPARE(saved.value(QStringLiteral("header_img_path")).toString(), QStringLiteral("/pictures/head.png"));
        QCOMPARE(saved.value(QStringLiteral("footer_img_path")).toString(), QString());
        QCOMPARE(saved.value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("/pictures/logo.png"));
        QVERIFY(styling.contains("layout_options"));
        QCOMPARE(desk.card_names(), (QStringList{QStringLiteral("House"), QStringLiteral("T1")}));
    }

    // Each row gives the typed name and the name expected in the table. Only white space at the
    // two ends is removed: the unicode row loses two leading spaces and a trailing tab but keeps
    // the spaces between its words.
    void names_are_stored_as_typed_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("injection") << "x'); DROP TABLE report_templates; --"
                                   << "x'); DROP TABLE report_templates; --";
        QTest::newRow("markup") << "<b>Bold</b> & <i>co</i>"
                                << "<b>Bold</b> & <i>co</i>";
        QTest::newRow("unicode") << "  ಚಿತ್ರಾ Ünïcode 🧪\t"
                                 << "ಚಿತ್ರಾ Ünïcode 🧪";
        QTest::newRow("500 characters") << QString(500, QLatin1Char('W')) << QString(500, QLatin1Char('W'));
    }

    void names_are_stored_as_typed()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        page._open_new_designer();
        save_as(page, typed);
        const Records rows = desk.stored_rows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("name")).toString(), stored);
        TemplateLibraryCard* card = desk.card_named(stored);
        QVERIFY(card);
        // The card size is fixed, so even the name of 500 characters must not stretch it. The grid
        // positions tested further down depend on the same 270 by 215.
        QCOMPARE(card->size(), QSize(270, 215));
        QLabel* name_label = nullptr;
        for (QLabel* label : card->findChildren<QLabel*>()) {
            if (label->text() == stored) name_label = label;
        }
        QVERIFY(name_label);
        // With Qt's automatic text format, a name such as <b>Bold</b> would be rendered as rich
        // text. Plain text shows the characters as they were typed.
        QCOMPARE(name_label->textFormat(), Qt::PlainText);
    }

    void a_blank_name_is_refused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        // Spaces and a tab become empty once trimmed, so this row must be refused just like the
        // empty one.
        QTest::newRow("blanks") << "   \t ";
    }

    void a_blank_name_is_refused()
    {
        QFETCH(QString, typed);
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        page._open_new_designer();
        const auto shown = answer_box();
        save_as(page, typed);
        QTRY_VERIFY(!shown->labels.isEmpty());
        QVERIFY(shown->labels.contains(QStringLiteral("Validation")));
        QCOMPARE(shown->message, QStringLiteral("Please enter a template name."));
        QCOMPARE(page._stack->currentIndex(), 1);
        // Asks the window which child holds the focus, which works even when the window itself is
        // not the active one on the desktop.
        QCOMPARE(page.window()->focusWidget(), page._name_input);
        QVERIFY(desk.stored_rows().isEmpty());
        QVERIFY(toast_messages().isEmpty());
    }

    // The three creation times fix the expected order: the default card comes first, then the
    // others from newest to oldest. Middle is the oldest but one and still leads at the start
    // because it holds the mark.
    void default_first_then_delete_leaves_none()
    {
        ReportTemplatesDesk desk;
        desk.add(QStringLiteral("Oldest"), false, QStringLiteral("{}"), QStringLiteral("2026-01-01 08:00:00"));
        desk.add(QStringLiteral("Middle"), true, QStringLiteral("{}"), QStringLiteral("2026-01-02 08:00:00"));
        desk.add(QStringLiteral("Newest"), false, QStringLiteral("{}"), QStringLiteral("2026-01-03 08:00:00"));
        desk.open();
        QCOMPARE(desk.card_names(),
                 (QStringList{QStringLiteral("Middle"), QStringLiteral("Newest"), QStringLiteral("Oldest")}));

        desk.press(desk.card_named(QStringLiteral("Oldest")), QStringLiteral("Set Default"));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("This template is now the default.")});
        QCOMPARE(default_names(desk.stored_rows()), QStringList{QStringLiteral("Oldest")});
        QCOMPARE(desk.card_names().first(), QStringLiteral("Oldest"));
        // Looked up after the press, so that the checks below read the grid as it stands once the
        // default has changed.
        TemplateLibraryCard* chosen = desk.card_named(QStringLiteral("Oldest"));
        QVERIFY(!desk.button_of(chosen, QStringLiteral("Set Default")));
        bool badge = false;
        for (QLabel* label : chosen->findChildren<QLabel*>())
            badge = badge || label->text() == QLatin1String("Default");
        QVERIFY(badge);
        QVERIFY(desk.button_of(desk.card_named(QStringLiteral("Middle")), QStringLiteral("Set Default")));

        // Removes the toast of the default change, since the next comparison expects the deletion
        // message alone.
        clear_toasts();
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(chosen, QStringLiteral("Delete"));
        QCOMPARE(question->message, QStringLiteral("Delete template 'Oldest'?\nThis cannot be undone."));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template deleted.")});
        // Deleting the default promotes no other template. With no mark left, the remaining cards
        // are ordered by creation time only, so Newest now stands before Middle.
        QVERIFY(default_names(desk.stored_rows()).isEmpty());
        QCOMPARE(desk.card_names(), (QStringList{QStringLiteral("Newest"), QStringLiteral("Middle")}));
    }

    void delete_answered_no_or_gone()
    {
        ReportTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("Keep"));
        ReportTemplatesPage& page = desk.open();
        // The snapshot covers the database rather than one row, so a refused delete that touched
        // anything else would show up too.
        const QStringList before = database_snapshot(desk.conn());
        answer_box(QStringLiteral("No"));
        page._delete(id);
        QCOMPARE(database_snapshot(desk.conn()), before);
        QVERIFY(toast_messages().isEmpty());

        // Gone since the grid was drawn: named by its id, and told, not toasted.
        const AnsweredPair boxes = answer_yes_then_ok();
        // No row has this id, so there is no name to put in the question and the id appears as
        // #9999. The question is still asked first, and the missing row is reported only after
        // Yes.
        page._delete(9999);
        QCOMPARE(boxes.question->message, QStringLiteral("Delete template '#9999'?\nThis cannot be undone."));
        // The second answer is reached through a pointer, so it is tested before its message is
        // read.
        QVERIFY(*boxes.then);
        QCOMPARE((*boxes.then)->message, QStringLiteral("Template not found."));
        QVERIFY(toast_messages().isEmpty());
        QCOMPARE(desk.stored_rows().size(), 1);
    }

    // Setting a default means clearing the old mark as well as setting the new one. For an id
    // without a row, the old mark must survive, or the table would be left with no default.
    void set_default_of_a_gone_template_keeps_the_default()
    {
        ReportTemplatesDesk desk;
        desk.add(QStringLiteral("House"), true);
        ReportTemplatesPage& page = desk.open();
        const auto shown = answer_box();
        page._set_default(4242);
        QCOMPARE(shown->message, QStringLiteral("Template not found."));
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY(toast_messages().isEmpty());
        QCOMPARE(default_names(desk.stored_rows()), QStringList{QStringLiteral("House")});
    }

    void an_edit_keeps_the_default_mark_and_updates()
    {
        ReportTemplatesDesk desk;
        // The logo path is given only inside the styling and not in a column. The notes height of
        // 77 is there to show that values the test never touches come through a load and save
        // unchanged.
        const qint64 id =
            desk.add(QStringLiteral("House"), true,
                     QStringLiteral(R"({"images": {"card_logo": {"path": "/p/logo.png"}}, "notes": {"height": 77}})"));
        ReportTemplatesPage& page = desk.open();
        desk.press(desk.card_named(QStringLiteral("House")), QStringLiteral("Edit"));
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(page._editing_id, std::optional<qint64>(id));
        QCOMPARE(page._name_input->text(), QStringLiteral("House"));
        // Filling the form from the stored row must not count as an edit, or leaving an untouched
        // template would raise the discard question.
        QVERIFY(!page.has_unsaved_edits());

        save_as(page, QStringLiteral("House v2"));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template updated successfully.")});
        const Record row = *desk.stored(id);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("House v2"));
        QCOMPARE(row.value(QStringLiteral("is_default")).toInt(), 1);
        // The thumbnail picked earlier survives the designer's save.
        QCOMPARE(row.value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("/p/logo.png"));
        QCOMPARE(styling_of(row)["notes"]["height"].get<int>(), 77);
        QCOMPARE(desk.stored_rows().size(), 1);
    }

    // The cloud sync keeps a template's pictures in the row's columns, its styling naming none:
    // the designer shows them, and a save of the untouched design keeps every one of them.
    void pictures_held_in_the_columns_stay_after_an_untouched_save()
    {
        // The directory is deleted with its files when this object goes out of scope, so it is
        // declared first and lives until the page and its desk are gone.
        QTemporaryDir dir;
        const QColor header_colour(QStringLiteral("#C0392B"));
        const QColor footer_colour(QStringLiteral("#1E8449"));
        const QString header = picture(dir, QStringLiteral("head.png"), header_colour);
        const QString footer = picture(dir, QStringLiteral("foot.png"), footer_colour);
        const QString thumbnail = picture(dir, QStringLiteral("thumb.png"), QColor(QStringLiteral("#2E86C1")));
        // The images entries carry heights but no path, while the header and footer paths stand at
        // the top level. After the save, the paths must also appear under images, with the header
        // height still 90.
        const Json synced{{"images", {{"header", {{"height", 90}}}, {"footer", {{"height", 70}}}}},
                          {"header_img_path", header.toStdString()},
                          {"footer_img_path", footer.toStdString()},
                          {"notes", {{"height", 77}}}};
        ReportTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("Cloud Blue"), true, json_dumps(synced), {},
                                   {{QStringLiteral("header_img_path"), header},
                                    {QStringLiteral("footer_img_path"), footer},
                                    {QStringLiteral("feature_img_path"), thumbnail}});
        ReportTemplatesPage& page = desk.open();
        desk.press(desk.card_named(QStringLiteral("Cloud Blue")), QStringLiteral("Edit"));
        QCOMPARE(page._stack->currentIndex(), 1);
        QVERIFY(!page.has_unsaved_edits());
        // Lets pending layout and paint work finish before the sheet is grabbed.
        QCoreApplication::processEvents();
        const QList<A4PageWidget*> sheets = page._editor->preview->findChildren<A4PageWidget*>();
        QVERIFY(!sheets.isEmpty());
        const QImage shown = sheets.first()->grab().toImage();
        shown.save(shot_path(QStringLiteral("template_pictures_from_columns")));
        // Each picture has 400 x 80 = 32000 pixels. Asking for more than 1000 proves that it is on
        // the sheet while leaving ample room for it to be scaled down.
        QVERIFY(pixels_of(shown, header_colour) > 1000);
        QVERIFY(pixels_of(shown, footer_colour) > 1000);

        // Pressed directly instead of through save_as, because the name field has to stay
        // untouched too.
        QTest::mouseClick(page._save_btn, Qt::LeftButton);
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template updated successfully.")});
        const Record row = *desk.stored(id);
        QCOMPARE(row.value(QStringLiteral("header_img_path")).toString(), header);
        QCOMPARE(row.value(QStringLiteral("footer_img_path")).toString(), footer);
        QCOMPARE(row.value(QStringLiteral("feature_img_path")).toString(), thumbnail);
        const Json stored = styling_of(row);
        QCOMPARE(QString::fromStdString(image_path(stored, "header")), header);
        QCOMPARE(QString::fromStdString(image_path(stored, "footer")), footer);
        QCOMPARE(stored["images"]["header"]["height"].get<int>(), 90);
        QCOMPARE(stored["notes"]["height"].get<int>(), 77);
        QCOMPARE(row.value(QStringLiteral("is_default")).toInt(), 1);
    }

    void saving_an_edit_whose_template_is_gone()
    {
        ReportTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("Doomed"));
        desk.add(QStringLiteral("Other"), true);
        ReportTemplatesPage& page = desk.open();
        page._open_edit_designer(id);
        QCOMPARE(page._stack->currentIndex(), 1);
        // A second connection deletes the row while the designer is open, as another program on
        // the same database could. The commit makes the deletion visible to the page's own
        // connection.
        const auto other = desk.db.other_connection();
        delete_report_template(*other, id);
        other->commit();

        const auto shown = answer_box();
        save_as(page, QStringLiteral("Doomed again"));
        QTRY_COMPARE(shown->message, QStringLiteral("Template not found."));
        QVERIFY(toast_messages().isEmpty());
        // The designer stays open, so the user's work is not lost with the row. The save must not
        // insert a new row either, which is why only Other remains.
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(desk.stored_rows().size(), 1);
        QCOMPARE(default_names(desk.stored_rows()), QStringList{QStringLiteral("Other")});
    }

    void an_edit_that_cannot_open_stays_on_the_grid_data()
    {
        QTest::addColumn<QString>("styling");
        QTest::addColumn<QString>("message");
        QTest::newRow("not json") << "{\"images\": "
                                  << "Failed to load template: ";
        // Valid JSON, but an array where the designer needs an object, so it passes the parser and
        // has to be refused by a later step.
        QTest::newRow("not a map") << "[1, 2]"
                                   << "Failed to load template: ";
    }

    void an_edit_that_cannot_open_stays_on_the_grid()
    {
        QFETCH(QString, styling);
        QFETCH(QString, message);
        ReportTemplatesDesk desk;
        const qint64 good = desk.add(QStringLiteral("Good"), false, QStringLiteral(R"({"notes": {"height": 91}})"));
        const qint64 bad = desk.add(QStringLiteral("Bad"), false, styling);
        ReportTemplatesPage& page = desk.open();
        // Opening and leaving a good template first gives the page a known editing id. The failed
        // open below must leave that id alone, which shows that the page takes on the new template
        // only after it has loaded.
        page._open_edit_designer(good);
        page._back_to_grid();

        const auto shown = answer_box();
        page._open_edit_designer(bad);
        // Only the start is compared, because the rest of the message describes the particular
        // error.
        QVERIFY(shown->message.startsWith(message));
        QCOMPARE(page._stack->currentIndex(), 0);
        QCOMPARE(page._editing_id, std::optional<qint64>(good));
        QVERIFY(!page.has_unsaved_edits());
    }

    void an_edit_of_a_gone_template()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        const auto shown = answer_box();
        page._open_edit_designer(77);
        QCOMPARE(shown->message, QStringLiteral("Template not found in database."));
        QCOMPARE(page._stack->currentIndex(), 0);
    }

    void back_asks_only_for_unsaved_changes()
    {
        ReportTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("House"));
        ReportTemplatesPage& page = desk.open();
        page._open_edit_designer(id);
        QVERIFY(!page.has_unsaved_edits());
        // No answer is armed here: an unchanged design must go straight back to the grid.
        page._back_asking();
        QCOMPARE(page._stack->currentIndex(), 0);

        page._open_edit_designer(id);
        // Toggling one display option is enough to make the design differ from the loaded one,
        // although the name is unchanged.
        page._editor->hide_empty_btn->toggle();
        QVERIFY(page.has_unsaved_edits());
        const auto refused = answer_box(QStringLiteral("No"));
        page._back_asking();
        QCOMPARE(refused->message, QStringLiteral("Discard unsaved changes?"));
        QCOMPARE(page._stack->currentIndex(), 1);
        answer_box(QStringLiteral("Yes"));
        page._back_asking();
        QCOMPARE(page._stack->currentIndex(), 0);

        // A changed name counts too; the main window's Back closes through the same hooks.
        page._open_new_designer();
        QCOMPARE(page.form_stack()->currentIndex(), 1);
        page._name_input->setText(QStringLiteral("Draft"));
        QVERIFY(page.has_unsaved_edits());
        // Closes without asking and drops the typed name; any question belongs before this call.
        // Afterwards the page must report no unsaved edits.
        page._close_form();
        QCOMPARE(page.form_stack()->currentIndex(), 0);
        QVERIFY(!page.has_unsaved_edits());
    }

    void new_after_back_starts_from_the_default_design()
    {
        ReportTemplatesDesk desk;
        // A notes height of 91 differs from the default of 60, so a new design that kept anything
        // from the earlier edit would be noticed in the saved styling.
        const qint64 id = desk.add(QStringLiteral("House"), false, QStringLiteral(R"({"notes": {"height": 91}})"));
        ReportTemplatesPage& page = desk.open();
        page._open_edit_designer(id);
        page._back_to_grid();
        page._open_new_designer();
        QCOMPARE(page._editing_id, std::nullopt);
        QCOMPARE(page._name_input->text(), QString());
        save_as(page, QStringLiteral("Fresh"));
        const Records rows = desk.stored_rows();
        QCOMPARE(rows.size(), 2);
        for (const Record& row : rows) {
            if (row.value(QStringLiteral("name")).toString() == QLatin1String("Fresh"))
                QCOMPARE(styling_of(row)["notes"]["height"].get<int>(), 60);
        }
    }

    void seven_templates_lay_out_three_three_one_at_the_upper_left()
    {
        ReportTemplatesDesk desk;
        // Template Ti is dated the i-th of the month, so T7 is the newest and comes first.
        for (int i = 1; i <= 7; ++i)
            desk.add(QStringLiteral("T%1").arg(i), false, QStringLiteral("{}"),
                     QStringLiteral("2026-02-0%1 09:00:00").arg(i));
        ReportTemplatesPage& page = desk.open();
        // Three columns need 4 + 3 x 270 + 2 x 16 = 846 pixels, so this width leaves plenty to
        // spare. The cards must neither spread out nor move to the centre, and no fourth column
        // may appear.
        page.resize(1800, 1200);
        QCoreApplication::processEvents();
        const QList<TemplateLibraryCard*> cards = desk.cards();
        QCOMPARE(cards.size(), 7);
        QCOMPARE(desk.card_names(), (QStringList{"T7", "T6", "T5", "T4", "T3", "T2", "T1"}));
        for (int i = 0; i < cards.size(); ++i) {
            int row = -1, column = -1, row_span = 0, column_span = 0;
            page._grid_layout->getItemPosition(i, &row, &column, &row_span, &column_span);
            // Cards fill the grid row by row. Index 4 lands in row 1, column 1, and the last card,
            // index 6, stands alone in row 2, column 0.
            QCOMPARE(row, i / 3);
            QCOMPARE(column, i % 3);
        }
        // The grid starts 4 pixels in, with gaps of 16 between cards. The third row therefore
        // begins at 4 + 2 x 231 = 466 and the third column at 4 + 2 x 286 = 576.
        QCOMPARE(cards.at(0)->pos(), QPoint(4, 4));
        QCOMPARE(cards.at(6)->pos(), QPoint(4, 4 + 2 * (215 + 16)));
        QCOMPARE(cards.at(2)->pos(), QPoint(4 + 2 * (270 + 16), 4));
    }

    void repeated_loads_leave_no_stale_cards()
    {
        ReportTemplatesDesk desk;
        desk.add(QStringLiteral("A"));
        ReportTemplatesPage& page = desk.open();
        desk.add(QStringLiteral("B"));
        // Shown twice in a row, so that cards added on top of the old ones would give more than
        // two. The layout's item count is checked as well as the card widgets, since either could
        // keep leftovers.
        page.on_page_shown(*desk.ribbon.nav_bar);
        page.on_page_shown(*desk.ribbon.nav_bar);
        QCOMPARE(desk.cards().size(), 2);
        QCOMPARE(page._grid_layout->count(), 2);
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
    }

    void showing_the_page_keeps_the_designer_open()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        page._open_new_designer();
        desk.add(QStringLiteral("Made elsewhere"));
        // Showing the page reloads the grid behind the designer without switching to it, so the
        // open design is kept while the new row already has its card.
        page.on_page_shown(*desk.ribbon.nav_bar);
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(desk.card_names(), QStringList{QStringLiteral("Made elsewhere")});
    }

    void the_empty_state_and_a_failing_list()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        // Gives the label only when it is the single item in the grid, so a card left beside it
        // makes the check fail.
        const auto empty_label = [&page]() -> QLabel* {
            if (page._grid_layout->count() != 1) return nullptr;
            return qobject_cast<QLabel*>(page._grid_layout->itemAt(0)->widget());
        };
        QVERIFY(empty_label());
        QCOMPARE(empty_label()->text(), kEmptyText);
        int row = -1, column = -1, row_span = 0, column_span = 0;
        page._grid_layout->getItemPosition(0, &row, &column, &row_span, &column_span);
        // The message spans all three card columns.
        QCOMPARE(column_span, 3);

        desk.add(QStringLiteral("A"));
        page._load();
        QCOMPARE(desk.cards().size(), 1);
        // Without the table the list query fails. The page showed card A just before, so it has to
        // clear its old content and fall back to the empty message instead of leaving a stale
        // card.
        desk.conn().execute(QStringLiteral("DROP TABLE report_templates"));
        desk.conn().commit();
        page._load();
        QVERIFY(page._templates.isEmpty());
        QVERIFY(empty_label());
        QCOMPARE(empty_label()->text(), kEmptyText);
    }

    // The action is the text of a card button, except for New Template and Save edit, which the
    // test handles by name. A new action that is not a card button needs its own branch there.
    void actions_without_the_right_are_denied_data()
    {
        QTest::addColumn<QString>("permissions");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QString read_only = QStringLiteral(R"({"report_templates": ["read"]})");
        QTest::newRow("set default") << read_only << "Set Default"
                                     << "You don't have local staff permission to edit in Report Templates.";
        QTest::newRow("settings") << read_only << "Settings"
                                  << "You don't have local staff permission to edit in Report Templates.";
        QTest::newRow("edit") << read_only << "Edit"
                              << "You don't have local staff permission to edit in Report Templates.";
        QTest::newRow("delete") << read_only << "Delete"
                                << "You don't have local staff permission to delete in Report Templates.";
        QTest::newRow("new") << read_only << "New Template"
                             << "You don't have local staff permission to add in Report Templates.";
        // The designer was opened under another right: the save asks again where it runs.
        QTest::newRow("save an edit") << QStringLiteral(R"({"report_templates": ["read", "create"]})") << "Save edit"
                                      << "You don't have local staff permission to edit in Report Templates.";
    }

    void actions_without_the_right_are_denied()
    {
        QFETCH(QString, permissions);
        QFETCH(QString, action);
        QFETCH(QString, message);
        ReportTemplatesDesk desk(QStringLiteral("staff"), permissions);
        const qint64 id = desk.add(QStringLiteral("Plain"), false, QStringLiteral(R"({"notes": {"height": 60}})"));
        ReportTemplatesPage& page = desk.open();
        // This user may create but not edit. The designer is opened as for a new template, then
        // given an existing id, which turns the save into an update and so calls for the edit
        // right.
        if (action == QLatin1String("Save edit")) {
            page._open_new_designer();
            page._editing_id = id;
        }
        // Taken after the page has opened and before the action, so any difference comes from the
        // denied action.
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        if (action == QLatin1String("New Template")) {
            QTest::mouseClick(page._new_btn, Qt::LeftButton);
        } else if (action == QLatin1String("Save edit")) {
            save_as(page, QStringLiteral("Changed"));
        } else {
            desk.press(desk.card_named(QStringLiteral("Plain")), action);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(shown->message, message);
        QCOMPARE(database_snapshot(desk.conn()), before);
        QVERIFY(toast_messages().isEmpty());
        // A denied save leaves the designer open with its content; the other denied actions never
        // leave the grid.
        QCOMPARE(page._stack->currentIndex(), action == QLatin1String("Save edit") ? 1 : 0);
    }

    void preview_needs_no_right()
    {
        ReportTemplatesDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"report_templates": ["read"]})"));
        desk.add(QStringLiteral("Plain"));
        desk.open();
        // The title is shared with the callback, which runs while the dialog is open, and is read
        // here after the press has returned.
        auto title = std::make_shared<QString>();
        answer_next_modal([title](QDialog* dialog) {
            *title = dialog->windowTitle();
            QVERIFY(qobject_cast<TemplatePreviewDialog*>(dialog));
            dialog->reject();
        });
        desk.press(desk.card_named(QStringLiteral("Plain")), QStringLiteral("Preview"));
        QCOMPARE(*title, QStringLiteral("Preview — Plain"));
    }

    void preview_of_a_gone_template()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        const auto shown = answer_box();
        page._preview_template(31);
        QCOMPARE(shown->message, QStringLiteral("Template not found."));
    }

    void the_designer_has_one_save()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        page._open_new_designer();
        // isVisible is true only when all parent widgets are shown too, so the designer has to be
        // open for this check to mean anything. The editor has a save button of its own, which
        // must stay hidden inside this page.
        QVERIFY(page._save_btn->isVisible());
        QVERIFY(!page._editor->save_btn->isVisible());
    }
};

// Creates the QApplication that widgets need and runs the test slots. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(ReportTemplatesPageTest)
#include "test_report_templates_page.moc"
