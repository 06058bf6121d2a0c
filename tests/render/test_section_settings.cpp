/*
 * Pins down how the PaginationManager extractors turn a JSON styling document into a flat settings
 * map for each page section. One test feeds them an empty document to fix the defaults. A table of
 * lookups then gives each case a section, a styling text, a key and the expected value, covering
 * which spelling wins, what falls back to what, and how odd input is read. The last test checks
 * that extraction leaves its input as it was.
 */
#include "render/page/section_settings.h"

#include <QtTest>

using namespace PaginationManager;

namespace {

Json parse(const char* text) { return Json::parse(text); }

}  // namespace

class SectionSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void empty_styling_gives_the_defaults()
    {
        // With no keys in the document, whatever the maps hold must come from the extractors' own
        // defaults.
        const Json empty = Json::object();
        const QVariantMap header = _extract_header_settings(empty);
        // The count catches a key being added or dropped even when none of the lookups below names
        // it. A deliberate change to the header keys has to update it.
        QCOMPARE(header.size(), 12);
        QCOMPARE(header.value("height").toInt(), 100);
        QCOMPARE(header.value("width").toInt(), 794);
        // QVariantMap::value returns an invalid variant for a missing key, so this holds whether
        // image_path is absent or present without a value.
        QVERIFY(!header.value("image_path").isValid());
        QCOMPARE(_extract_footer_settings(empty).value("height").toInt(), 80);

        const QVariantMap content = _extract_content_settings(empty);
        QCOMPARE(content.size(), 56);
        QCOMPARE(content.value("table_header_color").toString(), QStringLiteral("#0D9488"));
        QCOMPARE(content.value("group_heading_font_size").toInt(), 9);
        QCOMPARE(content.value("border_width").toInt(), 1);
        QCOMPARE(content.value("col4_width_pct").toInt(), 30);

        // Unlike the other sections, the watermark gets no defaults: without styling its map is
        // empty.
        QVERIFY(_extract_watermark_settings(empty).isEmpty());
        const QVariantMap pathologist = _extract_pathologist_settings(empty);
        QCOMPARE(pathologist.value("global_sig_path").toString(), QString());
        QCOMPARE(pathologist.value("sig_position").toString(), QStringLiteral("After Text"));
        QCOMPARE(_extract_notes_settings(empty).value("height").toInt(), 60);

        const QVariantMap patient = _extract_patient_settings(empty);
        QCOMPARE(patient.value("table_row_height").toInt(), 23);
        QCOMPARE(patient.value("table_label_color").toString(), QStringLiteral("#666666"));
        QCOMPARE(patient.value("value_bold_center_name").toBool(), true);
        // These keys are left out instead of being given a default, so code that reads the map has
        // to allow for their absence.
        QVERIFY(!patient.contains("column_count"));
        QVERIFY(!patient.contains("show_collection_date"));
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("styling");
        QTest::addColumn<QString>("key");
        // The expected value is a QVariant so that one table can hold texts, numbers and booleans.
        // Its type also decides how lookups() compares the result.
        QTest::addColumn<QVariant>("expected");
        // Both spellings are present with different colours, so the result shows which one is
        // preferred. The next row shows bgColor being used when it stands alone.
        QTest::newRow("flat band colour wins") << "header"
                                               << R"({"images":{"header":{"bg_color":"#111111","bgColor":"#222222"}}})"
                                               << "bg_color" << QVariant("#111111");
        QTest::newRow("camel band colour") << "header"
                                           << R"({"images":{"header":{"bgColor":"#222222"}}})"
                                           << "bg_color" << QVariant("#222222");
        QTest::newRow("band path") << "footer"
                                   << R"({"images":{"footer":{"path":"/x/f.png","padding":{"left":3}}}})"
                                   << "image_path" << QVariant("/x/f.png");
        // Both keys sit inside table.row, and the long one is preferred: 30 is expected, not 20.
        QTest::newRow("row flat key wins") << "content"
                                           << R"({"table":{"row":{"table_row_height":30,"height":20}}})"
                                           << "table_row_height" << QVariant(30);
        // A width may be text with a unit, and the leading number is what counts.
        QTest::newRow("border 3px") << "content"
                                    << R"({"border":{"width":"3px"}})"
                                    << "border_width" << QVariant(3);
        QTest::newRow("border number") << "content"
                                       << R"({"border":{"width":2}})"
                                       << "border_width" << QVariant(2);
        // JSON keeps 2.0 as a floating-point number, a different type from the 2 in the row above,
        // yet both must give a width of 2.
        QTest::newRow("border float keeps its whole part") << "content"
                                                           << R"({"border":{"width":2.0}})"
                                                           << "border_width" << QVariant(2);
        QTest::newRow("border empty") << "content"
                                      << R"({"border":{"width":""}})"
                                      << "border_width" << QVariant(1);
        // Text without a number falls back to the default width of 1 and not to 0, as the empty
        // text above does.
        QTest::newRow("border thin") << "content"
                                     << R"({"border":{"width":"thin"}})"
                                     << "border_width" << QVariant(1);
        // The heading size is derived from the row font when it has no value of its own: a row
        // size of 10 gives 11.
        QTest::newRow("heading size follows rows") << "content"
                                                   << R"({"table":{"row":{"fontSize":10}}})"
                                                   << "group_heading_font_size" << QVariant(11);
        QTest::newRow("heading colour follows title") << "content"
                                                      << R"({"title":{"color":"#123456"}})"
                                                      << "group_heading_text_color" << QVariant("#123456");
        // The same title colour also feeds the heading's line, so changing title.color alters two
        // heading settings at once.
        QTest::newRow("heading line colour follows title") << "content"
                                                           << R"({"title":{"color":"#123456"}})"
                                                           << "group_heading_color" << QVariant("#123456");
        QTest::newRow("heading shade follows the header colour") << "content"
                                                                 << R"({"colors":{"tableHeader":"#224466"}})"
                                                                 << "group_heading_bg" << QVariant("#224466");
        // The heading's own shade comes first, then the table header colour, then the default. The
        // two raw strings are joined by the compiler into one JSON document, so the comma ending
        // the first is needed.
        QTest::newRow("own heading shade wins") << "content"
                                                << R"({"colors":{"tableHeader":"#224466"},)"
                                                   R"("table":{"groupHeading":{"bgColor":"#ABCDEF"}}})"
                                                << "group_heading_bg" << QVariant("#ABCDEF");
        // groupHeading counts only inside table. At the top level it has no effect, and the shade
        // stays at the default table header colour.
        QTest::newRow("top-level heading ignored") << "content"
                                                   << R"({"groupHeading":{"bgColor":"#ABCDEF"}})"
                                                   << "group_heading_bg" << QVariant("#0D9488");
        // The two spellings are kept in step: a value stored only under the patient_name form must
        // also appear under the short key.
        QTest::newRow("short name spelling copied") << "patient"
                                                    << R"({"patient":{"label_bold_patient_name":true}})"
                                                    << "label_bold_name" << QVariant(true);
        // When the two disagree the short spelling overwrites the long one, so the long key reads
        // false although the document stores true.
        QTest::newRow("short spelling wins")
            << "patient"
            << R"({"patient":{"label_bold_name":false,"label_bold_patient_name":true}})"
            << "label_bold_patient_name" << QVariant(false);
        // Text is accepted as a count, and the spaces around the digit don't matter.
        QTest::newRow("column count text") << "patient"
                                           << R"({"patient":{"column_count":" 3 "}})"
                                           << "column_count" << QVariant(3);
        // A count that is present but unreadable becomes 2, whereas a missing count leaves the key
        // out altogether.
        QTest::newRow("column count word") << "patient"
                                           << R"({"patient":{"column_count":"three"}})"
                                           << "column_count" << QVariant(2);
        // The fraction is cut off, not rounded: 2.9 gives 2, where rounding would give 3.
        QTest::newRow("column count real") << "patient"
                                           << R"({"patient":{"column_count":2.9}})"
                                           << "column_count" << QVariant(2);
        QTest::newRow("derived label colour") << "patient"
                                              << R"({"patient":{"label_color":"#123456"}})"
                                              << "table_label_color" << QVariant("#123456");
        // The table colour is derived from label_color only when none is stored, so this black
        // must survive.
        QTest::newRow("stored table colour kept")
            << "patient"
            << R"({"patient":{"label_color":"#123456","table_label_color":"#000000"}})"
            << "table_label_color" << QVariant("#000000");
        // Keys the extractor has no default for are still copied into the map, which is how
        // free-form fields reach it.
        QTest::newRow("free keys pass through") << "patient"
                                                << R"({"patient":{"flex_field_1_label":"Ward"}})"
                                                << "flex_field_1_label" << QVariant("Ward");
        QTest::newRow("signature from images") << "pathologist"
                                               << R"({"images":{"signature":{"path":"/s.png"}}})"
                                               << "global_sig_path" << QVariant("/s.png");
        // The path is taken from images.signature alone. With no image there, the pathologist's
        // own path is still replaced, leaving empty text.
        QTest::newRow("own signature path replaced") << "pathologist"
                                                     << R"({"pathologist":{"global_sig_path":"/own.png"}})"
                                                     << "global_sig_path" << QVariant(QString());
        QTest::newRow("notes override") << "notes"
                                        << R"({"notes":{"font_size":11,"padding_top":3}})"
                                        << "padding_top" << QVariant(3);
        QTest::newRow("watermark copy") << "watermark"
                                        << R"({"watermark":{"enabled":true,"opacity":0.1}})"
                                        << "opacity" << QVariant(0.1);
    }

    void lookups()
    {
        QFETCH(QString, section);
        QFETCH(QString, styling);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        const Json doc = Json::parse(styling.toStdString());
        // A section name that matches none of the branches leaves the map empty, so a misspelt row
        // fails the contains check below instead of passing.
        QVariantMap result;
        if (section == "header") result = _extract_header_settings(doc);
        if (section == "footer") result = _extract_footer_settings(doc);
        if (section == "content") result = _extract_content_settings(doc);
        if (section == "patient") result = _extract_patient_settings(doc);
        if (section == "pathologist") result = _extract_pathologist_settings(doc);
        if (section == "notes") result = _extract_notes_settings(doc);
        if (section == "watermark") result = _extract_watermark_settings(doc);
        // Checked before the value because a missing key would read as empty text, false or 0. The
        // row expecting false for label_bold_patient_name would then pass without the key being
        // there.
        QVERIFY2(result.contains(key), qPrintable(key));
        if (expected.typeId() == QMetaType::QString) {
            QCOMPARE(result.value(key).toString(), expected.toString());
        } else if (expected.typeId() == QMetaType::Bool) {
            QCOMPARE(result.value(key).toBool(), expected.toBool());
        } else {
            // Numbers are compared as doubles, so an expected 3 matches whether the extractor
            // stored an integer or a real. The stored type itself isn't checked.
            QCOMPARE(result.value(key).toDouble(), expected.toDouble());
        }
    }

    void extraction_never_changes_the_styling()
    {
        // Only the short label spelling is set, so the patient extractor has a long one to fill
        // in. Writing that copy back into the document would show up in the comparison.
        const Json styling = parse(R"({"patient":{"label_bold_name":true},"images":{"header":{"height":120}}})");
        const Json before = styling;
        _extract_patient_settings(styling);
        _extract_header_settings(styling);
        _extract_content_settings(styling);
        // Comparing the whole documents as text reveals a change at any depth, not only in the
        // sections that were read.
        QCOMPARE(json_dumps(styling), json_dumps(before));
    }
};

QTEST_MAIN(SectionSettingsTest)
#include "test_section_settings.moc"
