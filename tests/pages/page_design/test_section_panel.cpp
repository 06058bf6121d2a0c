// One band of the page: the switch between a picture and a text design, what each mode hands
// out, and the `changed` signals a switch, a load and a reset give.
#include "data/json_text.h"
#include "unwired/pages/page_design/header_footer/image_mode_panel.h"
#include "unwired/pages/page_design/header_footer/section_panel.h"
#include "unwired/pages/page_design/header_footer/text_mode_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

class SectionPanelTest : public QObject {
    Q_OBJECT

private slots:
    void titles_name_the_band_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("box_title");
        QTest::newRow("header") << "Header"
                                << "📄 Header Type";
        QTest::newRow("footer") << "Footer"
                                << "📋 Footer Type";
        // Only the exact title "Header" gets the first icon. In lower case it takes the same icon
        // as the footer, while the title text itself is passed on unchanged.
        QTest::newRow("header in lower case") << "header"
                                              << "📋 header Type";
    }

    void titles_name_the_band()
    {
        QFETCH(QString, title);
        QFETCH(QString, box_title);
        SectionPanel panel(title);
        // The lookup has no object name, so it relies on the type box being the group box that
        // findChild reaches first.
        QCOMPARE(panel.findChild<QGroupBox*>()->title(), box_title);
        QCOMPARE(panel.image_panel->section_label, title);
        QCOMPARE(panel.text_panel->section_label, title);
    }

    void a_new_panel_is_an_empty_picture_band()
    {
        SectionPanel panel;
        QCOMPARE(panel.get_type(), QStringLiteral("image"));
        QCOMPARE(panel.stack->currentIndex(), 0);
        // Compared with a freshly built picture panel instead of literals, so a change of its
        // defaults needs no edit here.
        QCOMPARE(panel.get_config(), ImageModePanel().get_config());
    }

    void only_the_exact_text_type_loads_a_text_design_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << "text"
                              << "text";
        QTest::newRow("image") << "image"
                               << "image";
        QTest::newRow("empty") << ""
                               << "image";
        QTest::newRow("capitals") << "TEXT"
                                  << "image";
        QTest::newRow("capital first") << "Text"
                                       << "image";
        QTest::newRow("anything else") << "video"
                                       << "image";
    }

    void only_the_exact_text_type_loads_a_text_design()
    {
        QFETCH(QString, type);
        QFETCH(QString, shown);
        SectionPanel panel;
        // The map carries one key for each mode, so whichever panel takes the load shows its own
        // key and the other value goes nowhere.
        panel.set_type_and_config(type, {{"height", 222}, {"layout", "Minimal Modern"}});
        QCOMPARE(panel.get_type(), shown);
        // Page 0 of the stack is the picture mode and page 1 the text mode; the radio button and
        // the page must agree.
        QCOMPARE(panel.stack->currentIndex(), shown == QLatin1String("text") ? 1 : 0);
        QCOMPARE(panel.radio_text->isChecked(), shown == QLatin1String("text"));
        const Json config = panel.get_config();
        if (shown == QLatin1String("text")) {
            QCOMPARE(config["layout"], Json("Minimal Modern"));
            QVERIFY(!config.contains("height"));
            // The mode that was not loaded keeps its default: 222 must not leak into the hidden
            // picture panel, which still shows 100.
            QCOMPARE(panel.image_panel->height_spin->value(), 100);
        } else {
            QCOMPARE(config["height"], Json(222));
            QVERIFY(!config.contains("layout"));
            QCOMPARE(panel.text_panel->layout_combo->currentIndex(), 0);
        }
    }

    void switching_keeps_both_modes_values()
    {
        SectionPanel panel;
        // Shown so that the radio buttons are laid out before the mouse clicks below.
        panel.show();
        panel.set_type_and_config(QStringLiteral("image"), {{"height", 180}});
        QSignalSpy changed(&panel, &SectionPanel::changed);
        panel.set_type_and_config(QStringLiteral("text"), {{"layout", "Centered Design"}});
        // A lower bound, because the switch and the text fill both announce and the fill may do so
        // more than once.
        QVERIFY(changed.count() >= 2);
        changed.clear();
        QTest::mouseClick(panel.radio_image, Qt::LeftButton);
        // One click turns one radio button on and the other off, yet a switch must be announced
        // once, not once per button.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.get_config()["height"], Json(180));
        // Clicking the button that is already checked switches nothing, so the count stays at 1.
        QTest::mouseClick(panel.radio_image, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QTest::mouseClick(panel.radio_text, Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        // The layout loaded before the two switches is still there, so leaving a mode does not
        // clear its panel.
        QCOMPARE(panel.get_config()["layout"], Json("Centered Design"));
    }

    void loading_the_shown_mode_adds_no_switch_signal()
    {
        SectionPanel panel;
        QSignalSpy changed(&panel, &SectionPanel::changed);
        // The panel already starts in picture mode, so no switch happens. Both values differ from
        // the defaults, as a control set to what it already shows would stay silent.
        panel.set_type_and_config(QStringLiteral("image"), {{"height", 150}, {"alignment", "Right"}});
        QCOMPARE(changed.count(), 2);  // the height and the alignment only
    }

    void reset_ends_in_picture_mode_with_both_panels_at_defaults()
    {
        SectionPanel panel;
        // Taken before any load, as the reference for the text panel after the reset.
        const Json fresh_text = panel.text_panel->get_config();
        panel.set_type_and_config(QStringLiteral("image"), {{"height", 150}});
        // Leaves the panel in text mode with both modes altered, so the reset has to switch back
        // as well as clear two panels.
        panel.set_type_and_config(QStringLiteral("text"), {{"layout", "Bold Professional"}});
        QSignalSpy changed(&panel, &SectionPanel::changed);
        panel.reset();
        QVERIFY(changed.count() >= 1);
        QCOMPARE(panel.get_type(), QStringLiteral("image"));
        QCOMPARE(panel.stack->currentIndex(), 0);
        QCOMPARE(panel.get_config(), ImageModePanel().get_config());
        QCOMPARE(panel.text_panel->get_config(), fresh_text);
    }

    void the_panel_is_as_tall_as_its_shown_mode()
    {
        SectionPanel panel;
        panel.show();
        const auto height = [&] {
            // Lets pending layout requests run first; without it the hint could still be that of
            // the mode shown before.
            QCoreApplication::processEvents();
            return panel.sizeHint().height();
        };
        const int picture = height();
        panel.radio_text->setChecked(true);
        const int text = height();
        // A plain stacked widget hints at its largest page whichever is shown, which would make
        // both heights equal. The gap must be over 300 pixels: a picture height of 200 needs a
        // text height of at least 501.
        QVERIFY2(picture + 300 < text, qPrintable(QStringLiteral("%1 %2").arg(picture).arg(text)));
        panel.radio_image->setChecked(true);
        QCOMPARE(height(), picture);
    }

    void a_text_design_that_is_no_map_is_refused_after_the_switch()
    {
        SectionPanel panel;
        // A default Json is null, not a map, and the text panel refuses it by throwing.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, panel.set_type_and_config(QStringLiteral("text"), Json()));
        // The switch comes before the fill, so the refused load still leaves text mode on, with
        // the text panel's values untouched.
        QCOMPARE(panel.get_type(), QStringLiteral("text"));
        QCOMPARE(panel.text_panel->get_config(), TextModePanel().get_config());
    }
};

QTEST_MAIN(SectionPanelTest)
#include "test_section_panel.moc"
