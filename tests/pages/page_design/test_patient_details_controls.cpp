// The patient details styling panel: its 29-key map, the column count it turns into a number,
// and the notifications its host refreshes the preview on.
#include "data/json_text.h"
#include "unwired/pages/page_design/body_styling/patient_details_controls.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// Compared as text with what json_dumps() gives, so the order of the keys and the spacing count as
// well as the values. A new key has to be added here at the place where the panel writes it.
const QString kDefaults = QStringLiteral(
    "{\"section_bg\": \"#F0FDFA\", \"label_color\": \"#0D9488\", \"value_color\": \"#1F2937\", \"font_size\": 12,"
    " \"font_family\": \"Segoe UI\", \"border_radius\": 8, \"padding\": 12, \"layout_style\": \"Horizontal\","
    " \"column_count\": 2, \"label_position\": \"Left\", \"date_format\": \"DD-MM-YYYY\","
    " \"table_border_color\": \"#E2E8F0\", \"table_label_bg\": \"#F8FAFC\", \"table_value_bg\": \"#FFFFFF\","
    " \"table_alt_value_bg\": \"#F4F4F5\", \"table_label_color\": \"#0F172A\", \"table_value_color\": \"#334155\","
    " \"table_border_width\": 1, \"table_border_radius\": 0, \"divider_show\": false, \"divider_color\": \"#D1D5DB\","
    " \"divider_width\": 1, \"divider_style\": \"solid\", \"show_qr_code\": true, \"barcode_type\": \"QR Code\","
    " \"barcode_content\": \"Sample ID\", \"barcode_position\": \"Right\", \"show_border\": true,"
    " \"border_color\": \"#D1FAE5\"}");

// Every control away from its default.
const QString kEverythingChanged = QStringLiteral(
    "{\"section_bg\": \"#000001\", \"label_color\": \"#000002\", \"value_color\": \"#000003\", \"font_size\": 18,"
    " \"font_family\": \"Georgia\", \"border_radius\": 16, \"padding\": 30, \"layout_style\": \"3-Column\","
    " \"column_count\": 3, \"label_position\": \"Hidden\", \"date_format\": \"MMM DD, YYYY\","
    " \"table_border_color\": \"#000004\", \"table_label_bg\": \"#000005\", \"table_value_bg\": \"#000006\","
    " \"table_alt_value_bg\": \"#000007\", \"table_label_color\": \"#000008\", \"table_value_color\": \"#000009\","
    " \"table_border_width\": 5, \"table_border_radius\": 16, \"divider_show\": true, \"divider_color\": \"#00000a\","
    " \"divider_width\": 10, \"divider_style\": \"dotted\", \"show_qr_code\": false, \"barcode_type\": \"PDF417\","
    " \"barcode_content\": \"Custom Text\", \"barcode_position\": \"Top Right\", \"show_border\": false,"
    " \"border_color\": \"#00000b\"}");

// Text shows differences that comparing two Json values can miss, such as the order of the keys.
QString config_text(const PatientDetailsControls& panel) { return json_dumps(panel.get_config()); }

}  // namespace

