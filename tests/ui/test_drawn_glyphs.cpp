/*
 * Lays out sample strings in 14-pixel Segoe UI and fails when a shaped glyph has index 0. The
 * _data slot supplies the strings, Qt Test runs the checking slot once per row, and QTEST_MAIN
 * provides the GUI application that fonts and text layout need.
 */
#include <QApplication>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

// Every symbol the program draws must come from an installed font: a glyph index of 0 is the
// empty box a missing glyph shows as.
class DrawnGlyphsTest : public QObject {
    Q_OBJECT

private slots:
    void every_drawn_symbol_has_a_glyph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("column menu arrows") << QStringLiteral("  \u2195 Show All");
        QTest::newRow("breadcrumb separator") << QStringLiteral("Home \u203A Patients");
        QTest::newRow("upload hint") << QStringLiteral("\u21E7 Double-click to upload image");
        QTest::newRow("designer hints") << QStringLiteral(
            "\u21B3 Right-click for settings  \u00B7  Double-click to add notes");
        QTest::newRow("reference bounds") << QStringLiteral("\u2265 4.5 \u2264 11 10\u201320");
        QTest::newRow("empty value") << QStringLiteral("\u2014");
        QTest::newRow("micro units") << QStringLiteral("5 \u00B5L 3 \u03BCmol");
        QTest::newRow("symbols") << QStringLiteral("\u2699 \u2714 \u2715 \u21BB \u25BC \u2601 \u2B24");
        QTest::newRow("emoji") << QStringLiteral("\U0001F4CA \U0001F3A8 \u2705 \U0001F4C4");
        QTest::newRow("page preview title") << QStringLiteral("\U0001F441 Live Preview (A4 Format)");
    }

    void every_drawn_symbol_has_a_glyph()
    {
        QFETCH(QString, text);
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(14);
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Qt falls back to other fonts for characters the requested one lacks, so one string can
        // split into several runs, each with its own raw font. A glyph index has meaning only
        // within the font of its run.
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // With no runs the loops below would check nothing and the row would pass.
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs) {
            for (const quint32 glyph : run.glyphIndexes()) {
                QVERIFY2(
                    glyph != 0,
                    qPrintable(QStringLiteral("a missing glyph in %1 (%2)").arg(text, run.rawFont().familyName())));
            }
        }
    }
};

QTEST_MAIN(DrawnGlyphsTest)
#include "test_drawn_glyphs.moc"
