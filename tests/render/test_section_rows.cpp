#include "render/page/section_rows.h"

#include <QtTest>

namespace {

// Equal as the painters read them: the same keys, and per key the same type, nullness and value.
bool same_rows(const Records& actual, const Records& expected)
{
    if (actual.size() != expected.size()) return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (actual.at(i).keys() != expected.at(i).keys()) return false;
        for (auto entry = expected.at(i).cbegin(); entry != expected.at(i).cend(); ++entry) {
            const QVariant got = actual.at(i).value(entry.key());
            if (got.metaType() != entry->metaType() || got.isNull() != entry->isNull() || got != *entry) return false;
        }
    }
    return true;
}

Records table(int count)
{
    Records rows;
    for (int i = 0; i < count; ++i) {
        rows.append({{QStringLiteral("parameter_name"), QStringLiteral("Parameter %1").arg(i)},
                     {QStringLiteral("result_value"), QString::number(8 + i % 3)},
                     {QStringLiteral("unit"), QStringLiteral("mg/dL")},
                     {QStringLiteral("is_abnormal"), i % 2}});
    }
    return rows;
}

}  // namespace

class SectionRowsTest : public QObject {
    Q_OBJECT

private slots:
    void rows_come_back_as_packed_data()
    {
        QTest::addColumn<Records>("rows");
        QTest::newRow("none") << Records();
        QTest::newRow("a table") << table(40);
        // Values that compare equal across types or nullness must not stand in for each other.
        QTest::newRow("look-alike values") << Records{
            {{QStringLiteral("a"), 1}, {QStringLiteral("b"), QString()}, {QStringLiteral("c"), true}},
            {{QStringLiteral("a"), 1.0}, {QStringLiteral("b"), QStringLiteral("")}, {QStringLiteral("c"), 1}},
            {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QVariant()}},
            {{QStringLiteral("a"), qlonglong(1)}, {QStringLiteral("c"), QVariant(QMetaType::fromType<int>())}}};
        QTest::newRow("keys only some rows have")
            << Records{{{QStringLiteral("z"), QStringLiteral("last key")}},
                       {},
                       {{QStringLiteral("a"), QVariantList{0.25, 0.75}}, {QStringLiteral("m"), QByteArray("\0x", 2)}},
                       {{QStringLiteral("m"), QStringLiteral("عربي 🧪")},
                        {QStringLiteral("z"), QStringLiteral("last key")}}};
    }

    void rows_come_back_as_packed()
    {
        QFETCH(Records, rows);
        const SectionRows packed(rows);
        QCOMPARE(packed.size(), rows.size());
        QCOMPARE(packed.isEmpty(), rows.isEmpty());
        QVERIFY(same_rows(packed.records(), rows));
        Records iterated;
        for (const Record& row : packed) iterated.append(row);
        QVERIFY(same_rows(iterated, rows));
        for (qsizetype i = 0; i < rows.size(); ++i) QVERIFY(same_rows({packed.at(i)}, {rows.at(i)}));
        const SectionRows unpacked = packed.unpacked();
        QCOMPARE(unpacked.size(), rows.size());
        QVERIFY(same_rows(unpacked.records(), rows));
    }

    void a_part_reads_its_own_rows_data()
    {
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qsizetype>("length");
        QTest::newRow("the start") << qsizetype(0) << qsizetype(5);
        QTest::newRow("the middle") << qsizetype(7) << qsizetype(12);
        QTest::newRow("to the end") << qsizetype(31) << qsizetype(-1);
        QTest::newRow("past the end") << qsizetype(35) << qsizetype(20);
        QTest::newRow("nothing") << qsizetype(40) << qsizetype(3);
    }

    void a_part_reads_its_own_rows()
    {
        QFETCH(qsizetype, position);
        QFETCH(qsizetype, length);
        const Records rows = table(40);
        const SectionRows part = SectionRows(rows).mid(position, length);
        QVERIFY(same_rows(part.records(), rows.mid(position, length)));
        QVERIFY(same_rows(part.unpacked().records(), rows.mid(position, length)));
        QVERIFY(same_rows(SectionRows(rows).unpacked().mid(position, length).records(), rows.mid(position, length)));
        // A part of a part counts from its own first row.
        if (part.size() > 2) QVERIFY(same_rows(part.mid(1, 1).records(), {rows.at(position + 1)}));
    }

    void rows_join_with_more_rows()
    {
        const Records rows = table(3);
        const SectionRows packed{rows.at(0), rows.at(1)};
        QVERIFY(same_rows(packed + Records{rows.at(2)}, rows));
        QCOMPARE(packed.first().value(QStringLiteral("parameter_name")).toString(), QStringLiteral("Parameter 0"));
        QCOMPARE(packed.last().value(QStringLiteral("parameter_name")).toString(), QStringLiteral("Parameter 1"));
    }
};

QTEST_APPLESS_MAIN(SectionRowsTest)
#include "test_section_rows.moc"
