/*
 * Checks initials, capitalised words and shortened text on names with emoji, combining marks and
 * letters beyond 16 bits. Lengths count UTF-16 units, so an emoji takes two or more, and a cut
 * that would fall inside a character moves back to its start.
 */
#include "core/whole_characters.h"
#include "core/word_case.h"

#include <QtTest>

// Initials and shortened user text keep what a reader sees as one character whole: a surrogate
// pair, a letter with its combining marks, a flag or a family emoji.
class TestWholeCharacters : public QObject {
    Q_OBJECT

private slots:
    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("latin") << "super admin"
                               << "SA";
        // Three words give two initials; the third word is left out.
        QTest::newRow("arabic and an emoji") << QString::fromUtf8("نور 😀 علي") << QString::fromUtf8("ن😀");
        QTest::newRow("emoji first") << QString::fromUtf8("😀 Rao") << QString::fromUtf8("😀R");
        QTest::newRow("a letter and its mark")
            << QString::fromUtf8("e\u0301lodie roy") << QString::fromUtf8("E\u0301R");
        // A flag is two code points in four units, and both must be kept.
        QTest::newRow("a flag") << QString::fromUtf8("🇮🇳 lab") << QString::fromUtf8("🇮🇳L");
        QTest::newRow("blank") << "  "
                               << "";
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(initials_of(name), initials);
    }

    void capitalised_words_keep_pairs()
    {
        // The small letter 𐐨 is a surrogate pair, so its capital is found only by code point. A
        // word that begins with an emoji stays as it is.
        QCOMPARE(capitalise_words(QString::fromUtf8("😀abc 𐐨x")), QString::fromUtf8("😀abc 𐐀x"));
    }

    void cuts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("units");
        QTest::addColumn<QString>("cut");
        QTest::newRow("short text whole") << "Rao" << 5 << "Rao";
        QTest::newRow("plain cut") << "Ramanathan" << 4 << "Rama";
        QTest::newRow("inside a surrogate pair") << QString::fromUtf8("ab😀c") << 3 << "ab";
        QTest::newRow("after the pair") << QString::fromUtf8("ab😀c") << 4 << QString::fromUtf8("ab😀");
        // Two units would part the e from its accent, so both go.
        QTest::newRow("before a combining mark") << QString::fromUtf8("Re\u0301my") << 2 << "R";
        // Unit five falls inside the second person, but the joiners make the family one character,
        // which leaves A.
        QTest::newRow("inside a family emoji") << QString::fromUtf8("A👨\u200D👩\u200D👧") << 5 << "A";
        QTest::newRow("nothing") << "abc" << 0 << "";
    }
    void cuts()
    {
        QFETCH(QString, text);
        QFETCH(int, units);
        QFETCH(QString, cut);
        QCOMPARE(cut_at_whole_characters(text, units), cut);
    }
};

QTEST_APPLESS_MAIN(TestWholeCharacters)
#include "test_whole_characters.moc"
