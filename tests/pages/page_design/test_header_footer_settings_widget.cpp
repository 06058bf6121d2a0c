// The header and footer designer on a real database file: what its saves store, what a new
// window loads back, how its preview follows the edits, and what a bad row or a failed write
// leaves behind.
#include "data/connection.h"
#include "data/json_text.h"
#include "support/captured_log.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"
#include "support/shown_box.h"
#include "unwired/data/repositories/header_footer_repo.h"
#include "unwired/operations/report_templates/header_footer_service.h"
#include "unwired/pages/page_design/body_styling/live_preview.h"
#include "unwired/pages/page_design/body_styling/pathologist_controls.h"
#include "unwired/pages/page_design/body_styling/patient_details_controls.h"
#include "unwired/pages/page_design/body_styling/report_table_controls.h"
#include "unwired/pages/page_design/header_footer/header_footer_settings_widget.h"
#include "unwired/pages/page_design/header_footer/image_mode_panel.h"
#include "unwired/pages/page_design/header_footer/section_panel.h"
#include "unwired/pages/page_design/header_footer/text_mode_panel.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QChildEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Compared as text with what json_dumps gives, so the order of the keys and the spacing count as
// well as the values.
const QString kImageDefaults = QStringLiteral(
    "{\"image_path\": null, \"height\": 100, \"alignment\": \"Center\", \"padding\": {\"top\": 10, \"right\": 10,"
    " \"bottom\": 10, \"left\": 10}, \"margin\": {\"top\": 0, \"right\": 0, \"bottom\": 20, \"left\": 0}}");

// Counts the refreshes of every page preview built while it lives, from the moment the preview
// joins its window, so that the refresh a window makes while it is being built is counted too.
class PreviewRefreshes : public QObject {
public:
    // A filter on the application object sees the events of other objects too, so the counter
    // needs no pointer to a window. It must be created before the window whose first refresh it is
    // to count.
    PreviewRefreshes() { qApp->installEventFilter(this); }
    ~PreviewRefreshes() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // Qt can send ChildAdded while the child is still being constructed, when the cast
            // gives null. Such a preview is caught by a later ChildAdded, when it is put under
            // another parent.
            auto* preview = qobject_cast<LivePreview*>(static_cast<QChildEvent*>(event)->child());
            // A preview that changes its parent is announced again; a second connection would
            // count each of its refreshes twice.
            if (preview && !watched_.contains(preview)) {
                watched_ << preview;
                connect(preview, &LivePreview::updated, this, [this] { ++count; });
            }
        }
        // False lets the event go on to its receiver, so watching changes nothing in the window.
        return false;
    }

private:
    // The pointers serve only to recognise a preview seen before and are not dereferenced.
    QList<QObject*> watched_;
};

QPushButton* button(QWidget& window, const QString& text)
{
    // The match is on the whole text, emoji included, so a changed label on the button gives null
    // here.
    for (QPushButton* found : window.findChildren<QPushButton*>()) {
        if (found->text() == text) return found;
    }
    return nullptr;
}

// Clicks Save and answers the success box; the box's labels.
std::shared_ptr<ShownBox> save(HeaderFooterSettingsWidget& window, const QString& answer = QStringLiteral("OK"))
{
    // Set up before the click because the box opens and is answered within it: callers read its
    // kind and message as soon as save returns.
    const auto box = answer_box(answer);
    QTest::mouseClick(button(window, QStringLiteral("💾 Save Settings")), Qt::LeftButton);
    return box;
}

// The result is dereferenced unchecked, so the section must already have a row that can be read.
Json row(Db& conn, const char* section) { return *get_settings(conn, QString::fromLatin1(section)); }

