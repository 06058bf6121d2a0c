/*
 * Checks rounding that sends an exact tie to the even digit and judges ties by the stored binary
 * value, not by the decimal text in the source.
 */
#include "core/rounding.h"

#include <QtTest>

#include <cmath>

class RoundingTest : public QObject {
    Q_OBJECT

private slots:
    void one_decimal_half_even_on_the_exact_value_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        // 12.25 is exact in binary, so it lies midway between 12.2 and 12.3, and the even 2 wins.
        QTest::newRow("exact tie goes to even, down") << 12.25 << 12.2;
        QTest::newRow("exact tie goes to even, up") << 12.75 << 12.8;
        QTest::newRow("0.05 lies above the tie") << 0.05 << 0.1;
        // The nearest double to 0.15 is slightly smaller, so this is no tie and goes down, while
        // 0.05 is stored slightly larger and goes up.
        QTest::newRow("0.15 lies below the tie") << 0.15 << 0.1;
        QTest::newRow("2.675 stays 2.7") << 2.675 << 2.7;
        QTest::newRow("negative thirds") << -200.0 / 3.0 << -66.7;
        QTest::newRow("positive thirds") << 100.0 / 3.0 << 33.3;
        QTest::newRow("negative tie") << -0.25 << -0.2;
        QTest::newRow("whole number") << 50.0 << 50.0;
        QTest::newRow("large") << 123456789.06 << 123456789.1;
    }
    void one_decimal_half_even_on_the_exact_value()
    {
        QFETCH(double, value);
        QFETCH(double, expected);
        QCOMPARE(round_half_even(value, 1), expected);
    }

    void other_precisions_and_non_finite_values()
    {
        QCOMPARE(round_half_even(2.5, 0), 2.0);
        QCOMPARE(round_half_even(3.5, 0), 4.0);
        QCOMPARE(round_half_even(1.005, 2), 1.0);  // 1.005 is stored just below the tie
        // NaN does not equal itself, so isnan makes the check.
        QVERIFY(std::isnan(round_half_even(std::nan(""), 1)));
        QCOMPARE(round_half_even(INFINITY, 1), INFINITY);
    }
};

QTEST_GUILESS_MAIN(RoundingTest)
#include "test_rounding.moc"
