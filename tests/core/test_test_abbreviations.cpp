/*
 * Pins how abbreviate_test_name shortens one lab test name and how abbreviate_test_list does the
 * same to a comma-separated list. Each table slot ending in _data feeds the slot of the same name,
 * which runs once per row, so a new case needs just a new row. The name rows show the possible
 * outcomes: the name unchanged, a fixed short form, the code from a trailing bracket, or initials.
 * The list rows then show where a list is split and how the results are joined again.
 */
#include "core/test_abbreviations.h"

#include <QtTest>

class TestAbbreviations : public QObject {
    Q_OBJECT

private slots:
    void name_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("blanks around a short code") << "  ESR  "
                                                    << "ESR";
        QTest::newRow("five characters keep their case") << "urine"
                                                         << "urine";
        // A name this short comes back before its bracket is read as a trailing code, which would
        // give LFT.
        QTest::newRow("five-character code keeps brackets") << "(LFT)"
                                                            << "(LFT)";
        QTest::newRow("single long word") << "Lipase"
                                          << "Lipase";
        QTest::newRow("known name") << "Complete Blood Count"
                                    << "CBC";
        QTest::newRow("known name any case") << "SERUM CALCIUM"
                                             << "S.Ca";
        QTest::newRow("known name keeps its form") << "Vitamin B12"
                                                   << "Vit B12";
        QTest::newRow("trailing code") << "Complete Blood Count (CBC)"
                                       << "CBC";
        QTest::newRow("trailing code with slash") << "Kidney Function Tests (KFT/RFT)"
                                                  << "KFT/RFT";
        QTest::newRow("trailing word in brackets") << "Insulin (Fasting)"
                                                   << "Fasting";
        // The fixed short forms match on exact spacing, so the second blank misses CBC. Initials
        // take over: Blood is a skip word, and Complete and Count leave CC.
        QTest::newRow("double blank misses the table") << "Complete  Blood Count"
                                                       << "CC";
        // With Serum skipped one word is left, and the whole name is returned rather than the lone
        // initial P.
        QTest::newRow("one significant word") << "Serum Phosphorus"
                                              << "Serum Phosphorus";
        QTest::newRow("hyphenated single word") << "D-Dimer"
                                                << "D-Dimer";
        QTest::newRow("initials") << "Reticulocyte Count"
                                  << "RC";
        QTest::newRow("skip words") << "Peripheral Blood Smear Examination"
                                    << "PS";
        QTest::newRow("sign is no word") << "Blood Group & Rh Typing"
                                         << "GRT";
        QTest::newRow("leading digit") << "24-Hour Urine Protein"
                                       << "2UP";
        // Several words in a bracket are no code, so they count like the others: ESR, Erythrocyte,
        // Sedimentation and Rate give E, E, S and R.
        QTest::newRow("bracket never an initial") << "ESR (Erythrocyte Sedimentation Rate)"
                                                  << "EESR";
        // The hyphen rules out 25-OH as a code. D is dropped as a one-letter word, which leaves V
        // and the digit 2.
        QTest::newRow("code with hyphen is no code") << "Vitamin D (25-OH)"
                                                     << "V2";
        QTest::newRow("one-letter words drop") << "HIV I & II"
                                               << "HI";
        // Skipping would leave no word at all here, so the skip words supply the initials
        // themselves.
        QTest::newRow("only skip words fall back") << "the of and"
                                                   << "TOA";
        // Markup is plain text: the first letter in the first word is the b of the tag, hence B
        // and not I.
        QTest::newRow("markup and quotes") << "<b>Iron</b> 'Panel'; DROP"
                                           << "BPD";
    }
    void name()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(abbreviate_test_name(name), expected);
    }

    void missing_name_stays_missing()
    {
        // A null and an empty QString compare equal, so QCOMPARE could not tell them apart; isNull
        // can.
        QVERIFY(abbreviate_test_name(QString()).isNull());
        QVERIFY(abbreviate_test_list(QString()).isNull());
    }

    void list_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << ", "
                               << "";
        QTest::newRow("two codes") << "Kidney Function Tests (KFT/RFT), Liver Function Tests (LFT)"
                                   << ", "
                                   << "KFT/RFT, LFT";
        // Commas within a bracket do not split. The first entry stays whole and, without Profile,
        // gives T, F, F and T.
        QTest::newRow("comma inside brackets keeps its name") << "Thyroid Profile (FT3, FT4, TSH), Lipid Profile"
                                                              << ", "
                                                              << "TFFT, Lipid";
        // A bracket that never closes runs to the end of the list, so NS1 and IgM still belong to
        // Dengue: D, N, I.
        QTest::newRow("unclosed bracket holds the rest") << "CBC, Dengue Profile (NS1, IgM"
                                                         << ", "
                                                         << "CBC, DNI";
        // A closing bracket with no opening one must not upset the splitting: the comma after it
        // still parts two entries.
        QTest::newRow("stray closing bracket") << "ESR), CBC"
                                               << ", "
                                               << "ESR), CBC";
        QTest::newRow("empty entry stays") << "CBC,,ESR"
                                           << ", "
                                           << "CBC, , ESR";
        QTest::newRow("own separator") << "Lipid Profile, Widal Test"
                                       << " | "
                                       << "Lipid | Widal";
    }
    void list()
    {
        QFETCH(QString, list);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(abbreviate_test_list(list, separator), expected);
    }

    void default_separator_is_comma_blank()
    {
        QCOMPARE(abbreviate_test_list(QStringLiteral("Lipid Profile,Widal Test")), QStringLiteral("Lipid, Widal"));
    }
};

QTEST_APPLESS_MAIN(TestAbbreviations)
#include "test_test_abbreviations.moc"
