/*
 * Compares wrap_cell_text with a reference built directly on QTextLayout, so that a cell shows the
 * same line breaks as Qt's own layout. Each sample text is wrapped at many widths around its
 * natural width, where fitting turns into breaking, and the lists of lines must be equal. A
 * separate test checks that widest_line measures with the font it is passed.
 */
#include "render/results/cell_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QtTest>

namespace {

// The lines a text layout breaks the text into, paragraph by paragraph: what a cell must show.
QStringList laid_out_lines(const QString& text, const QFont& font, double width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width is held at 1 or more because the test goes below zero: for the empty text
            // the natural width is 0 and the first width tried is -4.
            line.setLineWidth(std::max(1.0, width));
            // Trimming drops the blanks at a break and at the paragraph's ends, so "  mg/dL  " on
            // one line is expected as "mg/dL".
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        // A paragraph for which the layout makes no line still takes up one empty line.
        if (lines.size() == before) lines.append(QString());
    }
    return lines;
}

}  // namespace

class CellTextTest : public QObject {
    Q_OBJECT

private slots:
    // Around the width a text needs, where a shortcut for texts that fit would go wrong first.
    void cells_break_as_a_text_layout_does_at_every_width_near_the_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::newRow("a name") << QStringLiteral("Haemoglobin") << false;
        QTest::newRow("a bold result") << QStringLiteral("13.5") << true;
        QTest::newRow("a range with spaces") << QStringLiteral("10 - 15") << false;
        QTest::newRow("ends in an overhanging glyph") << QStringLiteral("Sugar f") << false;
        QTest::newRow("leading and trailing spaces") << QStringLiteral("  mg/dL  ") << false;
        QTest::newRow("two paragraphs") << QStringLiteral("Total Leucocyte\nCount") << false;
        // U+2028 is not '\n', so the split leaves this text as one paragraph and the break has to
        // come from the layout itself.
        QTest::newRow("a line separator") << QStringLiteral("Total") + QChar(QChar::LineSeparator) + "Count" << false;
        QTest::newRow("a tab") << QStringLiteral("Na\tK") << false;
        QTest::newRow("non-Latin") << QStringLiteral("Глюкоза 血糖") << false;
        QTest::newRow("one long word") << QStringLiteral("Pneumonoultramicroscopic") << true;
        QTest::newRow("empty") << QString() << false;
    }

    void cells_break_as_a_text_layout_does_at_every_width_near_the_text()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8);
        font.setBold(bold);
        double natural = 0;
        for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
            natural = std::max(natural, QFontMetricsF(font).horizontalAdvance(paragraph));
        }
        // Goes from 4 below to 4 above the widest paragraph in steps of an eighth, fine enough to
        // catch a fit decided by a fraction of a unit.
        for (double width = natural - 4; width <= natural + 4; width += 0.125) {
            const CellText cell = wrap_cell_text(text, font, width);
            QVERIFY2(cell.lines == laid_out_lines(text, font, width),
                     qPrintable(QStringLiteral("at %1: %2").arg(width).arg(cell.lines.join(QLatin1Char('|')))));
            QCOMPARE(cell.line_height, QFontMetricsF(font).height());
        }
    }

    void the_widest_line_is_measured_in_the_font_given()
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8);
        QFont bold = font;
        bold.setBold(true);
        const CellText cell = wrap_cell_text(QStringLiteral("Haemoglobin\nHb"), font, 1000);
        // At width 1000 the text breaks only at its '\n', so "Haemoglobin" is the widest line. The
        // cell was wrapped in the regular font, so the bold check fails if widest_line reuses
        // widths from the wrapping.
        QCOMPARE(widest_line(cell, font), QFontMetricsF(font).horizontalAdvance(QStringLiteral("Haemoglobin")));
        QCOMPARE(widest_line(cell, bold), QFontMetricsF(bold).horizontalAdvance(QStringLiteral("Haemoglobin")));
    }
};

// Font metrics and text layouts need a GUI application object, which this macro creates.
QTEST_MAIN(CellTextTest)
#include "test_cell_text.moc"
