/*
 * Checks how an AI answer becomes HTML for the note and how invisible spacing is taken out of its
 * pieces; both are plain string functions, so no application object is needed.
 */
#include "services/ai/ai_note_format.h"

#include <QtTest>

class AiNoteFormatTest : public QObject {
    Q_OBJECT

private slots:
    void answers_become_note_html_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("html");
        // Blanks and line breaks at the start go, while the line break at the end stays as a br
        // element.
        QTest::newRow("markers") << "  \n**Severe** *microcytic* __anaemia__\n"
                                 << "<b>Severe</b> <i>microcytic</i> <u>anaemia</u><br>";
        QTest::newRow("markup shown as text") << "Hb <7 & \"low\" 'x' <script>"
                                              << "Hb &lt;7 &amp; &quot;low&quot; &#x27;x&#x27; &lt;script&gt;";
        QTest::newRow("bold across a line end") << "**a\nb**"
                                                << "<b>a<br>b</b>";
        // A greedy match would run from the first marker to the last and make one long bold
        // stretch.
        QTest::newRow("shortest matches") << "**a** and **b**"
                                          << "<b>a</b> and <b>b</b>";
        QTest::newRow("unclosed marker stays") << "5 * 3"
                                               << "5 * 3";
        QTest::newRow("trailing blanks kept") << "end  "
                                              << "end  ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void answers_become_note_html()
    {
        QFETCH(QString, answer);
        QFETCH(QString, html);
        QCOMPARE(format_ai_note(answer), html);
    }

    void pieces_lose_invisible_spacing()
    {
        // Both no-break spaces become ordinary blanks; the zero-width space vanishes, so c and d
        // join.
        QCOMPARE(clean_ai_piece(QString::fromUtf8("a\u00A0b\u202Fc\u200Bd")), QStringLiteral("a b cd"));
    }
};

QTEST_APPLESS_MAIN(AiNoteFormatTest)
#include "test_ai_note_format.moc"
