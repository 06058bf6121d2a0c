/*
 * Checks two text helpers: one puts a title before a stored doctor's name unless it already has
 * one, the other takes the direction marks out again so that a search can match. An added title
 * leaves the name wrapped in U+2068 and U+2069, which keep right-to-left text from moving it. Both
 * tests compare plain strings, so the runner without an application object is enough.
 */
#include "core/doctor_title.h"

#include "core/isolated_text.h"

#include <QtTest>

class TestDoctorTitle : public QObject {
    Q_OBJECT

private slots:
    void titles_a_name_once_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Farah Khan"
                               << "Dr. \u2068Farah Khan\u2069";
        // The name keeps its own direction: the title stays before it, not at its far end.
        QTest::newRow("arabic and emoji") << "أحمد الفارس 🩺"
                                          << "Dr. \u2068أحمد الفارس 🩺\u2069";
        // An existing title is kept as typed, with or without stop or space, and the text gets no
        // marks.
        QTest::newRow("titled") << "Dr. Farah Khan"
                                << "Dr. Farah Khan";
        QTest::newRow("no stop") << "Dr Farah Khan"
                                 << "Dr Farah Khan";
        QTest::newRow("no space") << "Dr.Rao"
                                  << "Dr.Rao";
        QTest::newRow("lower case") << "dr. rao"
                                    << "dr. rao";
        // Outer blanks go before the title is looked for, otherwise this name would be titled
        // twice.
        QTest::newRow("padded") << "  Dr. Rao  "
                                << "Dr. Rao";
        // Dr followed by another letter begins a name, so testing the first two letters alone
        // would leave this one untitled.
        QTest::newRow("name starting dr") << "Drishti Rao"
                                          << "Dr. \u2068Drishti Rao\u2069";
        QTest::newRow("name starting Dre") << "Drew"
                                           << "Dr. \u2068Drew\u2069";
        QTest::newRow("title alone") << "Dr"
                                     << "Dr";
        // With no name there is nothing to wrap: the title and its trailing space remain, without
        // marks.
        QTest::newRow("empty") << ""
                               << "Dr. ";
    }
    void titles_a_name_once()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(titled_doctor_name(stored), shown);
    }

    // A search compares the typed text with the entry as it reads, without the marks.
    void a_search_reads_past_the_isolates_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("read");
        QTest::newRow("titled, with a clinic") << "Dr. \u2068أحمد الفارس 🩺\u2069 (\u2068City Clinic\u2069)"
                                               << "Dr. أحمد الفارس 🩺 (City Clinic)";
        QTest::newRow("every isolate") << "\u2066a\u2069\u2067b\u2069\u2068c\u2069"
                                       << "abc";
        // A right-to-left mark and an override pair are not isolates, so they pass through
        // unchanged.
        QTest::newRow("other controls stay") << "\u200Fx\u202Ey\u202C"
                                             << "\u200Fx\u202Ey\u202C";
        QTest::newRow("empty") << ""
                               << "";
    }
    void a_search_reads_past_the_isolates()
    {
        QFETCH(QString, shown);
        QFETCH(QString, read);
        QCOMPARE(without_isolates(shown), read);
    }
};

QTEST_APPLESS_MAIN(TestDoctorTitle)
#include "test_doctor_title.moc"
