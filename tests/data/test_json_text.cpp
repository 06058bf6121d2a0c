/*
 * Sends JSON text through json_loads() and json_dumps() and compares the result character by
 * character, so key order, spacing, number form and escapes are all pinned. Malformed text has to
 * surface as a DataError.
 */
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
        // Keys stay in the order b, a, c instead of being sorted, and 2.0 keeps its fraction. An
        // indent of -1 keeps everything on one line.
        QTest::newRow("order and separators") << "{\"b\": 1, \"a\": [1, 2.0, \"x\"], \"c\": {}}" << true << -1
                                              << "{\"b\": 1, \"a\": [1, 2.0, \"x\"], \"c\": {}}";
        QTest::newRow("empty containers") << "{\"a\": [], \"b\": {}}" << true << -1 << "{\"a\": [], \"b\": {}}";
        QTest::newRow("literals") << "[true, false, null, -3]" << true << -1 << "[true, false, null, -3]";
        // The emoji lies above U+FFFF, so it becomes two escapes, the UTF-16 surrogates d83d and
        // de00, while the micro sign needs only 00b5.
        QTest::newRow("ascii escapes") << QStringLiteral("{\"t\": \"µg/dL ≥ 5 😀\"}") << true << -1
                                       << "{\"t\": \"\\u00b5g/dL \\u2265 5 \\ud83d\\ude00\"}";
        QTest::newRow("utf-8 kept") << QStringLiteral("{\"t\": \"µg/dL ≥ 5\"}") << false << -1
                                    << QStringLiteral("{\"t\": \"µg/dL ≥ 5\"}");
        QTest::newRow("control characters")
            << "[\"a\\\"b\\\\c\\n\\t\\u0001\\u007f\"]" << true << -1 << "[\"a\\\"b\\\\c\\n\\t\\u0001\\u007f\"]";
        // U+007F is within ASCII, yet it is escaped only when ensure_ascii is set; otherwise the
        // raw byte is written.
        QTest::newRow("delete kept without ascii") << "[\"\\u007f\"]" << false << -1 << QStringLiteral("[\"\x7f\"]");
        QTest::newRow("indent 4") << "{\"a\": [1, {\"b\": null}], \"c\": \"d\"}" << true << 4
                                  << "{\n    \"a\": [\n        1,\n        {\n            \"b\": null\n        }\n    "
                                     "],\n    \"c\": \"d\"\n}";
    }

    void dumps()
    {
        QFETCH(QString, document);
        QFETCH(bool, ensure_ascii);
        QFETCH(int, indent);
        QFETCH(QString, expected);
        QCOMPARE(json_dumps(json_loads(document), ensure_ascii, indent), expected);
    }

    void malformed_text_is_a_data_error()
    {
        QVERIFY_THROWS_EXCEPTION(DataError, json_loads(QStringLiteral("{\"a\": ")));
    }
};

QTEST_GUILESS_MAIN(JsonTextTest)
#include "test_json_text.moc"
