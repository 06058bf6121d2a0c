/*
 * Checks that a filled icon is rendered in physical pixels on an offscreen screen, and that an
 * unknown name gives a null icon.
 */
#include "support/screen_process.h"
#include "ui/theme.h"
#include "ui/widgets/check_id_delegate.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

// Runs on a screen with a device pixel ratio of 1.5 (see main).
class CheckedIconTest : public QObject {
    Q_OBJECT

private slots:
    void is_rendered_at_the_display_ratio()
    {
        QCOMPARE(qApp->devicePixelRatio(), 1.5);
        const QIcon icon = load_filled_icon(QStringLiteral("square-check"), QStringLiteral("#0B5ED7"), 18);
        QVERIFY(!icon.isNull());
        const QPixmap pixmap = icon.pixmap(QSize(18, 18), 1.5);
        // 18 logical pixels at a ratio of 1.5 make 27 physical ones.
        QCOMPARE(pixmap.size(), QSize(27, 27));
        QCOMPARE(pixmap.devicePixelRatio(), 1.5);
        // Filled in the colour asked for, inside a transparent margin.
        const QImage image = pixmap.toImage();
        // Row 13 is the middle of rows 0 to 26, and column 4 lies just inside the left edge of the
        // filled shape.
        const QColor fill = image.pixelColor(4, 13);
        QVERIFY2(std::abs(fill.red() - 0x0B) + std::abs(fill.green() - 0x5E) + std::abs(fill.blue() - 0xD7) <= 6,
                 qPrintable(fill.name()));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void a_missing_file_gives_an_empty_icon()
    {
        QVERIFY(load_filled_icon(QStringLiteral("no-such-icon"), QStringLiteral("#0B5ED7"), 18).isNull());
    }
};

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // Qt reads this variable while QApplication is constructed, so it has to be set first. The
    // directory is declared before the application and therefore outlives it.
    qputenv("QT_QPA_PLATFORM", offscreen_screen_platform(dir.path(), 1600, 900, 1.5).toUtf8());
    QApplication app(argc, argv);
    CheckedIconTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_checked_icon.moc"
