// The text design of a band: its five groups gathered into one map and back, the layout
// choice, and every group's signal passed on once.
#include "data/json_text.h"
#include "unwired/pages/page_design/header_footer/background_options.h"
#include "unwired/pages/page_design/header_footer/logo_controls.h"
#include "unwired/pages/page_design/header_footer/modern_effects.h"
#include "unwired/pages/page_design/header_footer/text_design_controls.h"
#include "unwired/pages/page_design/header_footer/text_mode_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <stdexcept>

// Drives a TextModePanel through get_config, set_config and reset and compares whole JSON maps, so
// a stray or missing key fails as surely as a wrong value. Each test builds its own panel, so
// nothing carries over from one to the next. Signal spies count what the panel and its groups
// emit; where a test first prepares a state, the spy is attached after that, so the preparation is
// not counted. The layout test is driven by a table: Qt Test runs it once for each row added by
// the slot of the same name ending in _data.
class TextModePanelTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_gathers_its_groups()
    {
        TextModePanel panel;
        const Json config = panel.get_config();
        const Json expected = {{"background", BackgroundOptions().get_config()},
                               {"text", TextDesignControls::defaults()},
                               {"layout", "Left Logo + Right Text"},
                               {"logo", LogoControls::defaults()},
                               {"effects", ModernEffects::defaults()}};
        QCOMPARE(config, expected);
        QStringList titles;
        for (const QGroupBox* box : panel.findChildren<QGroupBox*>()) titles << box->title();
        // The search is recursive, so this fixes the order of the groups and also that none of
        // them holds a further group box inside.
        QCOMPARE(titles, (QStringList{"🎨 Background Options", "✍️ Text Design Controls", "🧱 Layout Style",
                                      "🖼 Logo Controls", "🌊 Modern Effects"}));
        QCOMPARE(panel.layout_combo->count(), TextModePanel::LAYOUTS.size());
    }

    void the_layout_follows_the_map_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("layout_signals");
        QTest::newRow("a name of the list") << "Left Logo + Right Text"
                                            << "{\"layout\": \"Minimal Modern\"}"
                                            << "Minimal Modern" << 1;
        // Names are matched with their case. One that is not in the list leaves the shown layout
        // as it was, so nothing is emitted.
        QTest::newRow("a name in another case") << "Centered Design"
                                                << "{\"layout\": \"minimal modern\"}"
                                                << "Centered Design" << 0;
        // A missing key is not treated like an unknown name: it brings back the default layout
        // instead of keeping "Bold Professional", which is one change.
        QTest::newRow("no layout") << "Bold Professional"
                                   << "{}"
                                   << "Left Logo + Right Text" << 1;
        // The combo box emits currentTextChanged only when the text really changes, so loading the
        // shown name again is silent.
        QTest::newRow("the same name") << "3 Column Layout"
                                       << "{\"layout\": \"3 Column Layout\"}"
                                       << "3 Column Layout" << 0;
    }

    void the_layout_follows_the_map()
    {
        QFETCH(QString, shown);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        QFETCH(int, layout_signals);
        TextModePanel panel;
        // Set before the spy exists, so only the change made by set_config is counted.
        panel.layout_combo->setCurrentText(shown);
        QSignalSpy layout_changed(panel.layout_combo, &QComboBox::currentTextChanged);
        panel.set_config(json_loads(given));
        QCOMPARE(panel.get_config()["layout"], Json(expected.toStdString()));
        QCOMPARE(layout_changed.count(), layout_signals);
    }

    // The first load gives each of four groups one value of its own; the second shows that a load
    // replaces and does not merge, since keys left out return to their defaults.
    void each_group_gets_its_own_map_or_an_empty_one()
    {
        TextModePanel panel;
        panel.set_config({{"text", {{"font_size", 30}}},
                          {"logo", {{"width", 300}}},
                          {"effects", {{"corner_radius", 7}}},
                          {"background", {{"type", "Wavy Background"}, {"wave_height", 44}}},
                          {"extra", 1}});
        const Json loaded = panel.get_config();
        QCOMPARE(loaded["text"]["font_size"], Json(30));
        QCOMPARE(loaded["logo"]["width"], Json(300));
        QCOMPARE(loaded["effects"]["corner_radius"], Json(7));
        QCOMPARE(loaded["background"]["wave_height"], Json(44));
        // A key the panel does not know is dropped on load and does not come back out of
        // get_config.
        QVERIFY(!loaded.contains("extra"));

        // After the empty map the 30, 300, 7 and 44 from above must be gone, or the comparison
        // with a fresh panel fails.
        panel.set_config(Json::object());
        TextModePanel fresh;
        QCOMPARE(panel.get_config(), fresh.get_config());
        // Null and an array are refused with an exception; only an object, even an empty one,
        // counts as a map.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, panel.set_config(Json()));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, panel.set_config(Json::array()));
    }

    void every_change_of_a_group_is_passed_on_once()
    {
        TextModePanel panel;
        QSignalSpy changed(&panel, &TextModePanel::settings_changed);
        QSignalSpy background(panel.background, &BackgroundOptions::changed);
        QSignalSpy text(panel.text_controls, &TextDesignControls::changed);
        QSignalSpy logo(panel.logo, &LogoControls::changed);
        QSignalSpy effects(panel.effects, &ModernEffects::changed);
        // Loading the panel's own map changes no value, yet the groups still signal. The layout
        // stays the same and adds nothing, so the panel's count must equal the sum of the four
        // groups: a signal connected twice would make it larger, a missing connection smaller.
        panel.set_config(panel.get_config());
        QCOMPARE(changed.count(), background.count() + text.count() + logo.count() + effects.count());
        QVERIFY(changed.count() >= 7);  // the colours: one of the background, one of the text, five effects
        changed.clear();
        panel.layout_combo->setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        // Choosing the current index again is no change, so the count stays at 1.
        panel.layout_combo->setCurrentIndex(2);
        QCOMPARE(changed.count(), 1);
        // One new height gives one signal from the logo group and one from the panel, taking the
        // count from 1 to 2.
        panel.logo->logo_h->setValue(99);
        QCOMPARE(changed.count(), 2);
    }

    void reset_returns_every_group_to_its_defaults()
    {
        TextModePanel panel;
        // Taken before any change, so it stands for the defaults that reset has to restore.
        const Json fresh = panel.get_config();
        panel.set_config({{"layout", "Bold Professional"},
                          {"text", {{"font_weight", "Bold"}}},
                          {"background", {{"type", "Radial Gradient"}}},
                          {"effects", {{"shadow", {{"enabled", true}}}}}});
        QSignalSpy changed(&panel, &TextModePanel::settings_changed);
        panel.reset();
        QCOMPARE(panel.get_config(), fresh);
        // Only that reset reports itself is required; how many signals it takes is left open.
        QVERIFY(changed.count() > 0);
    }
};

// Supplies a main with the application object that widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TextModePanelTest)
#include "test_text_mode_panel.moc"
