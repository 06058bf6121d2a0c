/*
 * Checks the text form of doubles: the shortest digits that read back as the same value, .0 on
 * whole numbers, an exponent for very small and very large ones, and words for NaN and the
 * infinities.
 */
#include "core/number_text.h"

#include <QtTest>

#include <limits>

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void float_repr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 5.0 << "5.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        // -0.0 equals 0.0 in a comparison, so the sign has to come from the sign bit.
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("small exponent") << 0.00001 << "1e-05";
        QTest::newRow("large fixed") << 1e15 << "1000000000000000.0";
        // Fixed notation ends below 1e16, and exponents get at least two digits, as in 1e-05.
        QTest::newRow("large exponent") << 1e16 << "1e+16";
        QTest::newRow("mantissa with exponent") << 1.5e-7 << "1.5e-07";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("big exponent") << 1.7976931348623157e308 << "1.7976931348623157e+308";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }

    void float_repr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The leading :: reaches the global function; the plain name would find this slot.
        QCOMPARE(::float_repr(value), expected);
    }
};

QTEST_GUILESS_MAIN(NumberTextTest)
#include "test_number_text.moc"