// Two rules of set_config() run through these tests. A key that is missing from the given map puts
// its control back to the default, while a key that is present with a value the control can't take
// leaves that control as it was.
class PatientDetailsControlsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_holds_the_defaults()
    {
        PatientDetailsControls panel;
        QCOMPARE(config_text(panel), kDefaults);
        // The count is chosen from a list of texts, yet it has to leave the panel as a whole
        // number.
        QVERIFY(panel.get_config()["column_count"].is_number_integer());
        QCOMPARE(json_dumps(PatientDetailsControls::defaults()), kDefaults);
        QCOMPARE(panel.font_family->count(), 5);
    }

    // The eleven colours in the changed map are all different, so two controls wired to each
    // other's keys would show up in the text.
    void every_key_goes_in_and_comes_out()
    {
        PatientDetailsControls panel;
        panel.set_config(json_loads(kEverythingChanged));
        QCOMPARE(config_text(panel), kEverythingChanged);
        panel.set_config(Json::object());
        QCOMPARE(config_text(panel), kDefaults);
        // The panel is already back at its defaults here, so it is filled again to give reset()
        // something to undo.
        panel.set_config(json_loads(kEverythingChanged));
        panel.reset();
        QCOMPARE(config_text(panel), kDefaults);
    }

    // The list offers numbers as texts, so 3 and "3" both find their entry. The match is exact: "
    // 2" isn't trimmed and 0 and 4 aren't moved into the range. The number 3 shown for them is the
    // value set beforehand; the default would be 2.
    void the_column_count_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<int>("shown");
        QTest::newRow("the number 3") << "3" << 3;
        QTest::newRow("the text 3") << "\"3\"" << 3;
        QTest::newRow("the number 1") << "1" << 1;
        QTest::newRow("0 keeps the list") << "0" << 3;
        QTest::newRow("4 keeps the list") << "4" << 3;
        QTest::newRow("a word keeps the list") << "\"three\"" << 3;
        QTest::newRow("a padded text keeps the list") << "\" 2\"" << 3;
        // A JSON number with a fraction part isn't accepted as a count even when it is whole: 2.0
        // leaves 3 in place.
        QTest::newRow("a fraction keeps the list") << "2.0" << 3;
        QTest::newRow("null keeps the list") << "null" << 3;
    }

    void the_column_count()
    {
        QFETCH(QString, given);
        QFETCH(int, shown);
        PatientDetailsControls panel;
        // Starts from 3, not the default 2, so that keeping the value and falling back to the
        // default give different results. The padding of 20 is there to be lost: the next map
        // lacks it, so it returns to 12.
        panel.set_config(json_loads(QStringLiteral("{\"column_count\": 3, \"padding\": 20}")));
        // The row's text goes in unquoted, so quotes inside the row decide whether the panel gets
        // a number or a text.
        panel.set_config(json_loads(QStringLiteral("{\"column_count\": %1}").arg(given)));
        QCOMPARE(panel.column_count->currentText(), QString::number(shown));
        Json expected = PatientDetailsControls::defaults();
        expected["column_count"] = shown;
        QCOMPARE(panel.get_config(), expected);
    }

    // The values are near misses: right word in the wrong case, right value in the wrong type, or
    // an entry not in this list. Case and type both have to match for a control to move.
    void what_matches_nothing_keeps_the_current_value_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("given");
        QTest::newRow("a layout outside the list") << "layout_style"
                                                   << "\"Grid\"";
        QTest::newRow("a layout in another case") << "layout_style"
                                                  << "\"table\"";
        QTest::newRow("a font of the table panel only") << "font_family"
                                                        << "\"Courier New\"";
        QTest::newRow("a divider style in capitals") << "divider_style"
                                                     << "\"Dashed\"";
        QTest::newRow("a code type as a number") << "barcode_type"
                                                 << "2";
        QTest::newRow("a switch as text") << "show_border"
                                          << "\"false\"";
        QTest::newRow("a switch as a number") << "divider_show"
                                              << "0";
        QTest::newRow("a size as text") << "padding"
                                        << "\"20\"";
    }

    void what_matches_nothing_keeps_the_current_value()
    {
        QFETCH(QString, key);
        QFETCH(QString, given);
        PatientDetailsControls panel;
        const Json changed = json_loads(kEverythingChanged);
        panel.set_config(changed);
        panel.set_config(json_loads(QStringLiteral("{\"%1\": %2}").arg(key, given)));
        Json expected = PatientDetailsControls::defaults();
        // The named key keeps the changed value, and the other 28 are missing from the second map
        // and go to their defaults. For the padding given as "20" the result is 30, neither 20 nor
        // the default 12.
        expected[key.toStdString()] = changed[key.toStdString()];
        QCOMPARE(panel.get_config(), expected);
    }

    // A whole number outside a size's range is moved to the nearest end, not ignored: a font size
    // of 30 becomes 18, a padding of 2 becomes 4. The column count differs, since there 4 changes
    // nothing.
    void numbers_are_clamped_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("read_back");
        QTest::newRow("font size") << "font_size" << 30 << 18;
        QTest::newRow("padding") << "padding" << 2 << 4;
        QTest::newRow("divider width") << "divider_width" << 0 << 1;
        QTest::newRow("table border width") << "table_border_width" << 9 << 5;
        QTest::newRow("border radius") << "border_radius" << -1 << 0;
        QTest::newRow("table border radius") << "table_border_radius" << 17 << 16;
    }

    void numbers_are_clamped()
    {
        QFETCH(QString, key);
        QFETCH(int, given);
        QFETCH(int, read_back);
        PatientDetailsControls panel;
        panel.set_config(json_loads(QStringLiteral("{\"%1\": %2}").arg(key).arg(given)));
        QCOMPARE(panel.get_config()[key.toStdString()], Json(read_back));
    }

    // False and the empty text are values in their own right. Treating them as missing would bring
    // back the defaults, true and "#F0FDFA".
    void a_false_switch_and_an_empty_colour_are_applied()
    {
        PatientDetailsControls panel;
        panel.set_config(json_loads(QStringLiteral("{\"show_qr_code\": false, \"section_bg\": \"\"}")));
        QVERIFY(!panel.show_qr_code->isChecked());
        QCOMPARE(panel.section_bg->get_color(), QString());
        QCOMPARE(panel.get_config()["section_bg"], Json(""));
    }

    void no_control_depends_on_another()
    {
        PatientDetailsControls panel;
        // A child widget counts as visible only when its parents are shown, so without this line
        // the checks below would fail for controls that aren't hidden at all.
        panel.show();
        panel.set_config(json_loads(
            QStringLiteral("{\"divider_show\": false, \"show_qr_code\": false, \"layout_style\": \"Compact\"}")));
        const QList<QWidget*> controls{panel.divider_color,       panel.divider_width,      panel.divider_style,
                                       panel.barcode_type,        panel.barcode_content,    panel.barcode_position,
                                       panel.table_border_color,  panel.table_label_bg,     panel.table_border_width,
                                       panel.table_border_radius, panel.table_alt_value_bg, panel.border_color};
        for (QWidget* control : controls) {
            QVERIFY(control->isVisible());
            QVERIFY(control->isEnabled());
        }
        // Switching off the divider and the code removes nothing from the map: their settings are
        // still reported, so the full 29 keys remain.
        const Json config = panel.get_config();
        QCOMPARE(config.size(), size_t(29));
        QCOMPARE(config["divider_style"], Json("solid"));
        QCOMPARE(config["barcode_position"], Json("Right"));
    }

    void every_change_is_announced_once()
    {
        PatientDetailsControls panel;
        panel.show();
        QSignalSpy changed(&panel, &PatientDetailsControls::changed);
        panel.set_config(panel.get_config());
        // Giving the panel its own values again is not silent: 11 notices come, as many as there
        // are colour keys. Qt's spin boxes, check boxes and combo boxes stay quiet when their
        // value doesn't change.
        QCOMPARE(changed.count(), 11);
        QCOMPARE(config_text(panel), kDefaults);
        changed.clear();
        panel.set_config(json_loads(kEverythingChanged));
        // One notice per key, which works out because the second map differs from the defaults in
        // all 29; a value equal to its default would lower the count.
        QCOMPARE(changed.count(), 29);
        changed.clear();
        panel.reset();
        QCOMPARE(changed.count(), 29);
        changed.clear();
        // On the box itself: the stretched widget takes no click beyond its text.
        QTest::mouseClick(panel.divider_show, Qt::LeftButton, {}, QPoint(8, panel.divider_show->height() / 2));
        QCOMPARE(changed.count(), 1);
        // The key press is meant for the spin box, so it gets the focus first; one step up gives
        // one more notice.
        panel.padding->setFocus();
        QTest::keyClick(panel.padding, Qt::Key_Up);
        QCOMPARE(changed.count(), 2);
        // The reset left the count at 2, so choosing the first entry is a real change and is
        // announced; it reads back as the number 1.
        panel.column_count->setCurrentIndex(0);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(panel.get_config()["column_count"], Json(1));
    }
};

QTEST_MAIN(PatientDetailsControlsTest)
#include "test_patient_details_controls.moc"
