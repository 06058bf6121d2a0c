/*
 * Saves a plain picture of a chosen size to a temporary folder, loads it through load_hdpi_icon
 * and compares the sizes of the pixmaps in the icon with the expected list.
 */
#include "ui/hdpi_icon.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class TestHdpiIcon : public QObject {
    Q_OBJECT

private slots:
    void one_pixmap_per_ratio_that_fits_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("base_size");
        QTest::addColumn<QList<int>>("sides");  // device pixels of the pixmaps, in order
        // The sides are the base times 1, 1.25, 1.5, 2, 3 and 4, as long as the picture is large
        // enough.
        QTest::newRow("large") << QSize(256, 256) << 64 << QList<int>{64, 80, 96, 128, 192, 256};
        QTest::newRow("stops before the picture's size") << QSize(100, 100) << 64 << QList<int>{64, 80, 96};
        QTest::newRow("wide picture, limited by its height") << QSize(400, 130) << 64 << QList<int>{64, 80, 96, 128};
        QTest::newRow("smaller than the base") << QSize(40, 40) << 64 << QList<int>{};
        // Fractions are cut off: 30 times 1.25 is 37.5 and gives 37. The next step, 120, would
        // exceed 90.
        QTest::newRow("small base") << QSize(90, 90) << 30 << QList<int>{30, 37, 45, 60, 90};
    }

    void one_pixmap_per_ratio_that_fits()
    {
        QFETCH(QSize, picture);
        QFETCH(int, base_size);
        QFETCH(QList<int>, sides);
        QTemporaryDir dir;
        QImage image(picture, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        const QString path = dir.filePath(QStringLiteral("icon.png"));
        QVERIFY(image.save(path));
        const QIcon icon = load_hdpi_icon(path, base_size);
        QList<int> made;
        // The longer side stands for each pixmap, so a wide picture compares like a square one.
        for (const QSize& size : icon.availableSizes(QIcon::Normal, QIcon::On))
            made << std::max(size.width(), size.height());
        QCOMPARE(made, sides);
    }

    void unreadable_picture_gives_a_plain_icon()
    {
        const QIcon icon = load_hdpi_icon(QStringLiteral("/nowhere/icon.png"));
        QVERIFY(icon.availableSizes(QIcon::Normal, QIcon::On).isEmpty());
    }
};

QTEST_MAIN(TestHdpiIcon)
#include "test_hdpi_icon.moc"
