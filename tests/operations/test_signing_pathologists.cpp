/*
 * Checks how a database row becomes a SigningPathologist: which keys are read, what missing or
 * null values turn into, and which of two image keys counts. The data slot lists rows with the
 * four texts expected from them, and a further test checks that a list of rows keeps its order.
 */
#include "operations/pathologists/signing_pathologists.h"

#include <QtTest>

// Rows reach the signature block from the pathologists table and from the designer, which names
// the image `signature_path`.
class SigningPathologistTest : public QObject {
    Q_OBJECT

private slots:
    void read_from_a_row_data()
    {
        QTest::addColumn<Record>("row");
        QTest::addColumn<QStringList>("read");  // name, designation, education, signature
        // The id and is_default entries are there to show that extra keys do no harm.
        QTest::newRow("stored row") << Record{{"id", 4},
                                              {"name", "Dr. Iyer"},
                                              {"designation", "Consultant"},
                                              {"education", "MD"},
                                              {"signature", "signatures/iyer.png"},
                                              {"is_default", 1}}
                                    << QStringList{"Dr. Iyer", "Consultant", "MD", "signatures/iyer.png"};
        QTest::newRow("nothing known") << Record{} << QStringList{"", "", "", ""};
        // A key holding null must read like a missing key.
        QTest::newRow("nulls read as empty")
            << Record{{"name", QVariant()}, {"designation", QVariant()}, {"signature", QVariant()}}
            << QStringList{"", "", "", ""};
        QTest::newRow("designer's image key")
            << Record{{"name", "A"}, {"signature_path", "/tmp/a.png"}} << QStringList{"A", "", "", "/tmp/a.png"};
        // An empty signature counts as missing, so the designer's path is used in its place.
        QTest::newRow("empty signature falls back")
            << Record{{"signature", ""}, {"signature_path", "/tmp/b.png"}} << QStringList{"", "", "", "/tmp/b.png"};
        // With both keys filled, signature takes precedence over signature_path.
        QTest::newRow("own signature wins")
            << Record{{"signature", "own.png"}, {"signature_path", "other.png"}} << QStringList{"", "", "", "own.png"};
        // Values need not be text: 7 becomes "7" and 2.5 becomes "2.5".
        QTest::newRow("numbers print as text")
            << Record{{"name", 7}, {"education", 2.5}} << QStringList{"7", "", "2.5", ""};
        QTest::newRow("unicode kept") << Record{{"name", QString::fromUtf8("Dr. Ωmega 博士")}}
                                      << QStringList{QString::fromUtf8("Dr. Ωmega 博士"), "", "", ""};
    }

    void read_from_a_row()
    {
        QFETCH(Record, row);
        QFETCH(QStringList, read);
        const SigningPathologist signer = signing_pathologist_from_record(row);
        // The order of this list has to match the one in the data rows, since the texts are
        // compared by position.
        QCOMPARE((QStringList{signer.name, signer.designation, signer.education, signer.signature}), read);
    }

    void rows_keep_their_order()
    {
        // The names are deliberately unsorted: sorting them would put A first, where B is
        // expected.
        const SigningPathologists signers =
            signing_pathologists_from_records({{{"name", "B"}}, {{"name", "A"}}, {{"name", "C"}}});
        QCOMPARE(signers.size(), 3);
        QCOMPARE(signers.at(0).name, QStringLiteral("B"));
        QCOMPARE(signers.at(2).name, QStringLiteral("C"));
    }
};

QTEST_MAIN(SigningPathologistTest)
#include "test_signing_pathologists.moc"