// A design set in every panel: a text header, a picture footer, every body panel edited.
void design_everything(HeaderFooterSettingsWidget& window)
{
    // The values differ from the defaults, so that one lost on the way to the database and back
    // shows up. The footer's height is 140 against 100, its alignment Right against Center and its
    // bottom margin 5 against 20.
    window.header_section->set_type_and_config(
        QStringLiteral("text"),
        {{"background", {{"type", "Linear Gradient"}, {"color1", "#101010"}, {"angle", 30}, {"opacity", 70}}},
         {"text", {{"font_family", "Lato"}, {"font_size", 22}, {"line_height", 1.75}, {"text_color", "#abcdef"}}},
         {"layout", "3 Column Layout"},
         {"logo", {{"logo_path", "uploads/header_footer/logo_00000000.png"}, {"width", 120}, {"shadow", true}}},
         {"effects",
          {{"shadow", {{"enabled", true}, {"x", -3}}},
           {"divider", {{"style", "Groove"}}},
           {"svg_divider", {{"shape", "Zigzag"}}},
           {"corner_radius", 9}}}});
    window.footer_section->set_type_and_config(QStringLiteral("image"),
                                               {{"height", 140}, {"alignment", "Right"}, {"margin", {{"bottom", 5}}}});
    window.table_controls->set_config({{"th_bg", "#222222"}, {"border_width", 3}});
    window.patient_controls->set_config({{"layout_style", "Table"}, {"font_size", 15}});
    window.pathologist_controls->set_config({{"alignment", "Center"}, {"show_line", false}});
}

}  // namespace

