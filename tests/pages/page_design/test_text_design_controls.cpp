// The text styling panel of a text design: defaults, what reaches each control, and the
// `changed` signals a fill gives.
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "unwired/pages/page_design/header_footer/text_design_controls.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Compared as text, so key order and number form count too: `font_size` must print as 14 and not
// 14.0.
const QString kDefaults = QStringLiteral(
    "{\"font_family\": \"Segoe UI\", \"font_size\": 14, \"font_weight\": \"Normal\", \"text_align\": \"Left\","
    " \"text_color\": \"#000000\", \"letter_spacing\": 0, \"line_height\": 1.4}");

// The defaults with `key` holding the JSON text `value`.
QString defaults_with(const char* key, const QString& value)
{
    // `value` is parsed as JSON, so a string needs its own quotes, and "2.0" stays a decimal where
    // "2" would become a whole number and no longer match.
    Json map = json_loads(kDefaults);
    map[key] = json_loads(value);
    return json_dumps(map);
}

}  // namespace

class TextDesignControlsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_holds_the_defaults()
    {
        TextDesignControls panel;
        QCOMPARE(json_dumps(panel.get_config()), kDefaults);
        QCOMPARE(panel.font_family->count(), TextDesignControls::FONT_FAMILIES.size());
        // Fixed positions pin the order of the choices, not just their presence.
        QCOMPARE(panel.font_family->itemText(14), QStringLiteral("Courier New"));
        QCOMPARE(panel.font_weight->itemText(2), QStringLiteral("SemiBold"));
        QCOMPARE(panel.text_align->itemText(3), QStringLiteral("Justify"));
        // Two decimals are what make a line height of 1.234 come back as 1.23 in the rows below.
        QCOMPARE(panel.line_height->decimals(), 2);
    }

    void values_reach_their_controls_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty map") << "{}" << kDefaults;
        // Numbers outside a control's range are moved to its nearest end, not refused: the size
        // runs from 8 to 72.
        QTest::newRow("size above the range") << "{\"font_size\": 100}" << defaults_with("font_size", "72");
        QTest::newRow("size below the range") << "{\"font_size\": 3}" << defaults_with("font_size", "8");
        QTest::newRow("letter spacing above") << "{\"letter_spacing\": 11}" << defaults_with("letter_spacing", "10");
        QTest::newRow("line height below") << "{\"line_height\": 0.5}" << defaults_with("line_height", "1.0");
        QTest::newRow("line height above") << "{\"line_height\": 3.5}" << defaults_with("line_height", "3.0");
        QTest::newRow("line height rounded") << "{\"line_height\": 1.234}" << defaults_with("line_height", "1.23");
        // A whole number comes back as a decimal because the value is read from a decimal spin
        // box.
        QTest::newRow("line height whole") << "{\"line_height\": 2}" << defaults_with("line_height", "2.0");
        QTest::newRow("family in the list")
            << "{\"font_family\": \"Poppins\"}" << defaults_with("font_family", "\"Poppins\"");
        // The name is in no entry, so the combo box stays where it was, which on a new panel is
        // the default.
        QTest::newRow("family outside the list") << "{\"font_family\": \"Wingdings\"}" << kDefaults;
        // Names match by exact case, so "center" selects nothing and "Left" remains.
        QTest::newRow("alignment in lower case") << "{\"text_align\": \"center\"}" << kDefaults;
        // Unlike the lists, the colour is not checked: whatever text is given, even an empty one,
        // is handed back as it was.
        QTest::newRow("colour that names nothing")
            << "{\"text_color\": \"not a colour\"}" << defaults_with("text_color", "\"not a colour\"");
        QTest::newRow("empty colour") << "{\"text_color\": \"\"}" << defaults_with("text_color", "\"\"");
        QTest::newRow("other keys ignored") << "{\"layout\": \"x\", \"text\": 4}" << kDefaults;
    }

    void values_reach_their_controls()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        TextDesignControls panel;
        panel.set_config(json_loads(given));
        QCOMPARE(json_dumps(panel.get_config()), expected);
    }

    void an_unknown_name_keeps_the_shown_choice_and_a_missing_key_its_default()
    {
        TextDesignControls panel;
        panel.set_config({{"font_family", "Georgia"}, {"font_weight", "Bold"}, {"text_align", "Right"}});
        // The two rules in one fill: the family is given but unknown, so Georgia stays; weight and
        // alignment are missing, so they return to their defaults. A fill is therefore a full
        // load, not a merge.
        panel.set_config({{"font_family", "Papyrus"}, {"font_size", 20}});
        const Json config = panel.get_config();
        QCOMPARE(config["font_family"], Json("Georgia"));
        QCOMPARE(config["font_weight"], Json("Normal"));
        QCOMPARE(config["text_align"], Json("Left"));
        QCOMPARE(config["font_size"], Json(20));
    }

    void a_fill_emits_once_for_the_colour_and_once_per_change()
    {
        TextDesignControls panel;
        QSignalSpy changed(&panel, &TextDesignControls::changed);
        // No control changes on a new panel, but setting the colour announces even when it is the
        // same, which accounts for the single signal.
        panel.reset();
        QCOMPARE(changed.count(), 1);
        changed.clear();
        // One signal for the size going from 14 to 20 and one for the colour.
        panel.set_config({{"font_size", 20}});
        QCOMPARE(changed.count(), 2);
        changed.clear();
        panel.set_config(panel.get_config());
        QCOMPARE(changed.count(), 1);
        changed.clear();
        // Six controls besides the colour each get a value they do not show yet, so 6 + 1 makes 7.
        // A value equal to the present one would lower the count.
        panel.set_config({{"font_family", "Lato"},
                          {"font_size", 9},
                          {"font_weight", "Medium"},
                          {"text_align", "Center"},
                          {"text_color", "#ffffff"},
                          {"letter_spacing", 3},
                          {"line_height", 2.5}});
        QCOMPARE(changed.count(), 7);
    }

    void stepping_and_picking_are_announced()
    {
        // Set up before any click, so that the picker gets its answer from this script. Only one
        // colour is queued, which leaves the second click without an answer.
        ScriptedColourDialog colours;
        colours.answers << QColor(0x12, 0xAB, 0xEF);
        TextDesignControls panel;
        panel.show();
        QSignalSpy changed(&panel, &TextDesignControls::changed);
        panel.line_height->setFocus();
        // One key press moves the line height a single step, from 1.4 to 1.5.
        QTest::keyClick(panel.line_height, Qt::Key_Up);
        QCOMPARE(panel.get_config()["line_height"], Json(1.5));
        QCOMPARE(changed.count(), 1);
        QPushButton* pick = panel.text_color->findChild<QPushButton*>();
        QTest::mouseClick(pick, Qt::LeftButton);
        // A picked colour is written as lower-case hex, so the channels 12, AB and EF read
        // "#12abef".
        QCOMPARE(panel.get_config()["text_color"], Json("#12abef"));
        QCOMPARE(changed.count(), 2);
        QTest::mouseClick(pick, Qt::LeftButton);  // cancelled
        QCOMPARE(changed.count(), 2);
        QCOMPARE(panel.get_config()["text_color"], Json("#12abef"));
    }
};

QTEST_MAIN(TextDesignControlsTest)
#include "test_text_design_controls.moc"
