// The patient block of the scene page fed from a stored report: which fields it shows, how its
// layouts place them around the code image, what the code carries, and how the block answers
// the pointer and its properties panel.
#include "operations/reports/report_heading_record.h"
#include "render/canvas_probe.h"
#include "support/canvas_view.h"
#include "support/lab_reports.h"
#include "support/section_drawing.h"
#include "support/section_probe.h"
#include "support/shot_path.h"
#include "unwired/pages/page_design/preview_items/patient_info_item.h"
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Opens the field collection, the list of drawn parts and the flag for a report at hand, so that
// the choice of fields can be tested apart from their placing.
class PatientProbe : public SectionProbe<PatientInfoItem> {
public:
    using SectionProbe<PatientInfoItem>::SectionProbe;
    using PatientInfoItem::_collect_fields;
    using PatientInfoItem::_data_items;
    using PatientInfoItem::_has_patient_data;
};

PatientProbe* place(CanvasView& canvas, const QRectF& r)
{
    // The place is passed as part of the rectangle and stays in it, so rect() begins at (20, 100)
    // in these tests and drawn parts are expected in the same coordinates as the scene's.
    auto* item = new PatientProbe(r.x(), r.y(), r.width(), r.height());
    canvas.scene.addItem(item);
    return item;
}

// "key|label|value" per entry, with "*" after a bold label and after a bold value.
QStringList entries(const QList<PatientField>& fields)
{
    QStringList out;
    for (const PatientField& f : fields) {
        out << f.key + '|' + f.label + (f.label_bold ? "*" : "") + '|' + f.value + (f.value_bold ? "*" : "");
    }
    return out;
}

// The default fields of the referred report in their default order, with plain labels and bold
// values. The tests cut this list with mid(), so its order and length matter to the rows that
// build on it. The doctor's "Dr." is added for display; the code image carries the bare name.
const QStringList kSeven{"patient_name|Patient|Ms Mira Sen*",
                         "age|Age|41*",
                         "gender|Gender|Female*",
                         "doctor|Doctor|Dr. Iyer*",
                         "date|Date|02-03-2024*",
                         "sample_id|Sample ID|S-1*",
                         "collection_date|Collection Date|01-03-2024*"};

// The scene around `area` painted at four pixels per unit, as a reader would scan it.
QImage scan(CanvasView& canvas, const QRectF& area)
{
    // Four pixels per unit give the reader enough detail. The white fill is needed because a new
    // QImage holds undefined pixels, which could spoil the margin around the code.
    QImage image((area.size() * 4).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    canvas.scene.render(&painter, QRectF(QPointF(), area.size() * 4), area);
    return image;
}

// The first picture among the drawn parts is taken as the code image; null means that none was
// drawn, which the tests use as an expected result too.
QGraphicsPixmapItem* code_of(PatientProbe* item)
{
    const QList<QGraphicsPixmapItem*> codes = drawn<QGraphicsPixmapItem>(item->_data_items);
    return codes.isEmpty() ? nullptr : codes.first();
}

}  // namespace

