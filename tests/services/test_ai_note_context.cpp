/*
 * Checks the plain text that describes a patient and the results for the AI. Each data row holds a
 * patient, result rows and the exact expected text, so blanks and line breaks count as much as
 * words.
 */
#include "services/ai/ai_note_context.h"

#include <QtTest>

Q_DECLARE_METATYPE(NoteContextPatient)
Q_DECLARE_METATYPE(QList<NoteContextRow>)

class AiNoteContextTest : public QObject {
    Q_OBJECT

private slots:
    void context_lists_results_by_test_data()
    {
        QTest::addColumn<NoteContextPatient>("patient");
        QTest::addColumn<QList<NoteContextRow>>("rows");
        QTest::addColumn<QString>("expected");
        // CBC returns after two other tests, yet its values end up in one block at its first
        // place. The row without a test name goes under General, and the CBC row with an empty
        // second field is dropped.
        const QList<NoteContextRow> rows{
            {"CBC", "Haemoglobin", "7.1", "g/dL", "12-16"},
            {"", "Remark", "see slide", "", ""},
            {"LFT", "ALT", "88", "U/L", ""},
            {"CBC", "", "ignored", "", ""},
            {"CBC", "MCV", "62", "", "80-100"},
        };
        QTest::newRow("age and gender, tests in first order")
            << NoteContextPatient{"42", "Female"} << rows
            << "Age: 42 years, Gender: Female\n\nTest: CBC\n  - Haemoglobin: 7.1 g/dL  (Reference: 12-16)\n"
               "  - MCV: 62  (Reference: 80-100)\n\nTest: General\n  - Remark: see slide\n\nTest: LFT\n  - ALT: 88 U/L";
        QTest::newRow("gender without age")
            << NoteContextPatient{"", "Male"} << QList<NoteContextRow>{} << "Age:  years, Gender: Male";
        QTest::newRow("nothing known") << NoteContextPatient{} << QList<NoteContextRow>{} << "";
        // An empty value keeps its line, which leaves two blanks before the unit.
        QTest::newRow("empty value") << NoteContextPatient{} << QList<NoteContextRow>{{"Widal", "TO", "", "titre", ""}}
                                     << "\nTest: Widal\n  - TO:  titre";
    }
    void context_lists_results_by_test()
    {
        QFETCH(NoteContextPatient, patient);
        QFETCH(QList<NoteContextRow>, rows);
        QFETCH(QString, expected);
        QCOMPARE(build_note_context(patient, rows), expected);
    }
};

QTEST_APPLESS_MAIN(AiNoteContextTest)
#include "test_ai_note_context.moc"
