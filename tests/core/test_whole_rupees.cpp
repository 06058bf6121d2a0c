/*
 * Checks that whole_rupees rounds an amount to whole rupees and writes it with the rupee sign and
 * commas between groups of three digits.
 */
#include "core/whole_rupees.h"

#include <QtTest>

class WholeRupeesTest : public QObject {
    Q_OBJECT

private slots:
    void rounded_and_grouped_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0");
        QTest::newRow("below a thousand") << 999.4 << QStringLiteral("₹999");
        QTest::newRow("rounds up into a new group") << 999.5 << QStringLiteral("₹1,000");
        QTest::newRow("down") << 12345.4 << QStringLiteral("₹12,345");
        // Halves are exact in a double, so these are true ties: 12344.5 goes down to 12344 and
        // 12345.5 up to 12346, the even neighbours.
        QTest::newRow("tie to even, down") << 12344.5 << QStringLiteral("₹12,344");
        QTest::newRow("tie to even, up") << 12345.5 << QStringLiteral("₹12,346");
        QTest::newRow("exactly a thousand") << 1000.0 << QStringLiteral("₹1,000");
        QTest::newRow("six digits") << 123456.0 << QStringLiteral("₹123,456");
        QTest::newRow("seven digits") << 1234567.0 << QStringLiteral("₹1,234,567");
        QTest::newRow("beyond 32 bits") << 98765432109.0 << QStringLiteral("₹98,765,432,109");
        // The minus follows the rupee sign and takes no part in the grouping.
        QTest::newRow("negative") << -1234567.5 << QStringLiteral("₹-1,234,568");
        // This rounds to negative zero, whose sign must not be shown.
        QTest::newRow("negative below one half") << -0.4 << QStringLiteral("₹0");
    }
    void rounded_and_grouped()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(whole_rupees(amount), expected);
    }
};

QTEST_APPLESS_MAIN(WholeRupeesTest)
#include "test_whole_rupees.moc"
