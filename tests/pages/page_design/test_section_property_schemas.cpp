// The field lists of the page sections' properties popups, and that every choice they offer
// is one the page painting tells apart.
#include "pages/page_design/pagination_engine/section_property_schemas.h"
#include "render/codes/barcode_content.h"
#include "render/report_dates.h"

#include <QtTest>

namespace {

// Returns a copy of the first entry with that key. When there is none it returns a blank field
// without range or options, so a misspelt key shows up as a failed comparison and not as a crash.
PopupField field(const QString& section, const QString& key)
{
    for (const PopupField& f : _get_popup_fields(section)) {
        if (f.key == key) return f;
    }
    return {};
}

}  // namespace

class TestSectionPropertySchemas : public QObject {
    Q_OBJECT

private slots:
    void each_section_has_its_list_data()
    {
        QTest::addColumn<QString>("section");
        // Counts every entry in the list, headings and separators included, so adding any row to a
        // section means updating its number here.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first_key");
        QTest::newRow("header") << "header" << 20 << "height";
        QTest::newRow("footer") << "footer" << 20 << "height";
        QTest::newRow("patient") << "patient" << 133 << "height";
        QTest::newRow("content") << "content" << 65 << "height";
        QTest::newRow("notes") << "notes" << 19 << "height";
        QTest::newRow("pathologist") << "pathologist" << 37 << "height";
        // Section names match by exact case; a capitalised, unknown or empty name gives an empty
        // list, not an error.
        QTest::newRow("capitalised") << "Header" << 0 << "";
        QTest::newRow("watermark") << "watermark" << 0 << "";
        QTest::newRow("empty") << "" << 0 << "";
    }
    void each_section_has_its_list()
    {
        QFETCH(QString, section);
        QFETCH(int, rows);
        QFETCH(QString, first_key);
        const QList<PopupField> fields = _get_popup_fields(section);
        QCOMPARE(fields.size(), rows);
        // An empty list has no entries to index, so the shape checks below must not be reached.
        if (rows == 0) return;
        // Every list opens the same way: a heading, the height field, one more entry, then a
        // separator. It must not end on a separator.
        QCOMPARE(fields.at(0).type, QString("heading"));
        QCOMPARE(fields.at(1).key, first_key);
        QCOMPARE(fields.at(fields.size() - 1).type == "separator", false);
        QCOMPARE(fields.at(3).type, QString("separator"));
    }

    void header_and_footer_share_one_list_and_results_are_fresh()
    {
        QCOMPARE(_get_popup_fields("header"), _get_popup_fields("footer"));
        // Edits one result, then asks again: if calls handed out shared data, the new label and
        // the emptied options would appear in the next caller's popup. Entry 9 serves because it
        // has options to clear.
        QList<PopupField> mine = _get_popup_fields("patient");
        mine[1].label = "changed";
        mine[9].options.clear();
        QCOMPARE(_get_popup_fields("patient").at(1).label, QString("Height"));
        QVERIFY(!_get_popup_fields("patient").at(9).options.isEmpty());
    }

    void ranges_and_units_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // The variant tells three cases apart: invalid for no suffix set, an empty string for a
        // suffix deliberately blank, and text for a unit of its own.
        QTest::addColumn<QVariant>("suffix");  // invalid: none, so the popup's default unit
        QTest::newRow("patient columns show no unit") << "patient"
                                                      << "column_count" << 1 << 6 << QVariant(QString(""));
        QTest::newRow("header height takes the default unit") << "header"
                                                              << "height" << 30 << 400 << QVariant();
        QTest::newRow("signature rotation") << "pathologist"
                                            << "sig_rotation" << -360 << 360 << QVariant(QString("°"));
        QTest::newRow("signature width from 0") << "pathologist"
                                                << "sig_width" << 0 << 200 << QVariant(QString("px"));
        QTest::newRow("band image scale") << "footer"
                                          << "image_scale" << 10 << 300 << QVariant(QString("%"));
        QTest::newRow("watermark opacity slider") << "content"
                                                  << "watermark_opacity" << 1 << 100 << QVariant();
    }
    void ranges_and_units()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QVariant, suffix);
        const PopupField f = field(section, key);
        QCOMPARE(f.min, std::optional<int>(min));
        QCOMPARE(f.max, std::optional<int>(max));
        // Whether a suffix is set is checked first, so the dereference on the next line happens
        // only for a field that has one.
        QCOMPARE(f.suffix.has_value(), suffix.isValid());
        if (suffix.isValid()) QCOMPARE(*f.suffix, suffix.toString());
    }

    void every_date_format_offered_prints_its_own_form()
    {
        const QStringList offered = field("patient", "date_format").options;
        // Guards the loop: with no options it would run zero times, and the size comparison at the
        // end would pass as 0 against 0.
        QVERIFY(!offered.isEmpty());
        QSet<QString> printed;
        for (const QString& form : offered) {
            // Day 7 and month 3 differ, so a day-first and a month-first form print different text
            // for this date.
            const QString text = format_date("2026-03-07", form);
            // An unknown name falls back to the first form; only that form may print it.
            if (form != "DD-MM-YYYY") QVERIFY2(text != format_date("2026-03-07", "DD-MM-YYYY"), qPrintable(form));
            printed.insert(text);
        }
        // The set drops repeats, so equal sizes mean that no two offered forms print alike.
        QCOMPARE(printed.size(), offered.size());
    }

    void every_barcode_content_offered_carries_its_own_value()
    {
        // The three ids differ from one another, so the carried value reveals which one an option
        // picked.
        const ReportHeading report{.report_id = "33", .patient_id = "22", .sample_id = "S-11"};
        const QStringList offered = field("patient", "barcode_content").options;
        QSet<QString> carried;
        for (const QString& kind : offered) carried.insert(get_barcode_content(report, kind));
        QCOMPARE(carried, (QSet<QString>{"S-11", "22", "33"}));
        // The set alone would hide a duplicate: a fourth option repeating "S-11" would still carry
        // three values, but 3 against 4 fails here.
        QCOMPARE(carried.size(), offered.size());
    }
};

QTEST_MAIN(TestSectionPropertySchemas)
#include "test_section_property_schemas.moc"
