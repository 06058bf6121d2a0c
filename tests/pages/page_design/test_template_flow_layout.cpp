// The report designer's own flow layout: one spacing for both directions, rows aligned at the
// top, wrapping only when an item's right end passes the width.
#include "unwired/pages/page_design/template_editor/flow_layout.h"

#include <QLabel>
#include <QSpacerItem>
#include <QWidget>
#include <QtTest>

using template_editor::FlowLayout;

namespace {

using Sizes = QList<QSize>;
using Points = QList<QPoint>;

// A fixed spacer has the same minimum, hint and maximum, so its size is exact without any widget.
// It calls itself empty in Qt's sense, so the layout must place empty items too. addItem takes
// ownership of the pointer.
QSpacerItem* item_of(QSize size)
{
    return new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace

class TemplateFlowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void construction_sets_margins_and_gaps_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<int>("across");
        QTest::addColumn<int>("down");
        // Left unset, the spacing is 6 across and 4 down; the two differ only in this default
        // case.
        QTest::newRow("defaults") << 0 << -1 << 6 << 4;
        QTest::newRow("no gaps") << 0 << 0 << 0 << 0;
        // Any negative spacing counts as unset, not just -1.
        QTest::newRow("negative is the default") << 3 << -5 << 6 << 4;
        QTest::newRow("one spacing for both") << 2 << 9 << 9 << 9;
    }

    void construction_sets_margins_and_gaps()
    {
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(int, across);
        QFETCH(int, down);
        FlowLayout flow(nullptr, margin, spacing);
        QCOMPARE(flow._h_spacing, across);
        QCOMPARE(flow._v_spacing, down);
        QCOMPARE(flow.contentsMargins(), QMargins(margin, margin, margin, margin));
        QVERIFY(flow._items.isEmpty());
        // With no items only the top and bottom margins remain: margin 3 gives 6.
        QCOMPARE(flow.heightForWidth(100), 2 * margin);
        // A default QSize is -1 by -1, and the margins are added to that: margin 3 gives 5 by 5,
        // margin 0 gives -1 by -1.
        QCOMPARE(flow.minimumSize(), QSize(2 * margin - 1, 2 * margin - 1));
        QCOMPARE(flow.sizeHint(), flow.minimumSize());
        QCOMPARE(flow.expandingDirections(), Qt::Orientations());
        QVERIFY(flow.hasHeightForWidth());
        FlowLayout plain;
        QCOMPARE(plain.contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(plain._h_spacing, 6);
    }

    void items_wrap_when_they_pass_the_width_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<Points>("places");
        QTest::addColumn<int>("height");
        const QSize cell(60, 20);
        // Three cells end at 60 + 6 + 60 + 6 + 60 = 192. The fourth would start at 198 and end at
        // 258, so it drops to 20 + 4 = 24, and its height of 30 makes 54.
        QTest::newRow("three fit, a taller fourth wraps")
            << Sizes{cell, cell, cell, {60, 30}} << 200 << Points{{0, 0}, {66, 0}, {132, 0}, {0, 24}} << 54;
        // The second item starts at 146 and ends at exactly 200, which still fits; one pixel more,
        // as in the next row, wraps.
        QTest::newRow("ending on the edge stays")
            << Sizes{{140, 20}, {54, 20}} << 200 << Points{{0, 0}, {146, 0}} << 20;
        QTest::newRow("one past the edge wraps") << Sizes{{140, 20}, {55, 20}} << 200 << Points{{0, 0}, {0, 24}} << 44;
        // An item wider than the layout is not pushed down from an empty row. The next one goes to
        // 10 + 4 = 14 and ends at 34.
        QTest::newRow("too wide stays first, the next wraps")
            << Sizes{{300, 10}, cell} << 200 << Points{{0, 0}, {0, 14}} << 34;
        // A wrap also needs the current row to have some height. The second item ends at 256, well
        // past 200, but the row is 0 high so far, so it stays.
        QTest::newRow("zero height row never wraps")
            << Sizes{{150, 0}, {100, 20}} << 200 << Points{{0, 0}, {156, 0}} << 20;
        // The tallest item sets the row's height, so the next row starts at 40 + 4 = 44, and 44 +
        // 5 gives 49.
        QTest::newRow("rows align at their top")
            << Sizes{{60, 10}, {60, 40}, {100, 5}} << 140 << Points{{0, 0}, {66, 0}, {0, 44}} << 49;
    }