// Each test gives the window its own database through a service, edits the panels directly and
// presses the window's real buttons. An edit starts a single-shot timer whose end refreshes the
// preview, while Save writes the header, footer and content rows together. Results are read back
// through the repository, by raw SQL or in a second window. The waits of 400 ms outlast the
// timer's 300, so that a refresh too many has time to arrive and be counted.
class HeaderFooterSettingsWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void an_empty_table_gives_defaults_and_one_refresh()
    {
        RepoDatabase db;
        PreviewRefreshes refreshes;
        HeaderFooterService service(db.conn());
        // The window works through the service, and the service on the database, so they are
        // declared in this order and destroyed in the reverse one.
        HeaderFooterSettingsWidget window(service);
        // The one refresh is made while the window is being built. With nothing stored to load,
        // the timer is left idle and no second one follows.
        QCOMPARE(refreshes.count, 1);
        QVERIFY(!window._update_timer->isActive());
        QVERIFY(window._update_timer->isSingleShot());
        QCOMPARE(window._update_timer->interval(), 300);
        QCOMPARE(window.header_section->get_type(), QStringLiteral("image"));
        QCOMPARE(window.footer_section->get_type(), QStringLiteral("image"));
        QCOMPARE(json_dumps(window.header_section->get_config()), kImageDefaults);
        QCOMPARE(window.table_controls->get_config(), ReportTableControls::defaults());
        QStringList boxes;
        // Direct children only, since group boxes nested inside the panels would add their own
        // titles. The comparison fails on a box that is missing, extra or out of order.
        for (const QGroupBox* box :
             window.findChild<QScrollArea*>()->widget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
            boxes << box->title();
        }
        QCOMPARE(boxes, (QStringList{"📊 Report Table Styling", "\U0001F9D1\u200D\u2695\uFE0F Patient Details Styling",
                                     "\u270D\uFE0F Pathologist / Signature Styling"}));
        QTest::qWait(400);
        QCOMPARE(refreshes.count, 1);
    }

    void the_first_save_writes_three_rows_and_the_second_keeps_them()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        HeaderFooterService service(conn);
        HeaderFooterSettingsWidget window(service);
        QSignalSpy saved(&window, &HeaderFooterSettingsWidget::settings_saved);
        const auto box = save(window);
        QCOMPARE(box->kind, QStringLiteral("info"));
        QCOMPARE(box->message, QStringLiteral("Header & Footer settings saved successfully!"));
        QCOMPARE(saved.count(), 1);

        // A second connection sees committed data only, so reading through it proves that the save
        // committed.
        auto other = db.other_connection();
        for (const char* section : {"header", "footer"}) {
            const Json stored = row(*other, section);
            QCOMPARE(stored["type"], Json("image"));
            QCOMPARE(json_dumps(stored["config"]), kImageDefaults);
        }
        const Json content = row(*other, "content");
        QCOMPARE(content["type"], Json("text"));
        // The three body panels share the content row, each under its own key.
        const Json expected_body = {{"table", ReportTableControls::defaults()},
                                    {"patient", PatientDetailsControls::defaults()},
                                    {"pathologist", PathologistControls().get_config()}};
        QCOMPARE(content["config"], expected_body);

        // The times are moved far back so that an update is sure to show: two saves within one
        // second could otherwise store the same text.
        conn.execute(
            QStringLiteral("UPDATE header_footer_settings SET created_at = '2020-01-01 00:00:00',"
                           " updated_at = '2020-01-01 00:00:00'"));
        conn.commit();
        QList<Json> before;
        for (const char* section : {"header", "footer", "content"}) before << row(conn, section);
        window.header_section->image_panel->height_spin->setValue(250);
        save(window);
        QCOMPARE(saved.count(), 2);
        QCOMPARE(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM header_footer_settings")).toInt(), 3);
        int i = 0;
        for (const char* section : {"header", "footer", "content"}) {
            const Json now = row(conn, section);
            // An unchanged id and creation time show that the row was updated in place, not
            // deleted and inserted anew.
            QCOMPARE(now["id"], before[i]["id"]);
            QCOMPARE(now["created_at"], Json("2020-01-01 00:00:00"));
            QVERIFY(now["updated_at"] != Json("2020-01-01 00:00:00"));
            ++i;
        }
        QCOMPARE(row(conn, "header")["config"]["height"], Json(250));
    }

    void a_failing_footer_write_changes_no_row()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        HeaderFooterService service(conn);
        HeaderFooterSettingsWidget window(service);
        // The trigger below fires on UPDATE alone, so the rows must exist before the save that is
        // to fail.
        save(window);
        conn.execute_script(QStringLiteral(
            "CREATE TRIGGER refuse_footer BEFORE UPDATE ON header_footer_settings WHEN NEW.section = 'footer'"
            " BEGIN SELECT RAISE(ABORT, 'footer refused'); END"));
        const QStringList before = database_snapshot(conn);

        // Edits to the header and the body, whose rows the trigger does not refuse. They must be
        // undone along with the footer's, which the snapshot of the whole database checks.
        window.header_section->image_panel->height_spin->setValue(321);
        window.table_controls->border_width->setValue(4);
        QSignalSpy saved(&window, &HeaderFooterSettingsWidget::settings_saved);
        const auto box = save(window);
        QCOMPARE(box->kind, QStringLiteral("error"));
        QVERIFY2(box->message.startsWith(QStringLiteral("Failed to save: ")), qPrintable(box->message));
        QVERIFY2(box->message.contains(QStringLiteral("footer refused")), qPrintable(box->message));
        QCOMPARE(saved.count(), 0);
        // A transaction left open would hold the half-made save and carry it into the next commit.
        QVERIFY(!conn.in_transaction());
        QCOMPARE(database_snapshot(conn), before);
        // The failed save leaves the edit in the panel. Once the trigger is gone, pressing Save
        // again stores the same 321 without any new input.
        QCOMPARE(window.header_section->image_panel->height_spin->value(), 321);

        conn.execute_script(QStringLiteral("DROP TRIGGER refuse_footer"));
        save(window);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(row(conn, "header")["config"]["height"], Json(321));
    }

    void a_saved_design_loads_into_a_new_window()
    {
        RepoDatabase db;
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget first(service);
        design_everything(first);
        save(first);

        // Created after the first window, so that the count covers the second one's refreshes.
        PreviewRefreshes refreshes;
        HeaderFooterSettingsWidget second(service);
        QCOMPARE(refreshes.count, 1);
        // Loading stored values into the panels starts the timer as an edit would. That makes two
        // refreshes in all: one while the window is built and one when the timer ends.
        QVERIFY(second._update_timer->isActive());
        QCOMPARE(second.header_section->get_type(), QStringLiteral("text"));
        QCOMPARE(second.footer_section->get_type(), QStringLiteral("image"));
        QCOMPARE(json_dumps(second.header_section->get_config()), json_dumps(first.header_section->get_config()));
        QCOMPARE(json_dumps(second.footer_section->get_config()), json_dumps(first.footer_section->get_config()));
        QCOMPARE(json_dumps(second.table_controls->get_config()), json_dumps(first.table_controls->get_config()));
        QCOMPARE(json_dumps(second.patient_controls->get_config()), json_dumps(first.patient_controls->get_config()));
        QCOMPARE(json_dumps(second.pathologist_controls->get_config()),
                 json_dumps(first.pathologist_controls->get_config()));
        QTRY_COMPARE(refreshes.count, 2);
        QTest::qWait(400);
        QCOMPARE(refreshes.count, 2);
    }

    void only_the_shown_mode_is_stored()
    {
        RepoDatabase db;
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget first(service);
        first.header_section->set_type_and_config(QStringLiteral("text"), {{"layout", "Minimal Modern"}});
        // The text layout set above stays in its hidden panel. The save takes the type and config
        // of the mode now chosen, so "Minimal Modern" never reaches the row.
        first.header_section->radio_image->setChecked(true);
        save(first);
        const Json header = row(db.conn(), "header");
        QCOMPARE(header["type"], Json("image"));
        QCOMPARE(json_dumps(header["config"]), kImageDefaults);

        HeaderFooterSettingsWidget second(service);
        // A new window has no stored text config to load, so its text panel equals a freshly made
        // one.
        QCOMPARE(second.header_section->text_panel->get_config(), TextModePanel().get_config());
    }

    void every_edit_restarts_the_one_timer()
    {
        RepoDatabase db;
        PreviewRefreshes refreshes;
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget window(service);
        QCOMPARE(refreshes.count, 1);
        window.header_section->image_panel->height_spin->setValue(120);
        QVERIFY(window._update_timer->isActive());
        QTest::qWait(200);
        // After 200 of the 300 ms about 100 are left. The next edit, in a different panel, sets
        // the timer back to 300, so the remaining time grows; a timer that merely ran on would
        // show less.
        const int left_before = window._update_timer->remainingTime();
        window.pathologist_controls->padding->setValue(20);
        QVERIFY(window._update_timer->remainingTime() > left_before);
        QCOMPARE(refreshes.count, 1);
        // Two edits within one interval end in a single refresh.
        QTRY_COMPARE(refreshes.count, 2);
        QVERIFY(!window._update_timer->isActive());
        QTest::qWait(400);
        QCOMPARE(refreshes.count, 2);

        // Switching the mode and choosing from a combo box start the timer just as a spin box
        // does.
        window.footer_section->radio_text->setChecked(true);
        QTRY_COMPARE(refreshes.count, 3);
        QTest::qWait(400);
        window.table_controls->th_font->setCurrentIndex(3);
        QTRY_COMPARE(refreshes.count, 4);
    }

    void reset_asks_first()
    {
        RepoDatabase db;
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget first(service);
        design_everything(first);
        save(first);

        PreviewRefreshes refreshes;
        HeaderFooterSettingsWidget window(service);
        // Lets the refresh that follows the load pass, so that the count taken next is a steady
        // base for the checks below.
        QTest::qWait(400);
        const int settled = refreshes.count;
        const Json header = window.header_section->get_config();
        const auto no = answer_box(QStringLiteral("No"));
        QTest::mouseClick(button(window, QStringLiteral("🔄 Reset to Default")), Qt::LeftButton);
        QCOMPARE(no->message, QStringLiteral("Reset all header/footer settings to defaults?"));
        // After "No" the panels, the timer and the count are all as they were.
        QCOMPARE(window.header_section->get_config(), header);
        QVERIFY(!window._update_timer->isActive());
        QCOMPARE(refreshes.count, settled);

        // Taken before the reset is confirmed, to show at the end that it touches the panels and
        // not the stored rows, which change only with a save.
        const QStringList stored = database_snapshot(db.conn());
        const auto yes = answer_box(QStringLiteral("Yes"));
        QTest::mouseClick(button(window, QStringLiteral("🔄 Reset to Default")), Qt::LeftButton);
        // The reset refreshes the preview at once, within the click. Setting the panels has also
        // started the timer, which brings the second refresh awaited further down.
        QCOMPARE(refreshes.count, settled + 1);
        QCOMPARE(window.header_section->get_type(), QStringLiteral("image"));
        QCOMPARE(json_dumps(window.header_section->get_config()), kImageDefaults);
        QCOMPARE(json_dumps(window.footer_section->get_config()), kImageDefaults);
        QCOMPARE(window.table_controls->get_config(), ReportTableControls::defaults());
        QCOMPARE(window.patient_controls->get_config(), PatientDetailsControls::defaults());
        QTRY_COMPARE(refreshes.count, settled + 2);
        QCOMPARE(database_snapshot(db.conn()), stored);
    }

    void a_content_row_without_a_panel_entry_gives_that_panel_its_defaults()
    {
        RepoDatabase db;
        // The row has no "patient" key, and its type is "image" where a save by the window writes
        // "text". The stored panels are loaded all the same, so the type of the content row does
        // not decide that.
        save_settings(committed(db.conn()), QStringLiteral("content"), QStringLiteral("image"),
                      {{"table", {{"border_width", 4}}}, {"pathologist", {{"padding", 22}}}});
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget window(service);
        QCOMPARE(window.table_controls->border_width->value(), 4);
        QCOMPARE(window.pathologist_controls->padding->value(), 22);
        QCOMPARE(window.patient_controls->get_config(), PatientDetailsControls::defaults());
    }

    // The page preview takes colours as #hex only; a colour stored by name costs the refreshes,
    // not the window. Only a build with the web view builds the page, so only there is it refused.
    void a_colour_the_preview_refuses_still_opens_the_designer()
    {
        RepoDatabase db;
        // The colour is written straight into the table, past the panel's own controls.
        save_settings(committed(db.conn()), QStringLiteral("content"), QStringLiteral("text"),
                      {{"table", {{"th_bg", "red"}}}});
        PreviewRefreshes refreshes;
        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget window(service);
        // The panel hands the name back unchanged: it is the preview that refuses it, not the
        // load.
        QCOMPARE(window.table_controls->get_config()["th_bg"], Json("red"));
        // Without the web view no page is built, so every refresh goes through.
        const int kept = LivePreview::HAS_WEBENGINE ? 0 : 1;
        QCOMPARE(refreshes.count, kept);
        // The timer's refresh after the load is refused the same way; the reset's, of the
        // defaults, goes through.
        QTest::qWait(400);
        QCOMPARE(refreshes.count, 2 * kept);
        const auto yes = answer_box(QStringLiteral("Yes"));
        QTest::mouseClick(button(window, QStringLiteral("🔄 Reset to Default")), Qt::LeftButton);
        // With the web view the three counts are 0, 0 and 1, without it 1, 2 and 3. The last is
        // read right after the click, before the timer's own refresh can add to it.
        QCOMPARE(refreshes.count, 2 * kept + 1);
    }

    void a_row_that_cannot_be_read_is_named_and_kept()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("text"),
                      {{"layout", "Centered Design"}});
        save_settings(committed(conn), QStringLiteral("footer"), QStringLiteral("image"), {{"height", 77}});
        // Written as raw SQL because save_settings takes a Json value, which cannot hold text that
        // is not JSON.
        conn.execute(QStringLiteral("UPDATE header_footer_settings SET config = '{not json' WHERE section = 'footer'"));
        conn.commit();
        CapturedLog log;
        PreviewRefreshes refreshes;
        // Set up before the window is built, since the load in its constructor is what leads to
        // the warning.
        const auto warning = answer_box();
        HeaderFooterService service(conn);
        HeaderFooterSettingsWidget window(service);
        QCOMPARE(refreshes.count, 1);
        // The warning may come after the constructor has returned, so the test waits for it.
        QTRY_VERIFY(!warning->message.isEmpty());
        QCOMPARE(warning->kind, QStringLiteral("warning"));
        QVERIFY2(warning->message.contains(QStringLiteral("footer")), qPrintable(warning->message));
        // The message must name the unreadable section alone, so the word "header" may not appear
        // in it even as part of a general phrase.
        QVERIFY(!warning->message.contains(QStringLiteral("header")));
        QVERIFY2(log.text().contains(QStringLiteral("Could not read the stored footer settings")),
                 qPrintable(log.text()));
        QCOMPARE(window.header_section->get_config()["layout"], Json("Centered Design"));
        QCOMPARE(json_dumps(window.footer_section->get_config()), kImageDefaults);

        // A save leaves the unread row as it is stored, until its panel is edited.
        window.header_section->text_panel->layout_combo->setCurrentText(QStringLiteral("Minimal Modern"));
        save(window);
        // Reads the column as plain text, because row() needs a config that can be parsed.
        const auto stored_footer = [&] {
            return conn.scalar(QStringLiteral("SELECT config FROM header_footer_settings WHERE section = 'footer'"))
                .toString();
        };
        QCOMPARE(stored_footer(), QStringLiteral("{not json"));
        QCOMPARE(row(conn, "header")["config"]["layout"], Json("Minimal Modern"));
        // There was no content row before this save. A missing row is written, while one that
        // could not be read is left alone.
        QVERIFY(get_settings(conn, QStringLiteral("content")));

        // An edit in the footer's panel ends that protection: the next save replaces the broken
        // text with the panel's config.
        window.footer_section->image_panel->height_spin->setValue(90);
        save(window);
        QCOMPARE(row(conn, "footer")["config"]["height"], Json(90));
    }

    void a_config_that_is_no_map_counts_as_unreadable()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        // An empty array is valid JSON and parses without error, but it has no keys to load a
        // panel from.
        save_settings(committed(conn), QStringLiteral("header"), QStringLiteral("text"), Json::array());
        const auto warning = answer_box();
        HeaderFooterService service(conn);
        HeaderFooterSettingsWidget window(service);
        QTRY_VERIFY(!warning->message.isEmpty());
        QVERIFY(warning->message.contains(QStringLiteral("header")));
        // The stored type "text" is dropped together with the config, and the section falls back
        // to its default mode.
        QCOMPARE(window.header_section->get_type(), QStringLiteral("image"));
        save(window);
        // As with broken text, a save without an edit in that section keeps what was stored.
        QCOMPARE(row(conn, "header")["config"], Json::array());
    }

    void the_load_and_the_save_keep_to_the_service_given()
    {
        RepoDatabase given;
        save_settings(committed(given.conn()), QStringLiteral("footer"), QStringLiteral("image"), {{"height", 66}});
        // The data folder's own database, which the window never opens.
        RepoDatabase standard;
        // The two databases hold different heights, 66 and 55, so the value in the panel tells
        // which one was read.
        save_settings(committed(standard.conn()), QStringLiteral("footer"), QStringLiteral("image"), {{"height", 55}});
        HeaderFooterService service(given.conn());
        HeaderFooterSettingsWidget window(service);
        QCOMPARE(window.footer_section->image_panel->height_spin->value(), 66);
        window.footer_section->image_panel->height_spin->setValue(67);
        save(window);
        QCOMPARE(row(given.conn(), "footer")["config"]["height"], Json(67));
        // Still 55 after the save: neither the load nor the write went to this database.
        QCOMPARE(row(standard.conn(), "footer")["config"]["height"], Json(55));
    }
};

QTEST_MAIN(HeaderFooterSettingsWidgetTest)
#include "test_header_footer_settings_widget.moc"
