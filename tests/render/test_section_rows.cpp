/*
 * Checks that SectionRows gives back the rows it was built from, whichever way they are read: as a
 * list, by iteration, by index, unpacked, or through a part cut out with mid. The comparison
 * helpers are stricter than the == of QString and QVariant, so a value swapped for a look-alike
 * counts as a failure. Each slot ending in _data fills the table that the slot of the same name
 * fetches from, and plain QList operations supply the expected rows.
 */
#include "render/page/section_rows.h"

#include <QtTest>

// QTest columns carry their values by meta-type, so the list type is declared ahead of its use in
// addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<ResultRow>)

namespace {

using Rows = QList<ResultRow>;

// A null QString and an empty one are equal under ==, so nullness is compared separately.
bool same_text(const QString& a, const QString& b) { return a == b && a.isNull() == b.isNull(); }

// QVariant's == compares numbers across types, so int 1 equals double 1.0. Comparing the
// meta-types first keeps them apart.
bool same_value(const QVariant& a, const QVariant& b)
{
    return a.metaType() == b.metaType() && a.isNull() == b.isNull() && a == b;
}

// Equal as the painters read them: every field, each text null or not as it was and each value
// of the same type, nullness and value.
bool same_row(const ResultRow& a, const ResultRow& b)
{
    // A field added to ResultRow needs a term here too, otherwise losing it in packing would go
    // unnoticed.
    return same_value(a.id, b.id) && same_text(a.parameter_name, b.parameter_name)
           && same_text(a.parameter_group, b.parameter_group) && same_text(a.result_value, b.result_value)
           && a.is_abnormal == b.is_abnormal && same_text(a.unit, b.unit)
           && same_text(a.reference_range, b.reference_range) && same_text(a.reference_low, b.reference_low)
           && same_text(a.reference_high, b.reference_high) && same_text(a.interpretation_name, b.interpretation_name)
           && same_text(a.interpretation_text, b.interpretation_text) && same_value(a.test_id, b.test_id)
           && same_text(a.test_name, b.test_name) && same_text(a.report_type, b.report_type)
           && same_value(a.report_config, b.report_config) && a.slice == b.slice
           && a.interpretation_slice == b.interpretation_slice && a.interpretation_only == b.interpretation_only
           && a.patient == b.patient && a.column_shares == b.column_shares;
}

bool same_rows(const Rows& actual, const Rows& expected)
{
    // The loop indexes both lists by the same i, so it relies on equal sizes.
    if (actual.size() != expected.size()) return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (!same_row(actual.at(i), expected.at(i))) return false;
    }
    return true;
}

// Most fields repeat from row to row while the id and parameter name differ in each, so the rows
// mix shared and distinct values. A count of 0 gives an empty list.
Rows table(int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i) {
        ResultRow row;
        row.id = qint64(100 + i);
        row.parameter_name = QStringLiteral("Parameter %1").arg(i);
        // Values cycle through 8, 9 and 10: row 4 gives 8 + 4 % 3 = 9.
        row.result_value = QString::number(8 + i % 3);
        row.unit = QStringLiteral("mg/dL");
        row.is_abnormal = i % 2;
        row.test_id = qint64(4);
        row.test_name = QStringLiteral("CBC");
        row.patient = RangePatient{RangePatient::Sex::Female, AgeSpan{41.5, 41.6}};
        row.column_shares = {0.4, 0.2, 0.25, 0.15};
        rows.append(row);
    }
    return rows;
}

}  // namespace

