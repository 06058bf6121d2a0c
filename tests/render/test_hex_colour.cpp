/*
 * Runs is_hex_colour over a table of texts and compares its answer with the expected one. The rows
 * accept a hash with three, six or eight hexadecimal digits in either case, and refuse the other
 * lengths listed and anything before or after.
 */
#include "unwired/render/hex_colour.h"

#include <QtTest>

class HexColourTest : public QObject {
    Q_OBJECT

private slots:
    void only_hex_colour_texts_pass_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passes");
        QTest::newRow("three digits") << "#0aF" << true;
        QTest::newRow("six digits, upper case") << "#0D9488" << true;
        QTest::newRow("six digits, lower case") << "#0d9488" << true;
        QTest::newRow("eight digits") << "#00000033" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("hash alone") << "#" << false;
        QTest::newRow("no hash") << "0D9488" << false;
        QTest::newRow("four digits") << "#0D94" << false;
        QTest::newRow("five digits") << "#0D948" << false;
        QTest::newRow("seven digits") << "#0D94881" << false;
        QTest::newRow("nine digits") << "#0D9488112" << false;
        QTest::newRow("not hexadecimal") << "#0G9488" << false;
        QTest::newRow("colour name") << "red" << false;
        QTest::newRow("rgb()") << "rgb(1,2,3)" << false;
        QTest::newRow("declaration smuggled after") << "#fff;background:url(x)" << false;
        // A pattern ending in $ would let this through, since $ also matches before a final
        // newline.
        QTest::newRow("trailing newline") << "#fff\n" << false;
        QTest::newRow("leading blank") << " #fff" << false;
        QTest::newRow("markup") << "#fff\"><script>" << false;
        // Unicode and QChar::isDigit count these as digits, so the check has to be for ASCII
        // characters.
        QTest::newRow("full-width digits") << "#\uFF10\uFF10\uFF10" << false;
    }

    void only_hex_colour_texts_pass()
    {
        QFETCH(QString, text);
        QFETCH(bool, passes);
        QCOMPARE(is_hex_colour(text), passes);
    }
};

QTEST_MAIN(HexColourTest)
#include "test_hex_colour.moc"
