/*
 * Turns a database record into a DiagnosticTest with diagnostic_test_from_record and compares the
 * four texts that the list cells show for it. Each data row pairs one stored record with its
 * expected category, type, price and count, so stored values and displayed wording are checked
 * together without opening a page.
 */
#include "operations/diagnostic_tests/diagnostic_test.h"
#include "pages/diagnostic_tests/test_cells.h"

#include <QtTest>

class TestDiagnosticTestCells : public QObject {
    Q_OBJECT

private slots:
    void cells_data()
    {
        QTest::addColumn<QVariantMap>("row");
        QTest::addColumn<QStringList>("texts");
        const auto row = [](const QVariant& category, const QVariant& type, double price, const QVariant& count) {
            return QVariantMap{{QStringLiteral("category_name"), category},
                               {QStringLiteral("report_type"), type},
                               {QStringLiteral("price"), price},
                               {QStringLiteral("parameter_count"), count}};
        };
        QTest::newRow("plain") << row("Haematology", "reference_range", 12.5, 1)
                               << QStringList{"Haematology", "Ref. Range", "₹12.50", "1 Parameter"};
        // An invalid QVariant stands for a NULL category and reads as a dash. The minus sign
        // follows the currency symbol, and a count of 0 is put into words.
        QTest::newRow("no category, negative price")
            << row(QVariant(), "pos_neg", -5, 0) << QStringList{"—", "Pos / Neg", "₹-5.00", "No Parameters"};
        QTest::newRow("missing type is a range")
            << row("", QVariant(), 0, 12) << QStringList{"—", "Ref. Range", "₹0.00", "12 Parameters"};
        // Two decimals are rounded, not cut: 1999.999 becomes 2000.00. A NULL count reads like 0.
        QTest::newRow("other stored types spelt out")
            << row("Micro", "culture_sensitivity", 1999.999, QVariant())
            << QStringList{"Micro", "Culture Sensitivity", "₹2000.00", "No Parameters"};
        QTest::newRow("graded") << row("Path", "GRADED", 100, 2)
                                << QStringList{"Path", "Graded", "₹100.00", "2 Parameters"};
    }
    void cells()
    {
        QFETCH(QVariantMap, row);
        QFETCH(QStringList, texts);
        const DiagnosticTest test = diagnostic_test_from_record(row);
        QCOMPARE((QStringList{test_category_text(test), test_report_type_text(test.report_type),
                              test_price_text(test), test_parameter_count_text(test)}),
                 texts);
    }
};

QTEST_MAIN(TestDiagnosticTestCells)
#include "test_diagnostic_test_cells.moc"
