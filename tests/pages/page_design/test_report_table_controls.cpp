// The result table styling panel driven as its host drives it: maps in, maps out, and the
// `changed` notifications every step gives.
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "unwired/pages/page_design/body_styling/report_table_controls.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Compared as text, so key order, spacing and the capitals in the colours count as well as the
// values. A new or reordered key in the panel has to be changed here too.
const QString kDefaults = QStringLiteral(
    "{\"th_bg\": \"#0D9488\", \"th_text\": \"#FFFFFF\", \"th_font_size\": 11, \"th_font\": \"Segoe UI\","
    " \"td_bg\": \"#FFFFFF\", \"td_alt_bg\": \"#F9FAFB\", \"td_text\": \"#333333\", \"td_font_size\": 11,"
    " \"border_color\": \"#E5E7EB\", \"border_width\": 1, \"border_radius\": 0}");

// Text comparison pins the key order, which comparing two parsed objects may not show.
QString config_text(const ReportTableControls& panel) { return json_dumps(panel.get_config()); }

}  // namespace

// Every test builds its own panel, so no styling carries over from one to the next. The panel's
// controls are used directly as public members.
class ReportTableControlsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_holds_the_defaults()
    {
        ReportTableControls panel;
        QCOMPARE(config_text(panel), kDefaults);
        QCOMPARE(json_dumps(ReportTableControls::defaults()), kDefaults);
        QCOMPARE(panel.th_font->count(), 6);
        // The list has six fonts, so index 5 is the last one.
        QCOMPARE(panel.th_font->itemText(5), QStringLiteral("Courier New"));
    }

    void empty_map_and_reset_bring_the_defaults_back()
    {
        // Each of the eleven values differs from its default and lies inside its control's range.
        // The first makes a missed reset visible, the second lets the map come back unchanged.
        const Json changed_everything = json_loads(QStringLiteral(
            "{\"th_bg\": \"#111111\", \"th_text\": \"#222222\", \"th_font_size\": 20, \"th_font\": \"Arial\","
            " \"td_bg\": \"#333333\", \"td_alt_bg\": \"#444444\", \"td_text\": \"#555555\", \"td_font_size\": 8,"
            " \"border_color\": \"#666666\", \"border_width\": 5, \"border_radius\": 12}"));
        ReportTableControls panel;
        panel.set_config(changed_everything);
        QCOMPARE(panel.get_config(), changed_everything);
        // An empty map is not a request to leave things alone: missing keys go back to their
        // defaults, so it acts like reset().
        panel.set_config(Json::object());
        QCOMPARE(config_text(panel), kDefaults);
        panel.set_config(changed_everything);
        panel.reset();
        QCOMPARE(config_text(panel), kDefaults);
        panel.set_config(changed_everything);
        // A value that is not an object at all is treated like an empty map instead of being
        // refused.
        panel.set_config(Json::array());
        QCOMPARE(config_text(panel), kDefaults);
    }

    void one_key_sets_itself_and_the_rest_go_back()
    {
        ReportTableControls panel;
        // These two keys are set only so that the next call, which leaves them out, has something
        // to put back.
        panel.set_config(json_loads(QStringLiteral("{\"td_font_size\": 16, \"border_radius\": 4}")));
        // Keys the panel does not know are ignored and do not show up in get_config().
        panel.set_config(json_loads(QStringLiteral("{\"th_bg\": \"#abcdef\", \"unknown\": 1, \"layout\": \"x\"}")));
        Json expected = ReportTableControls::defaults();
        expected["th_bg"] = "#abcdef";
        QCOMPARE(panel.get_config(), expected);
    }

    void values_reach_their_controls_as_the_panel_allows_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("key");
        // The value is read back as JSON text, so strings in this column carry their own quotes
        // and numbers do not.
        QTest::addColumn<QString>("read_back");
        // Numbers outside a control's range move to the nearest end. The header size runs from 8
        // to 20, so 25 becomes 20 and 1 becomes 8, while the body size stops at 18.
        QTest::newRow("header size above the range") << "{\"th_font_size\": 25}"
                                                     << "th_font_size"
                                                     << "20";
        QTest::newRow("header size below the range") << "{\"th_font_size\": 1}"
                                                     << "th_font_size"
                                                     << "8";
        QTest::newRow("body size above the range") << "{\"td_font_size\": 19}"
                                                   << "td_font_size"
                                                   << "18";
        QTest::newRow("border width above the range") << "{\"border_width\": 9}"
                                                      << "border_width"
                                                      << "5";
        QTest::newRow("negative radius") << "{\"border_radius\": -3}"
                                         << "border_radius"
                                         << "0";
        // This number does not fit in a 32-bit int, yet it has to land on the upper end like a
        // smaller excess would. The next row checks the same for the lower end.
        QTest::newRow("a size beyond an int") << "{\"border_radius\": 99999999999999}"
                                              << "border_radius"
                                              << "12";
        QTest::newRow("a size far below an int") << "{\"border_width\": -99999999999999}"
                                                 << "border_width"
                                                 << "0";
        // Colours are held as the text that was given. Passing this one through QColor could read
        // its eight digits in another order or drop the alpha part.
        QTest::newRow("colour text kept as given") << "{\"th_text\": \"#00000033\"}"
                                                   << "th_text"
                                                   << "\"#00000033\"";
        QTest::newRow("even an empty colour") << "{\"td_bg\": \"\"}"
                                              << "td_bg"
                                              << "\"\"";
        QTest::newRow("a font in the list") << "{\"th_font\": \"Courier New\"}"
                                            << "th_font"
                                            << "\"Courier New\"";
    }

    void values_reach_their_controls_as_the_panel_allows()
    {
        QFETCH(QString, given);
        QFETCH(QString, key);
        QFETCH(QString, read_back);
        ReportTableControls panel;
        panel.set_config(json_loads(given));
        QCOMPARE(json_dumps(panel.get_config()[key.toStdString()]), read_back);
    }

    // These rows hold values of the wrong type or fonts that are not in the list. Unlike numbers
    // out of range, they are neither clamped nor replaced by the default.
    void what_matches_nothing_keeps_the_current_value_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("a font outside the list") << "{\"th_font\": \"Comic Sans\"}";
        // Font names match by exact case, so "georgia" does not select "Georgia".
        QTest::newRow("a font in another case") << "{\"th_font\": \"georgia\"}";
        QTest::newRow("a font as a number") << "{\"th_font\": 3}";
        QTest::newRow("a size as text") << "{\"th_font_size\": \"abc\"}";
        // A fraction is not cut down to 12, and in the next row true is not read as 1.
        QTest::newRow("a size as a fraction") << "{\"th_font_size\": 12.5}";
        QTest::newRow("a size as a switch") << "{\"th_font_size\": true}";
        QTest::newRow("a colour as a number") << "{\"th_bg\": 255}";
        QTest::newRow("a colour as null") << "{\"th_bg\": null}";
    }

    void what_matches_nothing_keeps_the_current_value()
    {
        QFETCH(QString, given);
        // These three values differ from the defaults, so keeping the current value cannot be
        // mistaken for falling back to the default.
        const Json before =
            json_loads(QStringLiteral("{\"th_bg\": \"#123456\", \"th_font_size\": 14,"
                                      " \"th_font\": \"Georgia\"}"));
        ReportTableControls panel;
        panel.set_config(before);
        const Json held = panel.get_config();
        Json expected = held;
        const Json given_map = json_loads(given);
        // Only the odd key keeps its value; every other key returns to its default.
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // With the size given as "abc", th_font_size stays at 14, while th_bg returns to
            // "#0D9488" and th_font to "Segoe UI".
            if (!given_map.contains(it.key())) *it = ReportTableControls::defaults()[it.key()];
        }
        panel.set_config(given_map);
        QCOMPARE(panel.get_config(), expected);
        // Each row holds exactly one key, so begin() is the odd one. Checking it on its own keeps
        // the test honest if the expected map above is built wrongly.
        QCOMPARE(panel.get_config()[given_map.begin().key()], held[given_map.begin().key()]);
    }

    void a_colour_from_the_dialog_comes_back_in_lower_case()
    {
        ScriptedColourDialog colours;
        colours.answers << QColor(0xAB, 0xCD, 0xEF);
        ReportTableControls panel;
        QSignalSpy changed(&panel, &ReportTableControls::changed);
        // The picker opens its dialog from a button inside it, so the click goes to that child and
        // not to the picker itself.
        QTest::mouseClick(panel.border_color->findChild<QPushButton*>(), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(QString::fromStdString(panel.get_config()["border_color"].get<std::string>()),
                 QStringLiteral("#abcdef"));
        // Only a colour chosen in the dialog is rewritten in lower case; an untouched one keeps
        // its capitals.
        QCOMPARE(QString::fromStdString(panel.get_config()["th_bg"].get<std::string>()), QStringLiteral("#0D9488"));
    }

    void every_change_is_announced_once()
    {
        ReportTableControls panel;
        panel.show();
        QSignalSpy changed(&panel, &ReportTableControls::changed);
        panel.reset();
        // A reset that alters nothing still gives six signals, one for each colour. The four spin
        // boxes and the font list stay silent because they only signal a real change.
        QCOMPARE(changed.count(), 6);
        changed.clear();
        panel.set_config(json_loads(QStringLiteral(
            "{\"th_bg\": \"#111111\", \"th_text\": \"#222222\", \"th_font_size\": 20, \"th_font\": \"Arial\","
            " \"td_bg\": \"#333333\", \"td_alt_bg\": \"#444444\", \"td_text\": \"#555555\", \"td_font_size\": 8,"
            " \"border_color\": \"#666666\", \"border_width\": 5, \"border_radius\": 12}")));
        // Now all eleven values differ from what the panel holds: six colours, four numbers and
        // one font.
        QCOMPARE(changed.count(), 11);
        changed.clear();
        panel.set_config(panel.get_config());
        QCOMPARE(changed.count(), 6);
        changed.clear();
        panel.td_font_size->setFocus();
        // The body size stands at 8 after the map above, so one step up to 9 is a real change and
        // gives one signal.
        QTest::keyClick(panel.td_font_size, Qt::Key_Up);
        QCOMPARE(changed.count(), 1);
        panel.th_font->setCurrentIndex(1);
        // The spy was not cleared after the key press, so this is the second signal in total, not
        // two for the font.
        QCOMPARE(changed.count(), 2);
    }

    void a_listener_sees_the_keys_applied_so_far()
    {
        ReportTableControls panel;
        QList<Json> seen;
        // The listener reads the panel while set_config() is still running, so each entry is a
        // snapshot taken between two steps.
        connect(&panel, &ReportTableControls::changed, &panel, [&] { seen << panel.get_config(); });
        panel.set_config(json_loads(QStringLiteral("{\"th_bg\": \"#111111\", \"border_radius\": 5}")));
        // Six signals come from the colours, which announce themselves even when unchanged, and
        // one from the radius going from 0 to 5. The other numbers and the font already hold their
        // defaults.
        QCOMPARE(seen.size(), 7);
        QCOMPARE(seen.first()["th_bg"], Json("#111111"));
        // At the first signal th_bg is in place but the radius still has its old value. A host
        // that saves on every signal therefore sees half-applied maps, and only the last one is
        // complete.
        QCOMPARE(seen.first()["border_radius"], Json(0));
        QCOMPARE(seen.last()["border_radius"], Json(5));
    }
};

// Expands to a main() that creates the application object the widgets need. The moc include after
// it is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ReportTableControlsTest)
#include "test_report_table_controls.moc"