class SectionRowsTest : public QObject {
    Q_OBJECT

private slots:
    void rows_come_back_as_packed_data()
    {
        QTest::addColumn<Rows>("rows");
        QTest::newRow("none") << Rows();
        QTest::newRow("a table") << table(40);
        // Values that compare equal across types or nullness must not stand in for each other.
        Rows alike(4);
        // The int, double and qlonglong ids here are equal under QVariant's ==. Reusing one stored
        // value for all of them would change a type, which same_value detects.
        alike[0].id = 1;
        alike[1].id = 1.0;
        alike[2].id = QStringLiteral("1");
        alike[3].id = qlonglong(1);
        alike[0].result_value = QString();
        alike[1].result_value = QStringLiteral("");
        alike[2].result_value = QStringLiteral("1");
        alike[0].test_name = QStringLiteral("");
        // This variant is null yet still has the type int, so it must stay distinct both from an
        // int 0 and from the untyped variant in the other rows.
        alike[2].report_config = QVariant(QMetaType::fromType<int>());
        alike[3].report_config = QVariantMap{{QStringLiteral("show_method"), false}};
        alike[1].test_id = true;
        alike[2].test_id = 1;
        QTest::newRow("look-alike values") << alike;
        // What pagination sets changes from row to row only here and there.
        Rows laid_out = table(6);
        laid_out[1].slice = TextSlice{12.5, 40};
        laid_out[2].slice = TextSlice{40, std::nullopt};
        laid_out[3].interpretation_slice = TextSlice{0, 30};
        laid_out[3].interpretation_only = true;
        laid_out[4].patient = RangePatient{};
        laid_out[5].column_shares.clear();
        // The emoji lies above U+FFFF and takes two QString code units, so the text covers
        // surrogate pairs as well as Arabic letters.
        laid_out[5].parameter_group = QStringLiteral("\u0639\u0631\u0628\u064a \U0001F9EA");
        laid_out[5].interpretation_text = QStringLiteral("<b>Low</b> iron");
        QTest::newRow("rows laid out for the painters") << laid_out;
    }

    void rows_come_back_as_packed()
    {
        QFETCH(Rows, rows);
        const SectionRows packed(rows);
        QCOMPARE(packed.size(), rows.size());
        QCOMPARE(packed.isEmpty(), rows.isEmpty());
        QVERIFY(same_rows(packed.list(), rows));
        Rows iterated;
        // Rows are copied out as the loop runs, so the comparison afterwards doesn't depend on a
        // reference outliving its step.
        for (const ResultRow& row : packed) iterated.append(row);
        QVERIFY(same_rows(iterated, rows));
        for (qsizetype i = 0; i < rows.size(); ++i) QVERIFY(same_row(packed.at(i), rows.at(i)));
        const SectionRows unpacked = packed.unpacked();
        QCOMPARE(unpacked.size(), rows.size());
        QVERIFY(same_rows(unpacked.list(), rows));
    }

    void a_part_reads_its_own_rows_data()
    {
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("the start") << qsizetype(0) << qsizetype(5);
        QTest::newRow("the middle") << qsizetype(7) << qsizetype(12);
        // A length of -1 means everything from the position on, here rows 31 to 39.
        QTest::newRow("to the end") << qsizetype(31) << qsizetype(-1);
        // Only 5 of the 20 rows asked for exist, so the part is cut short to rows 35 to 39.
        QTest::newRow("past the end") << qsizetype(35) << qsizetype(20);
        QTest::newRow("nothing") << qsizetype(40) << qsizetype(3);
    }

    void a_part_reads_its_own_rows()
    {
        QFETCH(qsizetype, position);
        QFETCH(qsizetype, length);
        const Rows rows = table(40);
        // The SectionRows being cut is a temporary that ends with this statement, so the checks
        // below read a part whose source object is gone.
        const SectionRows part = SectionRows(rows).mid(position, length);
        QVERIFY(same_rows(part.list(), rows.mid(position, length)));
        QVERIFY(same_rows(part.unpacked().list(), rows.mid(position, length)));
        // Unpacking before the cut must give the same rows as unpacking after it.
        QVERIFY(same_rows(SectionRows(rows).unpacked().mid(position, length).list(), rows.mid(position, length)));
        // A part of a part counts from its own first row.
        if (part.size() > 2) QVERIFY(same_rows(part.mid(1, 1).list(), {rows.at(position + 1)}));
    }

    void the_first_and_last_rows_are_at_the_ends()
    {
        const Rows rows = table(3);
        // Only two of the three rows go in, so a correct last row is Parameter 1 and not Parameter
        // 2.
        const SectionRows packed{rows.at(0), rows.at(1)};
        QCOMPARE(packed.first().parameter_name, QStringLiteral("Parameter 0"));
        QCOMPARE(packed.last().parameter_name, QStringLiteral("Parameter 1"));
    }
};

QTEST_APPLESS_MAIN(SectionRowsTest)
#include "test_section_rows.moc"
