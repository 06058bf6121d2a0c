/*
 * Checks that an AI note can be put into, renewed in and taken out of rich text without touching
 * what the user typed around it. The regeneration test inserts a note, adds user text behind it,
 * replaces the note and removes it again. It passes the HTML through a QTextDocument after each
 * insertion, since the editor writes its own HTML and the note must still be found in it.
 */
#include "services/ai/ai_note_block.h"

#include <QTextDocument>
#include <QtTest>

namespace {

// The HTML as the notes editor gives it back after the user has worked in it.
QString through_editor(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

QString plain(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString note(const QString& body)
{
    return ai_note_paragraph(QStringLiteral("<span style='font-weight:600;'>AI Summary</span><br><span>") + body
                             + QStringLiteral("</span>"));
}

}  // namespace

class AiNoteBlockTest : public QObject {
    Q_OBJECT

private slots:
    void regenerating_replaces_only_the_note_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("nothing around") << ""
                                        << "";
        // The note's heading also stands in the user's text, so finding the note by its wording
        // would take this paragraph too.
        QTest::newRow("user text naming the summary") << "<p>My own AI Summary: check iron.</p>"
                                                      << "";
        QTest::newRow("text on both sides") << "<p>--- AI Summary ---</p><p>ai summary in lower case</p>"
                                            << "<p>Typed after the note: AI Summary &lt;b&gt;</p>";
        QTest::newRow("user text only after") << ""
                                              << "<p>Repeat CBC in two weeks.</p>";
    }
    void regenerating_replaces_only_the_note()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString first = through_editor(replace_ai_note(through_editor(before), note("Old **iron** story")));
        // toHtml() ends the document with a closing body tag, so text put before that tag lands
        // behind the note. The copy is needed because replace() changes the string it is called
        // on.
        const QString edited = through_editor(QString(first).replace(QStringLiteral("</body>"), after + "</body>"));
        const QString regenerated = through_editor(replace_ai_note(edited, note("New impression")));

        const QString text = plain(regenerated);
        QVERIFY2(!text.contains(QStringLiteral("Old")), qPrintable(text));
        QCOMPARE(text.count(QStringLiteral("New impression")), 1);
        QVERIFY(text.startsWith(plain(before)));
        QVERIFY(text.endsWith(plain(after)));
        QVERIFY(regenerated.contains(kAiNoteAnchor));

        const QString removed = plain(remove_ai_note(regenerated));
        QCOMPARE(removed.trimmed(), plain(before + after).trimmed());  // an empty editor keeps its empty first line
    }

    void a_document_without_a_note_gets_it_at_the_end()
    {
        const QString html = through_editor(QStringLiteral("<p>Notes</p>"));
        QCOMPARE(plain(replace_ai_note(html, note("Body"))), QStringLiteral("Notes\nAI Summary\nBody"));
        // Without a note the HTML must come back unchanged, character for character.
        QCOMPARE(remove_ai_note(html), html);
        QCOMPARE(replace_ai_note(QString(), note("Body")), note("Body"));
    }
};

QTEST_MAIN(AiNoteBlockTest)
#include "test_ai_note_block.moc"