    void items_wrap_when_they_pass_the_width()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, width);
        QFETCH(Points, places);
        QFETCH(int, height);
        FlowLayout flow;
        for (const QSize& size : sizes) flow.addItem(item_of(size));
        QCOMPARE(flow.heightForWidth(width), height);
        // Measuring moves nothing.
        for (int i = 0; i < flow.count(); ++i) QCOMPARE(flow.itemAt(i)->geometry().topLeft(), QPoint(0, 0));
        flow.setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < flow.count(); ++i) {
            // Each item keeps its own size: nothing is stretched to fill a row or cut to the
            // width, even the 300 wide one.
            QCOMPARE(flow.itemAt(i)->geometry(), QRect(places.at(i), sizes.at(i)));
        }
    }

    void margins_frame_the_flow_and_the_size_hint()
    {
        FlowLayout flow(nullptr, 5, 2);
        flow.addItem(item_of({30, 8}));
        flow.addItem(item_of({10, 25}));
        // The widest and the tallest minimum, from two items, plus the margins.
        QCOMPARE(flow.minimumSize(), QSize(40, 35));
        QCOMPARE(flow.sizeHint(), QSize(40, 35));
        // Width 50 leaves 40 inside: 30 + 2 + 10 would end at 42, so the second wraps.
        QCOMPARE(flow.heightForWidth(50), 5 + 8 + 2 + 25 + 5);
        // The rectangle starts away from the origin, so places must count from it: 10 + 5 and 20 +
        // 5 give (15, 25), and the second row starts at 25 + 8 + 2 = 35.
        flow.setGeometry(QRect(10, 20, 50, 45));
        QCOMPARE(flow.itemAt(0)->geometry(), QRect(15, 25, 30, 8));
        QCOMPARE(flow.itemAt(1)->geometry(), QRect(15, 35, 10, 25));
    }

    void items_are_taken_out_in_place()
    {
        FlowLayout flow;
        QLayoutItem* a = item_of({10, 10});
        QLayoutItem* b = item_of({20, 10});
        QLayoutItem* c = item_of({30, 10});
        flow.addItem(a);
        flow.addItem(b);
        flow.addItem(c);
        // Qt walks a layout by index until it gets null, so an index out of range must give null;
        // taking at one must leave the count alone.
        QCOMPARE(flow.itemAt(-1), nullptr);
        QCOMPARE(flow.itemAt(3), nullptr);
        QCOMPARE(flow.takeAt(-1), nullptr);
        QCOMPARE(flow.takeAt(3), nullptr);
        QCOMPARE(flow.count(), 3);
        // takeAt hands the item back to the caller, hence the unique_ptr; the layout no longer
        // deletes it, and the later items move up one index.
        std::unique_ptr<QLayoutItem> taken(flow.takeAt(0));
        QCOMPARE(taken.get(), a);
        QCOMPARE(flow.itemAt(0), b);
        QCOMPARE(flow.itemAt(1), c);
        QCOMPARE(flow.count(), 2);
    }

    void widgets_flow_in_a_real_window()
    {
        QWidget window;
        // Given a parent, the layout installs itself on the window, which then owns it and,
        // through addWidget, the labels.
        auto* flow = new FlowLayout(&window);
        QList<QLabel*> labels;
        for (const char* text : {"Header", "Patient", "Results", "Footer"}) {
            auto* label = new QLabel(QString::fromLatin1(text));
            // A fixed size keeps the expected places independent of the platform's font.
            label->setFixedSize(70, 24);
            flow->addWidget(label);
            labels << label;
        }
        window.resize(160, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Starts at the window's corner because the default margin is 0, not the style's. Two
        // labels end at 146; a third would end at 222, past 160, so it wraps to 24 + 4 = 28.
        QCOMPARE(labels.at(0)->geometry(), QRect(0, 0, 70, 24));
        QCOMPARE(labels.at(1)->geometry(), QRect(76, 0, 70, 24));
        QCOMPARE(labels.at(2)->geometry(), QRect(0, 28, 70, 24));
        QCOMPARE(flow->heightForWidth(160), 52);
    }
};

QTEST_MAIN(TemplateFlowLayoutTest)
#include "test_template_flow_layout.moc"
