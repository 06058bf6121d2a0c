// The pathologist block styling panel: its fourteen keys, the one built value that differs
// from its default, and the order set_config applies the lists in.
#include "data/json_text.h"
#include "unwired/pages/page_design/body_styling/pathologist_controls.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// This is the exact text json_dumps must give, so the order of the fourteen keys counts as well as
// their values.
const QString kDefaults = QStringLiteral(
    "{\"section_bg\": \"#F8FAFC\", \"name_color\": \"#1E293B\", \"title_color\": \"#64748B\", \"name_font_size\": 14,"
    " \"title_font_size\": 11, \"layout\": \"Horizontal\", \"justify_content\": \"Space Between\","
    " \"alignment\": \"Right\", \"sig_position\": \"After Text\", \"padding\": 16, \"show_line\": true,"
    " \"line_color\": \"#CBD5E1\", \"show_border\": true, \"border_color\": \"#E2E8F0\"}");

QString config_text(const PathologistControls& panel) { return json_dumps(panel.get_config()); }

// Builds the expected result for tests where one key differs and the rest are at their defaults. A
// misspelt key would be added as a fifteenth instead of replacing one.
Json with(const QString& key, const Json& value)
{
    Json config = PathologistControls::defaults();
    config[key.toStdString()] = value;
    return config;
}

}  // namespace

class PathologistControlsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_starts_justified_at_start()
    {
        PathologistControls panel;
        // A fresh panel differs from defaults() in justify_content alone: it shows Start, while
        // the default is Space Between. reset() is what brings the two together.
        QCOMPARE(panel.get_config(), with("justify_content", "Start"));
        panel.reset();
        QCOMPARE(config_text(panel), kDefaults);
        panel.set_config(with("padding", 20));
        // An empty object acts like a reset: a key that is not given goes back to its default, so
        // the padding of 20 returns to 16.
        panel.set_config(Json::object());
        QCOMPARE(config_text(panel), kDefaults);
    }

    void reset_announces_the_pickers_and_real_changes()
    {
        PathologistControls panel;
        QSignalSpy changed(&panel, &PathologistControls::changed);
        panel.reset();
        // Five of the six signals come from the colour pickers, which announce each time they are
        // set. The sixth is justify_content moving from Start to Space Between.
        QCOMPARE(changed.count(), 6);
        changed.clear();
        panel.reset();
        // Now no value differs, so only the five pickers announce. Number fields, lists and
        // switches stay silent when they are set to what they already hold.
        QCOMPARE(changed.count(), 5);
        changed.clear();
        panel.set_config(panel.get_config());
        QCOMPARE(changed.count(), 5);
        changed.clear();
        panel.set_config(json_loads(QStringLiteral(
            "{\"section_bg\": \"#1\", \"name_color\": \"#2\", \"title_color\": \"#3\", \"name_font_size\": 24,"
            " \"title_font_size\": 18, \"layout\": \"Vertical\", \"justify_content\": \"End\", \"alignment\": \"Left\","
            " \"sig_position\": \"Before Text\", \"padding\": 30, \"show_line\": false, \"line_color\": \"#4\","
            " \"show_border\": false, \"border_color\": \"#5\"}")));
        // Each of the fourteen values differs from the default left by the resets, so each key
        // announces exactly once.
        QCOMPARE(changed.count(), 14);
    }

    void one_key_sets_itself_and_the_rest_go_back_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("read_back");
        QTest::newRow("centre") << "{\"alignment\": \"Center\"}"
                                << "alignment"
                                << "\"Center\"";
        QTest::newRow("no signature line") << "{\"show_line\": false}"
                                           << "show_line"
                                           << "false";
        QTest::newRow("the layout key") << "{\"layout\": \"Vertical\"}"
                                        << "layout"
                                        << "\"Vertical\"";
        // Only layout is read. The unknown key is ignored, and since layout itself is missing it
        // takes its default, Horizontal.
        QTest::newRow("the member's name is no key") << "{\"layout_style\": \"Vertical\"}"
                                                     << "layout"
                                                     << "\"Horizontal\"";
        // A text that matches no entry leaves the list where it was. The result is the Center set
        // beforehand, not the default Right that a missing key would give.
        QTest::newRow("an alignment in lower case") << "{\"alignment\": \"left\"}"
                                                    << "alignment"
                                                    << "\"Center\"";
        QTest::newRow("an alignment as a number") << "{\"alignment\": 1}"
                                                  << "alignment"
                                                  << "\"Center\"";
        // Numbers outside a field's range are moved to the nearest limit: 7 becomes 8 here, and
        // the rows below turn 25 into 24 and 2 into 4.
        QTest::newRow("title size below the range") << "{\"title_font_size\": 7}"
                                                    << "title_font_size"
                                                    << "8";
        QTest::newRow("name size above the range") << "{\"name_font_size\": 25}"
                                                   << "name_font_size"
                                                   << "24";
        QTest::newRow("padding below the range") << "{\"padding\": 2}"
                                                 << "padding"
                                                 << "4";
        // A number given as text is not converted. The padding keeps the 22 set beforehand,
        // neither 9 nor the default 16.
        QTest::newRow("padding as text") << "{\"padding\": \"9\"}"
                                         << "padding"
                                         << "22";
        // The short colour form is returned as it was given, without being expanded to six digits.
        QTest::newRow("a colour kept as given") << "{\"line_color\": \"#abc\"}"
                                                << "line_color"
                                                << "\"#abc\"";
    }

    void one_key_sets_itself_and_the_rest_go_back()
    {
        QFETCH(QString, given);
        QFETCH(QString, key);
        QFETCH(QString, read_back);
        PathologistControls panel;
        // Starting from Center and 22, which are not defaults, separates the two outcomes: a
        // missing key falls back to its default, while an unusable value keeps what was there.
        panel.set_config(json_loads(QStringLiteral("{\"alignment\": \"Center\", \"padding\": 22}")));
        panel.set_config(json_loads(given));
        QCOMPARE(panel.get_config(), with(key, json_loads(read_back)));
    }

    void colours_stay_editable_with_their_switches_off()
    {
        PathologistControls panel;
        // isVisible() is true only when the parents are shown too, so the panel has to be shown
        // before the pickers are checked.
        panel.show();
        panel.set_config(json_loads(QStringLiteral("{\"show_line\": false, \"show_border\": false}")));
        QVERIFY(!panel.show_line->isChecked());
        QVERIFY(!panel.show_border->isChecked());
        QVERIFY(panel.line_color->isVisible() && panel.line_color->isEnabled());
        QVERIFY(panel.border_color->isVisible() && panel.border_color->isEnabled());
        QCOMPARE(panel.get_config()["line_color"], Json("#CBD5E1"));
    }

    void the_signature_position_comes_before_the_alignment()
    {
        PathologistControls panel;
        // Without this reset justify_content would still be at Start, and its move to the default
        // would add an eighth signal to the run counted below.
        panel.reset();
        QList<Json> seen;
        // Each signal stores the whole configuration at that moment, so the list shows which
        // values had already been applied and which had not.
        connect(&panel, &PathologistControls::changed, &panel, [&] { seen << panel.get_config(); });
        panel.set_config(json_loads(QStringLiteral("{\"sig_position\": \"Before Text\", \"alignment\": \"Left\"}")));
        // Seven signals are the five pickers plus the two lists that really change.
        QCOMPARE(seen.size(), 7);
        // At the fourth signal the signature position has moved while the alignment is still
        // Right; the fifth shows the alignment at Left. A listener that reads the panel on each
        // change sees these in-between states.
        const Json& signature_moved = seen[3];
        QCOMPARE(signature_moved["sig_position"], Json("Before Text"));
        QCOMPARE(signature_moved["alignment"], Json("Right"));
        QCOMPARE(seen[4]["alignment"], Json("Left"));
    }

    void a_user_edit_is_announced_once()
    {
        PathologistControls panel;
        panel.show();
        QSignalSpy changed(&panel, &PathologistControls::changed);
        // On the box itself: the stretched widget takes no click beyond its text.
        QTest::mouseClick(panel.show_border, Qt::LeftButton, {}, QPoint(8, panel.show_border->height() / 2));
        QCOMPARE(changed.count(), 1);
        // The spin box gets focus first so that the Down key lowers it by one step, from 14 to 13.
        panel.name_font_size->setFocus();
        QTest::keyClick(panel.name_font_size, Qt::Key_Down);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(panel.get_config()["name_font_size"], Json(13));
        // The border switch starts checked, so the single click above turns it off.
        QCOMPARE(panel.get_config()["show_border"], Json(false));
    }
};

QTEST_MAIN(PathologistControlsTest)
#include "test_pathologist_controls.moc"