// A report goes the same way throughout: LabReports stores it, detail() reads it,
// report_heading_from_record() turns it into a heading, and the item gets that heading. Unlike the
// pathologists' block, this one redraws as soon as its settings change.
class TestPatientInfoItem : public QObject {
    Q_OBJECT

private slots:
    void collects_the_reports_fields_data()
    {
        QTest::addColumn<QString>("report");  // "referred" or "walk-in"
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("seven shown by default") << "referred" << QVariantMap{} << kSeven;
        // Missing texts become "N/A", but the collection date takes the report's own date instead:
        // 2 March here, where the referred report has 1 March.
        QTest::newRow("no doctor, no sample") << "walk-in" << QVariantMap{}
                                              << QStringList{"patient_name|Patient|Ms Mira Sen*",
                                                             "age|Age|41*",
                                                             "gender|Gender|Female*",
                                                             "doctor|Doctor|N/A*",
                                                             "date|Date|02-03-2024*",
                                                             "sample_id|Sample ID|N/A*",
                                                             "collection_date|Collection Date|02-03-2024*"};
        // The doctor and the sample ID have nothing stored and drop out, while the collection date
        // stays because it was filled from the report's date.
        QTest::newRow("hide empty fields")
            << "walk-in" << QVariantMap{{"hide_empty_fields", true}}
            << QStringList{"patient_name|Patient|Ms Mira Sen*", "age|Age|41*", "gender|Gender|Female*",
                           "date|Date|02-03-2024*", "collection_date|Collection Date|02-03-2024*"};
        // The given order comes first and the remaining shown fields follow in the default order.
        // mid(0, 1) + mid(2) is the list of seven without "age", which has already been placed.
        QTest::newRow("order from the front, the rest appended")
            << "referred" << QVariantMap{{"field_order", QStringList{"dob", "age"}}, {"show_dob", true}}
            << QStringList{"dob|DOB|02-01-1983*", "age|Age|41*"} + (kSeven.mid(0, 1) + kSeven.mid(2));
        // A key without a field behind it is skipped, which holds for "flex_1" too as long as it
        // has no label. A key named twice is shown twice; only the appended rest avoids fields
        // already placed.
        QTest::newRow("unknown and repeated keys")
            << "referred" << QVariantMap{{"field_order", QStringList{"flex_1", "age", "age", "shoe_size"}}}
            << QStringList{"age|Age|41*", "age|Age|41*"} + (kSeven.mid(0, 1) + kSeven.mid(2));
        // The seven default fields are switched off and seven others on. A label of three spaces
        // is kept as given, so only its own text counts, and the bold flags for label and value
        // work separately.
        QTest::newRow("hidden fields shown, renamed, bold")
            << "referred"
            << QVariantMap{{"show_name", false},
                           {"show_age", false},
                           {"show_gender", false},
                           {"show_doctor", false},
                           {"show_date", false},
                           {"show_sample_id", false},
                           {"show_collection_date", false},
                           {"show_phone", true},
                           {"show_email", true},
                           {"show_clinic", true},
                           {"show_lab", true},
                           {"show_test_name", true},
                           {"show_collected_by", true},
                           {"show_center_name", true},
                           {"label_phone", "Mobile"},
                           {"label_bold_email", true},
                           {"value_bold_email", false},
                           {"label_lab", "   "}}
            << QStringList{"phone|Mobile|98450 11223*",    "email|Email*|m.sen@example.org",
                           "clinic|Hospital|City Clinic*", "lab|   |N/A*",
                           "test_name|Test|CBC*",          "collected_by|Collected By|Ravi*",
                           "center_name|Center|North*"};
        // One format serves both dates, the report's and the collection's; the other fields are
        // untouched.
        QTest::newRow("date format") << "referred" << QVariantMap{{"date_format", "DD MMM YYYY"}}
                                     << QStringList{kSeven.mid(0, 4)
                                                    + QStringList{"date|Date|02 Mar 2024*", "sample_id|Sample ID|S-1*",
                                                                  "collection_date|Collection Date|01 Mar 2024*"}};
        // A free field needs a label to be shown: the second has only a value and drops out. A
        // label without a value shows a dash, and the keys keep their numbers, so "flex_3" isn't
        // renumbered.
        QTest::newRow("free fields after the rest") << "referred"
                                                    << QVariantMap{{"flex_field_1_label", "Ward"},
                                                                   {"flex_field_2_label", ""},
                                                                   {"flex_field_2_value", "x"},
                                                                   {"flex_field_3_label", "Bed"},
                                                                   {"flex_field_3_value", "12"}}
                                                    << kSeven + QStringList{"flex_1|Ward|—*", "flex_3|Bed|12*"};
        // With empty fields hidden, a value of " - " counts as empty as well, so the first free
        // field goes.
        QTest::newRow("free fields, empty ones hidden") << "referred"
                                                        << QVariantMap{{"hide_empty_fields", true},
                                                                       {"flex_field_1_label", "Ward"},
                                                                       {"flex_field_1_value", " - "},
                                                                       {"flex_field_3_label", "Bed"},
                                                                       {"flex_field_3_value", "12"}}
                                                        << kSeven + QStringList{"flex_3|Bed|12*"};
    }
    void collects_the_reports_fields()
    {
        QFETCH(QString, report);
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, expected);
        LabReports lab;
        // The heading is handed straight to _collect_fields() below and not set on the item, so
        // the choice of fields is tested without drawing a report.
        const ReportHeading detail =
            report_heading_from_record(lab.detail(report == "referred" ? lab.referred_report() : lab.walk_in_report()));
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        item->apply_settings(settings);
        QCOMPARE(entries(item->_collect_fields(detail)), expected);
        // The order in the settings is completed, never shortened.
        const QStringList order = item->get_settings().value("field_order").toStringList();
        for (const QString& key : PatientInfoItem::DEFAULT_FIELD_ORDER) QVERIFY(order.contains(key));
        // The given keys stay at the front of the stored order exactly as they came, repeated and
        // unknown ones included; those are passed over when the fields are collected, not removed
        // from the setting.
        if (settings.contains("field_order")) {
            QCOMPARE(order.mid(0, settings.value("field_order").toStringList().size()),
                     settings.value("field_order").toStringList());
        }
    }

    void places_entries_around_the_code_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QRectF>("code");      // empty: no code drawn
        QTest::addColumn<QString>("text");     // an entry's text...
        QTest::addColumn<QPointF>("text_at");  // ...and where it is placed
        // The block ends at x = 774. A 70 x 70 code sits 6 from the side, and text starts 10 in
        // and 6 down, at (30, 106).
        const QRectF r(20, 100, 754, 120);
        // The code's x is 774 - 6 - 70 = 698, and its y is 100 + (120 - 70) / 2 = 125.
        QTest::newRow("Right, centred in height")
            << QVariantMap{} << QRectF(r.right() - 76, 125, 70, 70) << "Patient:" << QPointF(30, 106);
        // The code covers x 26 to 96, and a gap of 10 puts the text at 106. Its height position
        // differs from the right side: 6 below the top, not centred.
        QTest::newRow("Left moves the text right") << QVariantMap{{"barcode_position", "Left"}}
                                                   << QRectF(26, 106, 70, 70) << "Patient:" << QPointF(r.x() + 86, 106);
        // The code is centred across the block, 20 + (754 - 70) / 2 = 362, and starts 4 below the
        // top. It ends at 174, and the text follows 10 lower at 184.
        QTest::newRow("Center lowers the text") << QVariantMap{{"barcode_position", "Center"}}
                                                << QRectF(362, 104, 70, 70) << "Patient:" << QPointF(30, r.y() + 84);
        // A code at the right takes its 70 and a gap of 12 from the text width: 754 - 20 - 82 =
        // 652, so the second of two columns starts at 30 + 326 = 356.
        QTest::newRow("Top Right narrows the columns")
            << QVariantMap{{"barcode_position", "Top Right"}} << QRectF(r.right() - 76, 104, 70, 70)
            << "Age:" << QPointF(30 + (754 - 20 - 82) / 2.0, 106);
        QTest::newRow("an unknown position is Right")
            << QVariantMap{{"barcode_position", "Bottom"}} << QRectF(r.right() - 76, 125, 70, 70)
            << "Age:" << QPointF(30 + (754 - 20 - 82) / 2.0, 106);
        // Without a code the two columns share 734, and the second one starts at 30 + 367 = 397.
        QTest::newRow("no code: the whole width")
            << QVariantMap{{"show_qr_code", false}} << QRectF() << "Age:" << QPointF(30 + (754 - 20) / 2.0, 106);
        QTest::newRow("Code128 asks for 130 x 40")
            << QVariantMap{{"barcode_type", "Code128"}, {"barcode_position", "Left"}} << QRectF()
            << "Patient:" << QPointF();
    }
    void places_entries_around_the_code()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QRectF, code);
        QFETCH(QString, text);
        QFETCH(QPointF, text_at);
        LabReports lab;
        const ReportHeading detail = report_heading_from_record(lab.detail(lab.referred_report()));
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        item->apply_settings(settings);
        item->set_report_data(detail);
        QGraphicsPixmapItem* image = code_of(item);
        // The width of a linear code follows from its content, so this row can't name it in
        // advance. The text has to start after whatever width came back: 6 before the code and 10
        // after it make the 16.
        if (settings.value("barcode_type") == "Code128") {
            // A linear code is placed by the size it came back with.
            QVERIFY(image);
            QCOMPARE(image->pixmap().height(), 40);
            QCOMPARE(drawn_text(item->_data_items, text)->pos().x(), 20.0 + image->pixmap().width() + 16);
            return;
        }
        // The empty rectangle in a row means that no code may be drawn at all, not that its place
        // is left open.
        if (code.isEmpty()) {
            QVERIFY(!image);
        } else {
            QVERIFY(image);
            QCOMPARE(QRectF(image->pos(), image->pixmap().size()), code);
            QCOMPARE(image->zValue(), 5.0);
        }
        QGraphicsTextItem* entry = drawn_text(item->_data_items, text);
        QVERIFY2(entry, qPrintable(text));
        QCOMPARE(entry->pos(), text_at);
    }

    void lays_out_the_entries_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QStringList>("texts");      // texts to find...
        QTest::addColumn<QList<QPointF>>("places");  // ...and where each is
        // Code and bottom line are switched off so that the entries have the whole inner width,
        // 754 - 20 = 734, and the positions depend on the layout alone.
        const QVariantMap plain{{"show_qr_code", false}, {"border_bottom", false}};
        // Takes the extra settings on top of a copy of the plain ones, so one row's settings don't
        // leak into the next. On an equal key the extra one wins.
        auto with = [&](QVariantMap extra) {
            QVariantMap s = plain;
            s.insert(extra);
            return s;
        };
        QTest::newRow("Vertical, Left: 21 apart")
            << with({{"layout", "Vertical"}}) << QStringList{"Patient:", "Age:", "Gender:"}
            << QList<QPointF>{{30, 106}, {30, 127}, {30, 148}};
        QTest::newRow("Vertical, Top: 32 apart, the value 13 below its label")
            << with({{"layout", "Vertical"}, {"label_position", "Top"}}) << QStringList{"Patient", "Ms Mira Sen", "Age"}
            << QList<QPointF>{{30, 106}, {30, 119}, {30, 138}};
        // The size of -3 is raised to 1, and the distances shrink with it: the value is 5 below
        // its label instead of 13, and the next pair follows after 16 instead of 32.
        QTest::newRow("Vertical, Top, no font below 1 point")
            << with({{"layout", "Vertical"}, {"label_position", "Top"}, {"font_size", -3}})
            << QStringList{"Patient", "Ms Mira Sen", "Age"} << QList<QPointF>{{30, 106}, {30, 111}, {30, 122}};
        QTest::newRow("Vertical, Inline: one text per pair")
            << with({{"layout", "Vertical"}, {"label_position", "Inline"}})
            << QStringList{"Patient Ms Mira Sen", "Age 41"} << QList<QPointF>{{30, 106}, {30, 127}};
        QTest::newRow("Vertical, Hidden: values only")
            << with({{"layout", "Vertical"}, {"label_position", "Hidden"}}) << QStringList{"Ms Mira Sen", "41"}
            << QList<QPointF>{{30, 106}, {30, 127}};
        // The count arrives as text and still gives three columns of 734 / 3. The entries fill a
        // row before the next one starts, so the fourth, "Doctor", is back at x = 30 and 21 lower.
        QTest::newRow("Horizontal, three columns from text")
            << with({{"column_count", "3"}}) << QStringList{"Patient:", "Age:", "Gender:", "Doctor:"}
            << QList<QPointF>{{30, 106}, {30 + 734 / 3.0, 106}, {30 + 2 * 734 / 3.0, 106}, {30, 127}};
        // A count of -2 is raised to 1, which also keeps the column width from being divided by
        // zero or less.
        QTest::newRow("Horizontal, no column below one")
            << with({{"column_count", -2}}) << QStringList{"Patient:", "Age:"} << QList<QPointF>{{30, 106}, {30, 127}};
        // With two columns, "Gender" is the third entry and opens the second row. That row is 21
        // lower although the labels are on top; only the vertical layout widens the step for them.
        QTest::newRow("Horizontal, Top labels keep the row pitch")
            << with({{"label_position", "Top"}}) << QStringList{"Patient", "Gender"}
            << QList<QPointF>{{30, 106}, {30, 127}};
        // An unknown layout falls back to two columns side by side, where the pathologists' block
        // would stack.
        QTest::newRow("an unknown layout is Horizontal")
            << with({{"layout", "Grid"}}) << QStringList{"Patient:", "Age:", "Gender:"}
            << QList<QPointF>{{30, 106}, {30 + 367, 106}, {30, 127}};
        // The name leaves the list and goes above the columns, so eight fields become seven.
        // Divided by three and rounded up that is 3 per column, filled downwards: Age, Gender,
        // Doctor, then Date, Sample ID, Phone, then Collection Date.
        QTest::newRow("3-Column: the name on top, 7 entries split 3, 3, 1")
            << with({{"layout", "3-Column"}, {"show_phone", true}})
            << QStringList{"Ms Mira Sen", "Age:", "Doctor:", "Date:", "Phone:", "Collection Date:"}
            << QList<QPointF>{
                   {30, 106}, {30, -1}, {30, -3}, {30 + 734 / 3.0, -1}, {30 + 734 / 3.0, -3}, {30 + 2 * 734 / 3.0, -1}};
        // The name is recognised by its label, not by its key. Under another label it stays an
        // ordinary entry, so the columns start at the top, and "Gender" as the third of the first
        // column stands at 106 + 2 * 21 = 148.
        QTest::newRow("3-Column: a titled label is no name")
            << with({{"layout", "3-Column"}, {"label_name", "Full Patient"}})
            << QStringList{"Full Patient:", "Gender:", "Doctor:", "Collection Date:"}
            << QList<QPointF>{{30, 106}, {30, 148}, {30 + 734 / 3.0, 106}, {30 + 2 * 734 / 3.0, 106}};
        // The labels are dropped and the values joined into a single text, in the order of the
        // fields.
        QTest::newRow("Compact: one bold line of values")
            << with({{"layout", "Compact"}})
            << QStringList{"Ms Mira Sen | 41 | Female | Dr. Iyer | 02-03-2024 | S-1 | 01-03-2024"}
            << QList<QPointF>{{30, 106}};
    }
    void lays_out_the_entries()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QStringList, texts);
        QFETCH(QList<QPointF>, places);
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        item->apply_settings(settings);
        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        // In "3-Column" the columns start below the name line: -1 stands for that top, -2 for
        // one pair below it, -3 for two.
        const QGraphicsTextItem* name = drawn_text(item->_data_items, "Ms Mira Sen");
        // The name line's height depends on the font, so it is measured; the columns begin 4 below
        // it. The result matters only to rows with a negative y.
        const double columns_top = name ? 106 + name->boundingRect().height() + 4 : 106;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            const QGraphicsTextItem* text = drawn_text(item->_data_items, texts.at(i));
            QVERIFY2(text, qPrintable(texts.at(i)));
            QPointF expected = places.at(i);
            if (expected.y() < 0) expected.setY(columns_top + (-expected.y() - 1) * 21);
            QCOMPARE(text->pos(), expected);
        }
        if (settings.contains("font_size")) {
            for (const QGraphicsTextItem* text : drawn<QGraphicsTextItem>(item->_data_items)) {
                QCOMPARE(text->font().pointSizeF(), 1.0);
            }
        }
        if (settings.value("layout") == "Compact") {
            const auto* line = drawn_text(item->_data_items, texts.first());
            // The line gets the inner width of 734 as its text width, so a longer one wraps inside
            // the block.
            QCOMPARE(line->textWidth(), 734.0);
            QVERIFY(line->font().bold());
        }
    }

    void a_table_stripes_its_rows()
    {
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        // Four of the seven fields are hidden, which leaves the name, the sample ID and the
        // collection date: a full first row and a second row with one cell. That is the smallest
        // table that shows both row colours and an unfilled row.
        item->apply_settings({{"show_qr_code", false},
                              {"border_bottom", false},
                              {"layout", "Table"},
                              {"table_header_bg", "#DDEEFF"},
                              {"table_alt_row_color", "#FFF3E0"},
                              {"show_age", false},
                              {"show_gender", false},
                              {"show_doctor", false},
                              {"show_date", false}});
        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        // Three entries in two columns: per cell its fill, the label column and the rule.
        const QList<QGraphicsRectItem*> rects = drawn<QGraphicsRectItem>(item->_data_items);
        const double cell_w = 734 / 2.0;
        // A row is 27 high, and its texts start 6 below the row's top, at 112 in the first row.
        const double row_h = 9 + 12 + 6;
        // Place, size and fill are put in one text per rectangle, so a single comparison covers
        // number, order and look. Both sides are formatted by the same arg() calls and therefore
        // rounded alike, as with 30 + 367 * 0.35 = 158.45.
        QStringList described;
        for (const QGraphicsRectItem* r : rects) {
            described << QStringLiteral("%1,%2 %3x%4 %5")
                             .arg(placed(r).x())
                             .arg(placed(r).y())
                             .arg(placed(r).width())
                             .arg(placed(r).height())
                             .arg(r->brush().color().name(QColor::HexRgb).toUpper());
        }
        const auto cell = [&](double cx, double cy, double w, const char* fill) {
            return QStringLiteral("%1,%2 %3x%4 %5").arg(cx).arg(cy).arg(w).arg(row_h).arg(fill);
        };
        const QString border = "#E0E0E0";
        // A cell draws its fill, then the label column over the left 35 percent, then a rule 1
        // wide. The fill alternates by row, header colour first, while the label column has the
        // header colour in both rows. The missing fourth cell draws nothing.
        QCOMPARE(
            described,
            (QStringList{cell(30, 106, cell_w, "#DDEEFF"), cell(30, 106, cell_w * 0.35, "#DDEEFF"),
                         cell(30 + cell_w * 0.35, 106, 1, "#E0E0E0"), cell(30 + cell_w, 106, cell_w, "#DDEEFF"),
                         cell(30 + cell_w, 106, cell_w * 0.35, "#DDEEFF"), cell(30 + cell_w * 1.35, 106, 1, "#E0E0E0"),
                         cell(30, 106 + row_h, cell_w, "#FFF3E0"), cell(30, 106 + row_h, cell_w * 0.35, "#DDEEFF"),
                         cell(30 + cell_w * 0.35, 106 + row_h, 1, "#E0E0E0")}));
        QCOMPARE(rects.first()->pen().color(), QColor(border));
        // The value starts after the label column, the rule of 1 and a padding of 6. The label
        // starts 6 inside its cell.
        QCOMPARE(drawn_text(item->_data_items, "S-1")->pos(), QPointF(30 + cell_w + cell_w * 0.35 + 6 + 1, 112));
        QCOMPARE(drawn_text(item->_data_items, "Sample ID")->pos(), QPointF(30 + cell_w + 6, 112));

        // Without borders the value keeps its place, and no outline or rule is drawn.
        item->apply_settings({{"table_border", false}});
        QCOMPARE(drawn<QGraphicsRectItem>(item->_data_items).size(), 6);
        for (const QGraphicsRectItem* r : drawn<QGraphicsRectItem>(item->_data_items)) {
            QCOMPARE(r->pen().style(), Qt::NoPen);
        }
        // The 1 for the rule is still counted, so switching the border off doesn't shift the
        // values sideways.
        QCOMPARE(drawn_text(item->_data_items, "S-1")->pos(), QPointF(30 + cell_w + cell_w * 0.35 + 6 + 1, 112));
    }

    void the_code_carries_the_report_data_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("decoded");
        // The summary is not built from the fields as displayed: the date is in year-month-day
        // order, the doctor has no "Dr." in front, and the phone and the test are included
        // although the block doesn't show them by default.
        QTest::newRow("QR Code: the patient summary")
            << QVariantMap{} << "QRCode"
            << "Patient: Ms Mira Sen\nAge/Gender: 41/Female\nSample ID: S-1\nPhone: 98450 11223\nTest: CBC\n"
               "Date: 2024-03-02\nDoctor: Iyer";
        // The same content setting that gives a QR code the whole summary gives a linear code just
        // the sample ID.
        QTest::newRow("Code128: the sample ID") << QVariantMap{{"barcode_type", "Code128"}} << "Code128"
                                                << "S-1";
        QTest::newRow("Custom Text: the item's own text") << QVariantMap{{"barcode_type", "Code128"},
                                                                         {"barcode_content", "Custom Text"},
                                                                         {"barcode_custom_text", "LAB-7731"}}
                                                          << "Code128"
                                                          << "LAB-7731";
        // A custom text is looked for in the item first and then in the report. This report has
        // none either, so the fixed word "BARCODE" is encoded and the code isn't left empty.
        QTest::newRow("Custom Text, none typed: the report's or BARCODE")
            << QVariantMap{{"barcode_type", "Code39"}, {"barcode_content", "Custom Text"}} << "Code39"
            << "BARCODE";
        QTest::newRow("PDF417: the patient ID")
            << QVariantMap{{"barcode_type", "PDF417"}, {"barcode_content", "Patient ID"}} << "PDF417"
            << "1";
    }
    void the_code_carries_the_report_data()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QString, format);
        QFETCH(QString, decoded);
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        item->apply_settings(settings);
        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        const QGraphicsPixmapItem* code = code_of(item);
        QVERIFY(code);
        // Reads the code from the painted scene, not from its pixmap, so scaling or other parts
        // drawn over it would make the test fail. The 12 added on the sides keep the light margin
        // that readers need to find a code.
        const QImage shown = scan(canvas, code->sceneBoundingRect().adjusted(-12, -12, 12, 12));
        QCOMPARE(QString::fromUtf8(zxing_decode(shown, format)), decoded);
    }

    // Goes through the block's states in order: no report, a report, a resize, and no report
    // again. The last part relies on the height of 160 that the drag left behind.
    void without_a_report_it_is_inert_and_shows_its_caption()
    {
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        QVERIFY(item->_label->isVisible());
        QCOMPARE(item->_label->toPlainText(), QString("PATIENT INFO"));
        QCOMPARE(item->brush().color(), QColor("#F5F5F5"));
        // Covers the middle of the block and its bottom edge, y = 217 of 220, where a drag would
        // resize it if a report were shown. A failed check returns from the lambda alone, but the
        // test is still marked as failed.
        const auto inert = [&] {
            canvas.hover(QPointF(300, 160));
            canvas.hover(QPointF(300, 217));
            QCOMPARE(item->pen().style(), Qt::NoPen);
            for (const ResizeHandle* handle : item->_handles) QVERIFY(!handle->isVisible());
            QCOMPARE(canvas.cursor(), Qt::ArrowCursor);
            canvas.drag(QPointF(300, 217), QPointF(300, 260));
            QCOMPARE(item->rect(), QRectF(20, 100, 754, 120));
            // Takes the pointer off the view, so that the next round starts with a fresh entry.
            canvas.leave();
        };
        inert();
        // Changed settings redraw the block, but that must not make it count as having a report.
        item->apply_settings({{"layout", "Table"}});
        inert();
        QVERIFY(item->_label->isVisible());

        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        QVERIFY(item->_has_patient_data);
        QVERIFY(!item->_label->isVisible());
        // The pointer first goes to a spot below the block, so the next move enters it anew and
        // sets off the hover look.
        canvas.hover(QPointF(300, 700));
        canvas.hover(QPointF(300, 160));
        QCOMPARE(item->pen(), QPen(QColor("#FF9800"), 2, Qt::DashLine));
        for (const ResizeHandle* handle : item->_handles) QVERIFY(handle->isVisible());
        canvas.hover(QPointF(300, 217));
        QCOMPARE(canvas.cursor(), Qt::SizeVerCursor);
        // Seizes the bottom edge and moves it by 40, so the height grows from 120 to 160 while the
        // top stays.
        canvas.drag(QPointF(300, 217), QPointF(300, 257));
        QCOMPARE(item->rect(), QRectF(20, 100, 754, 160));
        // The drag's picture step leaves the caption hidden under the block.
        QVERIFY(!item->_label->isVisible());

        // Back to no report: only the fill and the bottom line remain.
        item->set_report_data({});
        QVERIFY(!item->_has_patient_data);
        QVERIFY(item->_label->isVisible());
        QCOMPARE(drawn_texts(item->_data_items), QStringList{});
        QCOMPARE(drawn<QGraphicsRectItem>(item->_data_items).size(), 1);
        QCOMPARE(placed(drawn<QGraphicsRectItem>(item->_data_items).first()), QRectF(20, 259, 754, 1));
        for (const ResizeHandle* handle : item->_handles) QVERIFY(!handle->isVisible());
    }

    void apply_settings_redraws_without_a_word_or_a_resize()
    {
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        // The spy is set up after the report, so it counts only what apply_settings() sends, which
        // has to be nothing.
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        item->apply_settings({{"height", 300}, {"width", 200}, {"label_age", "Years"}, {"bg_color", "#E3F2FD"}});
        QCOMPARE(changed.count(), 0);
        // Height and width are stored as settings and can be read back, but the block on the scene
        // isn't resized by them. The new label and colour, by contrast, show at once.
        QCOMPARE(item->rect(), QRectF(20, 100, 754, 120));
        QCOMPARE(item->get_settings().value("height"), QVariant(300));
        QVERIFY(drawn_text(item->_data_items, "Years:"));
        QCOMPARE(item->brush().color(), QColor("#E3F2FD"));
    }

    void the_panel_edits_and_announces_the_block_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QVariantMap>("stored");
        // An edit is written "key=value" for a list, as a bare key for a check box to be ticked,
        // and left empty to press the button without a change. The text "3" from the list has to
        // be stored as a number.
        QTest::newRow("columns from the panel's text") << "column_count=3" << QVariantMap{{"column_count", 3}};
        QTest::newRow("the name's bold label, both spellings")
            << "label_bold_name" << QVariantMap{{"label_bold_name", true}, {"label_bold_patient_name", true}};
        // The test sets the longer spelling to true beforehand. Pressing the button is enough to
        // level the two, and the value under the shorter key, false, is the one that remains.
        QTest::newRow("untouched: the shorter spelling wins")
            << "" << QVariantMap{{"label_bold_name", false}, {"label_bold_patient_name", false}};
    }
    void the_panel_edits_and_announces_the_block()
    {
        QFETCH(QString, edit);
        QFETCH(QVariantMap, stored);
        LabReports lab;
        CanvasView canvas;
        PatientProbe* item = place(canvas, QRectF(20, 100, 754, 120));
        // Sets just one of the two spellings, so they disagree when the panel opens and the row
        // shows which of them counts.
        item->apply_settings({{"label_bold_patient_name", true}});
        item->set_report_data(report_heading_from_record(lab.detail(lab.referred_report())));
        HeardSettings announced(item->item_signals);
        canvas.right_click(QPointF(300, 160));
        QPointer<PropertiesPopup> popup = item->_current_popup;
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("PATIENT INFO Settings"));
        QCOMPARE(panel_row_count(popup), 106);
        const QList<PopupField> fields = item->_get_popup_fields();
        const QString key = edit.section('=', 0, 0);
        // Relies on the panel having its rows in the same order as the list of popup fields: field
        // i is edited in row i. An empty key skips them all.
        for (int i = 0; i < fields.size(); ++i) {
            if (key.isEmpty() || fields.at(i).key != key) continue;
            // A list sits inside its row and has to be searched for, while for a switch the row is
            // itself the check box. section('=', 1) takes everything after the first equals sign.
            if (auto* box = panel_row(popup, i)->findChild<QComboBox*>()) box->setCurrentText(edit.section('=', 1));
            if (auto* box = qobject_cast<QCheckBox*>(panel_row(popup, i))) box->setChecked(true);
        }
        press_popup_button(popup, "applyBtn");
        QCOMPARE(announced.heard.size(), 1);
        const QVariantMap heard = announced.heard.first();
        QCOMPARE(heard.value("section"), QVariant("patient"));
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            // Looks at both the announced map and the item's own settings, since a value could
            // reach one and not the other.
            QCOMPARE(heard.value(it.key()), it.value());
            QCOMPARE(item->get_settings().value(it.key()), it.value());
        }
        // "section" belongs to the announcement alone and must not be stored with the settings.
        QVERIFY(!item->get_settings().contains("section"));
        // Checks the effect as well as the stored flag: the first field collected is the name, and
        // its label is bold as the row says. For the row about columns the key is absent from
        // `stored`, and an invalid QVariant reads as false, which is what is expected there.
        QCOMPARE(item->_collect_fields(report_heading_from_record(lab.detail(1))).first().label_bold,
                 stored.value("label_bold_name").toBool());
    }

    // Passes when the picture could be saved; the looks themselves aren't compared.
    void shows_the_block_on_the_page()
    {
        LabReports lab;
        CanvasView canvas;
        const ReportHeading detail = report_heading_from_record(lab.detail(lab.referred_report()));
        const QList<QPair<QString, QVariantMap>> looks{
            {"Horizontal", {}},
            {"Table", {{"layout", "Table"}, {"column_count", 3}, {"barcode_type", "Code128"}}},
            {"3-Column", {{"layout", "3-Column"}, {"show_phone", true}, {"barcode_position", "Left"}}},
            {"Compact", {{"layout", "Compact"}, {"barcode_type", "PDF417"}, {"barcode_position", "Center"}}},
        };
        double y = 20;
        for (const auto& [name, settings] : looks) {
            // The compact look is higher because its code is centred above the text: the code and
            // its gaps take 84 of the height before the line of values starts.
            PatientProbe* item = place(canvas, QRectF(20, y, 754, name == "Compact" ? 150 : 110));
            item->apply_settings(settings);
            item->set_report_data(detail);
            // The next block starts 20 below the real height of this one, which gives tops at 20,
            // 150, 280 and 410 and keeps the blocks apart.
            y += item->rect().height() + 20;
        }
        QVERIFY(canvas.view.grab().save(shot_path("canvas_patient_blocks")));
    }
};

QTEST_MAIN(TestPatientInfoItem)
#include "test_patient_info_item.moc"
