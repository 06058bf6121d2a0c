// The effects panel of a text design: its nested map, what reaches each control, and the
// `changed` signals a fill gives.
#include "data/json_text.h"
#include "unwired/pages/page_design/header_footer/modern_effects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

// The exact text of a new panel's map, key order included. The test of a lone corner radius
// replaces one piece of it, so `"corner_radius": 0` must occur just once.
const QString kDefaults = QStringLiteral(
    "{\"shadow\": {\"enabled\": false, \"x\": 0, \"y\": 4, \"blur\": 10, \"color\": \"#00000033\"},"
    " \"glass\": {\"enabled\": false, \"blur\": 10, \"opacity\": 60}, \"corner_radius\": 0,"
    " \"border\": {\"style\": \"None\", \"width\": 0, \"color\": \"#000000\"},"
    " \"divider\": {\"style\": \"None\", \"thickness\": 1, \"color\": \"#E2E8F0\"},"
    " \"wave_separator\": {\"enabled\": false, \"color\": \"#0D9488\", \"height\": 15},"
    " \"svg_divider\": {\"shape\": \"None\", \"color\": \"#0D9488\"}}");

}  // namespace

// The panel is filled with `set_config` and read back with `get_config`. A fill covers the whole
// panel: what the given map leaves out goes to its default, and the colours are announced even
// when they stay the same, so the signal counts here differ from a plain count of changed values.
class ModernEffectsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_and_a_reset_panel_hold_the_defaults()
    {
        ModernEffects effects;
        QCOMPARE(json_dumps(effects.get_config()), kDefaults);
        QCOMPARE(effects.glass_opval->text(), QStringLiteral("60%"));
        // The two style lists are not the same list: the border has five entries and the divider
        // six, and the rows further down show "Groove" accepted by the divider alone.
        QCOMPARE(effects.border_style->count(), 5);
        QCOMPARE(effects.divider_style->count(), 6);
        // Moves values in three separate groups off their defaults, so the reset has something to
        // undo in each.
        effects.set_config(
            json_loads(QStringLiteral("{\"shadow\": {\"enabled\": true, \"x\": 7}, \"corner_radius\": 9,"
                                      " \"svg_divider\": {\"shape\": \"Tilt\"}}")));
        effects.reset();
        QCOMPARE(json_dumps(effects.get_config()), kDefaults);
    }

    void values_reach_their_controls_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        // The expected value is JSON text, so a string carries its quotes (`"None"`) and a number
        // does not (`90`).
        QTest::addColumn<QString>("read_back");
        // The opacity slider runs from 10 to 90: 100 is cut to 90 here, and 5 is raised to 10 in
        // the next row.
        QTest::newRow("glass opacity above") << "{\"glass\": {\"opacity\": 100}}"
                                             << "glass"
                                             << "opacity"
                                             << "90";
        QTest::newRow("glass opacity below") << "{\"glass\": {\"opacity\": 5}}"
                                             << "glass"
                                             << "opacity"
                                             << "10";
        // A divider cannot be thinner than 1, so a stored 0 reads back as 1.
        QTest::newRow("divider thickness below") << "{\"divider\": {\"thickness\": 0}}"
                                                 << "divider"
                                                 << "thickness"
                                                 << "1";
        // The offset may be negative but stops at -20, so -35 is cut to that.
        QTest::newRow("shadow x below") << "{\"shadow\": {\"x\": -35}}"
                                        << "shadow"
                                        << "x"
                                        << "-20";
        QTest::newRow("wave height above") << "{\"wave_separator\": {\"height\": 50}}"
                                           << "wave_separator"
                                           << "height"
                                           << "40";
        // A style the border does not offer falls back to "None"; the same word is kept for the
        // divider below.
        QTest::newRow("groove is no border style") << "{\"border\": {\"style\": \"Groove\"}}"
                                                   << "border"
                                                   << "style"
                                                   << "\"None\"";
        // Styles are matched with their capitals, so "solid" counts as unknown.
        QTest::newRow("border style in lower case") << "{\"border\": {\"style\": \"solid\"}}"
                                                    << "border"
                                                    << "style"
                                                    << "\"None\"";
        QTest::newRow("groove is a divider style") << "{\"divider\": {\"style\": \"Groove\"}}"
                                                   << "divider"
                                                   << "style"
                                                   << "\"Groove\"";
        QTest::newRow("unknown shape") << "{\"svg_divider\": {\"shape\": \"Star\"}}"
                                       << "svg_divider"
                                       << "shape"
                                       << "\"None\"";
        // Colours are not checked against anything: a word that names no colour comes back letter
        // for letter.
        QTest::newRow("colour naming nothing") << "{\"border\": {\"color\": \"nothing\"}}"
                                               << "border"
                                               << "color"
                                               << "\"nothing\"";
        // An empty colour is a given value, not a missing one, so the default does not replace it.
        QTest::newRow("empty colour") << "{\"shadow\": {\"color\": \"\"}}"
                                      << "shadow"
                                      << "color"
                                      << "\"\"";
        // A number where a map belongs is treated like a missing group, so `y` reads its default
        // of 4 and the fill does not fail.
        QTest::newRow("group that is no map") << "{\"shadow\": 3}"
                                              << "shadow"
                                              << "y"
                                              << "4";
    }

    void values_reach_their_controls()
    {
        QFETCH(QString, given);
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, read_back);
        ModernEffects effects;
        effects.set_config(json_loads(given));
        QCOMPARE(json_dumps(effects.get_config()[group.toStdString()][key.toStdString()]), read_back);
    }

    void a_lone_corner_radius_sets_everything_else_to_its_default()
    {
        ModernEffects effects;
        // Puts the border and the glass off their defaults first. The second fill names neither,
        // and they must go back to their defaults rather than keep these values, since a fill is
        // not a merge.
        effects.set_config(
            json_loads(QStringLiteral("{\"border\": {\"style\": \"Double\", \"width\": 3},"
                                      " \"glass\": {\"enabled\": true}}")));
        effects.set_config({{"corner_radius", 12}});
        QCOMPARE(json_dumps(effects.get_config()),
                 QString(kDefaults).replace("\"corner_radius\": 0", "\"corner_radius\": 12"));
        QCOMPARE(effects.glass_opacity->value(), 60);
    }

    void every_fill_emits_at_least_once_per_colour()
    {
        ModernEffects effects;
        QSignalSpy changed(&effects, &ModernEffects::changed);
        effects.reset();
        // No value differs here, yet five signals come: one for each colour, those of the shadow,
        // border, divider, wave separator and shape divider.
        QCOMPARE(changed.count(), 5);
        changed.clear();
        effects.set_config(effects.get_config());
        QCOMPARE(changed.count(), 5);
        changed.clear();
        effects.set_config({{"corner_radius", 3}, {"glass", {{"enabled", true}, {"opacity", 45}}}});
        // The five colours, plus the three controls that really change: the corner radius from 0
        // to 3, the glass switch to on, and the opacity from 60 to 45.
        QCOMPARE(changed.count(), 8);
        QCOMPARE(effects.glass_opval->text(), QStringLiteral("45%"));
    }

    void the_opacity_label_follows_the_slider_after_the_panel_hears_of_it()
    {
        ModernEffects effects;
        QStringList label_when_told;
        // Notes what the label reads at the moment of each signal, which is the only way to see
        // the order of the two updates.
        connect(&effects, &ModernEffects::changed, &effects, [&] { label_when_told << effects.glass_opval->text(); });
        effects.glass_opacity->setValue(45);
        // One signal came, and the label still read the old "60%" then. A listener that needs the
        // new opacity must take it from the map or the slider, not from the label.
        QCOMPARE(label_when_told, QStringList{"60%"});
        QCOMPARE(effects.glass_opval->text(), QStringLiteral("45%"));
        QCOMPARE(effects.get_config()["glass"]["opacity"], Json(45));
    }
};

QTEST_MAIN(ModernEffectsTest)
#include "test_modern_effects.moc"
