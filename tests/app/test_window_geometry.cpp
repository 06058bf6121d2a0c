/*
 * Feeds screen sizes to main_window_geometry() and compares position and size with worked-out
 * rectangles.
 */
#include "app/window_geometry.h"

#include <QtTest>

class WindowGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void the_window_fills_most_of_the_screen_within_its_limits_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("window");
        QTest::newRow("1280 x 720, the minimum height") << QSize(1280, 720) << QRect(128, 10, 1024, 700);
        QTest::newRow("1366 x 768") << QSize(1366, 768) << QRect(137, 34, 1092, 700);
        // Neither limit applies: 80% of 1600 is 1280 and 85% of 900 is 765. Centring gives x = 320
        // / 2 = 160 and y = 135 / 2, rounded down to 67.
        QTest::newRow("1600 x 900") << QSize(1600, 900) << QRect(160, 67, 1280, 765);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(192, 81, 1536, 918);
        QTest::newRow("2560 x 1440, the maximum") << QSize(2560, 1440) << QRect(320, 180, 1920, 1080);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160) << QRect(960, 540, 1920, 1080);
        QTest::newRow("smaller than the minimum") << QSize(1024, 600) << QRect(0, -50, 1024, 700);
        // Height 599 - 700 = -101, and half of that is rounded down to -51; plain integer division
        // in C++ would give -50.
        QTest::newRow("odd shortfall rounds toward minus infinity") << QSize(1000, 599) << QRect(-12, -51, 1024, 700);
    }
    void the_window_fills_most_of_the_screen_within_its_limits()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, window);
        QCOMPARE(main_window_geometry(screen), window);
    }
};

QTEST_APPLESS_MAIN(WindowGeometryTest)
#include "test_window_geometry.moc"
