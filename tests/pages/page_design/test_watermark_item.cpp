// The diagonal watermark of the scene page: its fixed look, the colour and place each configure
// gives it, and that the pointer goes through it to the sections below.
#include "support/canvas_view.h"
#include "support/section_probe.h"
#include "support/shot_window.h"
#include "unwired/pages/page_design/preview_items/interactive_area_item.h"
#include "unwired/pages/page_design/preview_items/watermark_item.h"

#include <QPainterPath>
#include <QtTest>

#include <limits>

// Checks a WatermarkItem first on its own, for its look, colour and position, and then on a canvas
// above a section, where pointer events have to reach the section. Expected positions are worked
// out from the item's own bounding box, because the size of the text depends on the fonts of the
// machine. Each test makes a new item, while the placement test configures one item repeatedly to
// show that earlier calls leave no trace.
class TestWatermarkItem : public QObject {
    Q_OBJECT

private slots:
    void a_new_watermark_is_blank_and_fixed_in_look()
    {
        WatermarkItem mark;
        QVERIFY(mark.toPlainText().isEmpty());
        QCOMPARE(mark.defaultTextColor(), QColor(0, 0, 0, 25));
        // This is the family asked for, which QFont reports even where that font is not installed.
        QCOMPARE(mark.font().family(), QString("Segoe UI"));
        QCOMPARE(mark.font().pointSize(), 48);
        QVERIFY(mark.font().bold());
        QCOMPARE(mark.rotation(), -45.0);
        QVERIFY(!(mark.flags() & QGraphicsItem::ItemIsSelectable));
        QVERIFY(!mark.acceptHoverEvents());
        QCOMPARE(mark.zValue(), 50.0);
        QCOMPARE(mark.pos(), QPointF(0, 0));
    }

    void configure_sets_colour_and_opacity_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<int>("alpha");  // of 255
        QTest::newRow("opaque") << 100.0 << 255;
        // Half of 255 is 127.5, which must round up to 128 and not be cut to 127.
        QTest::newRow("half") << 50.0 << 128;
        // The alpha has a floor of 3 of 255, about 1 percent, which negative input meets as well.
        QTest::newRow("zero stays faintly visible") << 0.0 << 3;
        QTest::newRow("negative") << -40.0 << 3;
        QTest::newRow("above 100 is opaque") << 250.0 << 255;
        // Comparisons with NaN are false, so a plain range check can let it through; it has to end
        // at the floor too.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 3;
    }
    void configure_sets_colour_and_opacity()
    {
        QFETCH(double, percent);
        QFETCH(int, alpha);
        WatermarkItem mark;
        mark.configure("CONFIDENTIAL", percent, "#C62828", A4_WIDTH, A4_HEIGHT);
        QCOMPARE(mark.toPlainText(), QString("CONFIDENTIAL"));
        const QColor colour = mark.defaultTextColor();
        // rgb() leaves the alpha out, so colour and opacity are checked apart.
        QCOMPARE(colour.rgb(), QColor("#C62828").rgb());
        QCOMPARE(colour.alpha(), alpha);
    }

    // The origin lies a quarter of the box width left of the page centre and a quarter of its
    // height below it. With a box of 400 by 80 on a page centred at (397, 561.5), that gives (297,
    // 581.5).
    void configure_places_the_origin_off_the_page_centre()
    {
        WatermarkItem mark;
        mark.configure("", 10, "#000000", A4_WIDTH, A4_HEIGHT);
        const QRectF empty_box = mark.boundingRect();
        QCOMPARE(mark.pos(), QPointF(397 - empty_box.width() / 4, 561.5 + empty_box.height() / 4));

        mark.configure("DRAFT", 10, "#000000", A4_WIDTH, A4_HEIGHT);
        const QRectF box = mark.boundingRect();
        const QPointF placed(397 - box.width() / 4, 561.5 + box.height() / 4);
        QCOMPARE(mark.pos(), placed);
        // The same call again must not move the item: the place is computed from the page, not
        // added to the last position.
        mark.configure("DRAFT", 10, "#000000", A4_WIDTH, A4_HEIGHT);
        QCOMPARE(mark.pos(), placed);
        // A longer text on two lines has a wider and taller box, so the origin moves further left
        // and further down.
        mark.configure("DRAFT COPY\nNOT FOR DIAGNOSIS", 10, "#000000", A4_WIDTH, A4_HEIGHT);
        QVERIFY(mark.pos().x() < placed.x());
        QVERIFY(mark.pos().y() > placed.y());
        mark.configure("DRAFT", 10, "#000000", 400, 600);
        QCOMPARE(mark.pos(), QPointF(200 - box.width() / 4, 300 + box.height() / 4));
    }

    void the_pointer_goes_through_to_the_section_below()
    {
        CanvasView canvas;
        auto* section = new SectionProbe<InteractiveAreaItem>(0, 200, 794, 600, "PATIENT INFO", "patient");
        // The scene takes ownership of both items, so the test does not delete them.
        canvas.scene.addItem(section);
        auto* mark = new WatermarkItem;
        canvas.scene.addItem(mark);
        mark->configure("SAMPLE REPORT", 30, "#0B5ED7", A4_WIDTH, A4_HEIGHT);
        const QPointF over_text = mark->mapToScene(mark->boundingRect().center());
        QVERIFY(section->contains(over_text));
        // items() lists the topmost item first. Without this check the test could pass with the
        // watermark lying beneath the section.
        QCOMPARE(canvas.scene.items(over_text).first(), mark);

        canvas.hover(over_text);
        QVERIFY(section->_hover);
        canvas.press(over_text);
        canvas.release(over_text);
        // An area over the whole scene would select anything selectable, the watermark included.
        QPainterPath everything;
        everything.addRect(canvas.scene.sceneRect());
        canvas.scene.setSelectionArea(everything);
        QVERIFY(canvas.scene.selectedItems().isEmpty());
        canvas.right_click(over_text);
        QVERIFY(section->_current_popup);
        QCOMPARE(section->_current_popup->windowTitle(), QString("PATIENT INFO Settings"));
        section->_current_popup->close();
        // Runs deletions that were put off until the event loop, so they are done before the
        // picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(canvas.view.grab().save(shot_path("canvas_watermark")));
    }
};

QTEST_MAIN(TestWatermarkItem)
#include "test_watermark_item.moc"
