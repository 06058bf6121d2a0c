/*
 * Drives FlowLayout with fixed-size spacers and, in the last test, real widgets, and compares
 * exact positions, sizes and gaps. The wrapping test is table-driven: a row gives item sizes,
 * width, row gap and margin, and the expected places and total height follow from a horizontal gap
 * that is 6 throughout. The other tests cover size hints, index bounds, where the gaps come from,
 * and a layout installed on a widget.
 */
#include "ui/flow_layout/flow_layout.h"

#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

using Sizes = QList<QSize>;
using Points = QList<QPoint>;

// Makes an item whose hint is exactly the given size. By the QLayout contract the layout passed to
// addItem takes ownership, so the tests do not delete what they add.
QSpacerItem* item_of(QSize size)
{
    return new QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace

class FlowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void items_wrap_at_the_right_edge_data()
    {
        QTest::addColumn<Sizes>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("row_gap");
        QTest::addColumn<int>("margin");
        QTest::addColumn<Points>("places");
        QTest::addColumn<int>("height");
        const QSize box(40, 20);
        const QSize cell(60, 20);
        // The second box starts at 40 + 6 = 46 and ends at 86. The third would span 92 to 132,
        // past 100, so it opens a row at y = 20 + 6 = 26, and the height is 26 + 20 = 46.
        QTest::newRow("third wraps at 100")
            << Sizes{box, box, box} << 100 << 6 << 0 << Points{{0, 0}, {46, 0}, {0, 26}} << 46;
        QTest::newRow("two share a row at 87") << Sizes{box, box} << 87 << 6 << 0 << Points{{0, 0}, {46, 0}} << 20;
        // This row and the next pin the boundary: the second box ends at 46 + 40 = 86, which fits
        // in 86 but not in 85.
        QTest::newRow("ending on the border stays at 86")
            << Sizes{box, box} << 86 << 6 << 0 << Points{{0, 0}, {46, 0}} << 20;
        QTest::newRow("one past the border wraps at 85")
            << Sizes{box, box} << 85 << 6 << 0 << Points{{0, 0}, {0, 26}} << 46;
        // The row gap of 4 differs from the item gap of 6, so swapping the two would show: y = 20
        // + 4 = 24, height = 24 + 30 = 54.
        QTest::newRow("three fit, a taller fourth wraps") << Sizes{cell, cell, cell, QSize(60, 30)} << 200 << 4 << 0
                                                          << Points{{0, 0}, {66, 0}, {132, 0}, {0, 24}} << 54;
        QTest::newRow("54 after 140 ends on the edge")
            << Sizes{QSize(140, 20), QSize(54, 20)} << 200 << 4 << 0 << Points{{0, 0}, {146, 0}} << 20;
        QTest::newRow("55 after 140 wraps")
            << Sizes{QSize(140, 20), QSize(55, 20)} << 200 << 4 << 0 << Points{{0, 0}, {0, 24}} << 44;
        // Margins of 6 leave 100 inside 112, so the boxes wrap as in the first row, shifted by 6.
        // The height is 32 + 20 + 6 = 58.
        QTest::newRow("margins frame the rows")
            << Sizes{box, box, box} << 112 << 6 << 6 << Points{{6, 6}, {52, 6}, {6, 32}} << 58;
        QTest::newRow("a wide item keeps its width and the next wraps")
            << Sizes{QSize(300, 30), box} << 100 << 6 << 0 << Points{{0, 0}, {0, 36}} << 56;
        QTest::newRow("rows are as tall as their tallest") << Sizes{QSize(50, 10), QSize(50, 30), QSize(50, 10)} << 120
                                                           << 6 << 0 << Points{{0, 0}, {56, 0}, {0, 36}} << 46;
        // The third item starts at 172, beyond the width of 100, because the row still has no
        // height when the edge is passed.
        QTest::newRow("zero-height items never close a row") << Sizes{QSize(80, 0), QSize(80, 0), QSize(80, 0)} << 100
                                                             << 6 << 0 << Points{{0, 0}, {86, 0}, {172, 0}} << 0;
        QTest::newRow("nothing to place") << Sizes{} << 100 << 6 << 0 << Points{} << 0;
        QTest::newRow("nothing to place inside margins") << Sizes{} << 100 << 6 << 5 << Points{} << 10;
    }

    void items_wrap_at_the_right_edge()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, width);
        QFETCH(int, row_gap);
        QFETCH(int, margin);
        QFETCH(Points, places);
        QFETCH(int, height);
        FlowLayout layout(nullptr, margin, 6, row_gap);
        for (const QSize& size : sizes) layout.addItem(item_of(size));
        // The rectangle is only 1 high, yet items are expected on lower rows: placement depends on
        // the width alone.
        layout.setGeometry(QRect(0, 0, width, 1));
        // The places are copied before heightForWidth runs, so the loop below can compare them
        // with the geometry after measuring.
        const QList<QRect> placed = [&] {
            QList<QRect> rects;
            for (int i = 0; i < layout.count(); ++i) rects << layout.itemAt(i)->geometry();
            return rects;
        }();
        QCOMPARE(layout.heightForWidth(width), height);
        for (int i = 0; i < sizes.size(); ++i) {
            QCOMPARE(placed.at(i), QRect(places.at(i), sizes.at(i)));
            QCOMPARE(layout.itemAt(i)->geometry(), placed.at(i));  // measuring moves nothing
        }
    }

    // The two sides come from different items: 70 + 2 * 3 = 76 wide from the second, 25 + 2 * 3 =
    // 31 high from the first. With no items and no margin, the result is the invalid size (-1,
    // -1).
    void the_size_is_the_largest_item_plus_margins()
    {
        FlowLayout empty(nullptr, 0, 6, 6);
        QCOMPARE(empty.minimumSize(), QSize(-1, -1));
        QCOMPARE(empty.sizeHint(), QSize(-1, -1));
        FlowLayout layout(nullptr, 3, 6, 6);
        layout.addItem(item_of(QSize(40, 25)));
        layout.addItem(item_of(QSize(70, 10)));
        QCOMPARE(layout.minimumSize(), QSize(76, 31));
        QCOMPARE(layout.expandingDirections(), Qt::Orientations());
        QVERIFY(layout.hasHeightForWidth());
    }

    void out_of_range_indexes_change_nothing()
    {
        FlowLayout layout(nullptr, 0, 6, 6);
        layout.addItem(item_of(QSize(10, 10)));
        QVERIFY(!layout.itemAt(-1));
        QVERIFY(!layout.itemAt(1));
        QVERIFY(!layout.takeAt(1));
        QCOMPARE(layout.count(), 1);
        QVERIFY(!layout.takeAt(-1));
        QCOMPARE(layout.count(), 1);
        QLayoutItem* first = layout.itemAt(0);
        layout.addItem(item_of(QSize(20, 10)));
        layout.addItem(item_of(QSize(30, 10)));
        // takeAt hands ownership back to the caller, hence the unique_ptr. The differing widths of
        // 10, 20 and 30 then show that the remaining items moved down one index in order.
        std::unique_ptr<QLayoutItem> taken(layout.takeAt(0));
        QCOMPARE(taken.get(), first);
        QCOMPARE(layout.count(), 2);
        QCOMPARE(layout.itemAt(0)->sizeHint(), QSize(20, 10));
        QCOMPARE(layout.itemAt(1)->sizeHint(), QSize(30, 10));
    }

    void gaps_come_from_the_arguments_else_the_parent()
    {
        FlowLayout orphan;
        QCOMPARE(orphan.horizontalSpacing(), 0);
        QCOMPARE(orphan.verticalSpacing(), 0);

        QWidget host;
        auto* outer = new QVBoxLayout(&host);
        outer->setSpacing(9);
        // A gap of -1 means not given: the row gap then comes from the enclosing layout's spacing
        // of 9, while the explicit 6 stands. The orphan above has neither source and gets 0.
        auto* inner = new FlowLayout(nullptr, 0, 6, -1);
        outer->addLayout(inner);
        QCOMPARE(inner->horizontalSpacing(), 6);
        QCOMPARE(inner->verticalSpacing(), 9);
    }

    void a_widget_parent_gets_the_layout_and_places_its_children()
    {
        QWidget host;
        auto* layout = new FlowLayout(&host, 0, 6, 6);
        QCOMPARE(host.layout(), layout);
        for (int i = 0; i < 3; ++i) {
            auto* pill = new QWidget;
            pill->setFixedSize(40, 20);
            layout->addWidget(pill);
        }
        // At 100 wide two pills share the first row and the third lands at (0, 26). The geometry
        // is read only once the window is exposed, after showing has run the layout.
        host.resize(100, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(layout->itemAt(2)->widget()->geometry(), QRect(0, 26, 40, 20));
    }
};

QTEST_MAIN(FlowLayoutTest)
#include "test_flow_layout.moc"
