#include "ui/flow_layout/flow_layout.h"

#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

namespace {

using Sizes = QList<QSize>;
using Points = QList<QPoint>;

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
        QTest::addColumn<Points>("places");
        QTest::addColumn<int>("height");
        const QSize box(40, 20);
        QTest::newRow("third wraps at 100") << Sizes{box, box, box} << 100 << Points{{0, 0}, {46, 0}, {0, 26}} << 46;
        QTest::newRow("two share a row at 87") << Sizes{box, box} << 87 << Points{{0, 0}, {46, 0}} << 20;
        QTest::newRow("ending on the border wraps at 86") << Sizes{box, box} << 86 << Points{{0, 0}, {0, 26}} << 46;
        QTest::newRow("a wide item keeps its width") << Sizes{QSize(300, 30)} << 100 << Points{{0, 0}} << 30;
        QTest::newRow("rows are as tall as their tallest")
            << Sizes{QSize(50, 10), QSize(50, 30), QSize(50, 10)} << 120 << Points{{0, 0}, {56, 0}, {0, 36}} << 46;
        QTest::newRow("zero-height items never close a row")
            << Sizes{QSize(80, 0), QSize(80, 0), QSize(80, 0)} << 100 << Points{{0, 0}, {86, 0}, {172, 0}} << 0;
        QTest::newRow("nothing to place") << Sizes{} << 100 << Points{} << 0;
    }

    void items_wrap_at_the_right_edge()
    {
        QFETCH(Sizes, sizes);
        QFETCH(int, width);
        QFETCH(Points, places);
        QFETCH(int, height);
        FlowLayout layout(nullptr, 0, 6, 6);
        for (const QSize& size : sizes) layout.addItem(item_of(size));
        QCOMPARE(layout.heightForWidth(width), height);
        layout.setGeometry(QRect(0, 0, width, height));
        for (int i = 0; i < sizes.size(); ++i) QCOMPARE(layout.itemAt(i)->geometry(), QRect(places.at(i), sizes.at(i)));
    }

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
        std::unique_ptr<QLayoutItem> taken(layout.takeAt(0));
        QVERIFY(taken);
        QCOMPARE(layout.count(), 0);
    }

    void gaps_come_from_the_arguments_else_the_parent()
    {
        FlowLayout orphan;
        QCOMPARE(orphan.horizontalSpacing(), 0);
        QCOMPARE(orphan.verticalSpacing(), 0);

        QWidget host;
        auto* outer = new QVBoxLayout(&host);
        outer->setSpacing(9);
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
        host.resize(100, 60);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(layout->itemAt(2)->widget()->geometry(), QRect(0, 26, 40, 20));
    }
};

QTEST_MAIN(FlowLayoutTest)
#include "test_flow_layout.moc"
