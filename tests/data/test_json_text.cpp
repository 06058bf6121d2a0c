#include "core/errors.h"
#include "data/json_text.h"

#include <QtTest>

class JsonTextTest : public QObject {
    Q_OBJECT

private slots:
    void dumps_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("ensure_ascii");
        QTest::addColumn<int>("indent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("order and separators") << "{\"b\": 1, \"a\": [1, 2.0, \"x\"], \"c\": {}}" << true << -1
                                              << "{\"b\": 1, \"a\": [1, 2.0, \"x\"], \"c\": {}}";
        QTest::newRow("empty containers") << "{\"a\": [], \"b\": {}}" << true << -1 << "{\"a\": [], \"b\": {}}";
        QTest::newRow("literals") << "[true, false, null, -3]" << true << -1 << "[true, false, null, -3]";
        QTest::newRow("ascii escapes") << QStringLiteral("{\"t\": \"µg/dL ≥ 5 😀\"}") << true << -1
                                       << "{\"t\": \"\\u00b5g/dL \\u2265 5 \\ud83d\\ude00\"}";
        QTest::newRow("utf-8 kept") << QStringLiteral("{\"t\": \"µg/dL ≥ 5\"}") << false << -1
                                    << QStringLiteral("{\"t\": \"µg/dL ≥ 5\"}");
        QTest::newRow("control characters") << "[\"a\\\"b\\\\c\\n\\t\\u0001\\u007f\"]" << true << -1
                                            << "[\"a\\\"b\\\\c\\n\\t\\u0001\\u007f\"]";
        QTest::newRow("delete kept without ascii") << "[\"\\u007f\"]" << false << -1 << QStringLiteral("[\"\x7f\"]");
        QTest::newRow("indent 4") << "{\"a\": [1, {\"b\": null}], \"c\": \"d\"}" << true << 4
                                  << "{\n    \"a\": [\n        1,\n        {\n            \"b\": null\n        }\n    ],\n    \"c\": \"d\"\n}";
    }

    void dumps()
    {
        QFETCH(QString, document);
        QFETCH(bool, ensure_ascii);
        QFETCH(int, indent);
        QFETCH(QString, expected);
        QCOMPARE(json_dumps(json_loads(document), ensure_ascii, indent), expected);
    }

    void float_repr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << 5.0 << "5.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative zero") << -0.0 << "-0.0";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("small exponent") << 0.00001 << "1e-05";
        QTest::newRow("large fixed") << 1e15 << "1000000000000000.0";
        QTest::newRow("large exponent") << 1e16 << "1e+16";
        QTest::newRow("mantissa with exponent") << 1.5e-7 << "1.5e-07";
        QTest::newRow("negative") << -12.25 << "-12.25";
        QTest::newRow("big exponent") << 1.7976931348623157e308 << "1.7976931348623157e+308";
    }

    void float_repr()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(::float_repr(value), expected);
    }

    void malformed_text_is_a_data_error()
    {
        QVERIFY_THROWS_EXCEPTION(DataError, json_loads(QStringLiteral("{\"a\": ")));
    }
};

QTEST_GUILESS_MAIN(JsonTextTest)
#include "test_json_text.moc"
