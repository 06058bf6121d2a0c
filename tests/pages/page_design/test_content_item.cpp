// The result table of the scene page fed from a stored report: its columns, test groups, stripes
// and flagged rows, sub-group headings, the height it needs, and how it answers the pointer.
#include "operations/reports/previewed_report.h"
#include "support/canvas_view.h"
#include "support/lab_reports.h"
#include "support/section_drawing.h"
#include "support/section_probe.h"
#include "support/shot_path.h"
#include "unwired/pages/page_design/preview_items/content_item.h"
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Lays out the result table in a scene and checks what is drawn: which texts, in what order, at
// which positions, over which fills. StoredResults writes results into a lab store and reads them
// back as the heading and rows that the item takes, and place puts an item on a canvas. A test
// then calls apply_settings and set_report_data and finds the pieces again in _table_items by
// their text, height or width. The probe only opens members of ContentItem to the tests. Title
// heights are measured, since they depend on the font.
class ContentProbe : public SectionProbe<ContentItem> {
public:
    using SectionProbe<ContentItem>::SectionProbe;
    using ContentItem::_has_data;
    using ContentItem::_show_handles;
    using ContentItem::_table_items;
};

// The scene takes ownership of the item, so the pointer handed back is good while the canvas lives
// and must not be deleted by the test.
ContentProbe* place(CanvasView& canvas, const QRectF& r)
{
    auto* item = new ContentProbe(r.x(), r.y(), r.width(), r.height());
    canvas.scene.addItem(item);
    return item;
}

// A stored report whose results name their tests (or not, with `test_name` null), read as the
// previews read it.
struct StoredResults {
    // The report is made before its results and read only after the last one is in. With an empty
    // list there are no rows, but the heading still names the report's test, CBC.
    explicit StoredResults(const QList<Record>& results)
    {
        report = lab.walk_in_report();
        for (const Record& row : results) lab.add_result(report, row);
        const PreviewedReport read = previewed_report_from_record(lab.detail(report));
        heading = read.heading;
        rows = read.rows;
    }
    LabReports lab;
    qint64 report = 0;
    std::optional<ReportHeading> heading;
    QList<ResultRow> rows;
};

// The test is a QVariant so that a result can carry an empty name or a null, which are used in
// different tests below. The reading and its range are the same in every row made here, so an
// abnormal look can come only from the flag.
Record result(const char* name, const QVariant& test, const char* group = "", int abnormal = 0)
{
    return {{"parameter_name", name},     {"result_value", "5.1"}, {"unit", "g/dL"},
            {"reference_range", "4 - 6"}, {"test_name", test},     {"parameter_group", group},
            {"is_abnormal", abnormal}};
}

// The x of each header text, in column order.
QList<double> header_xs(const ContentProbe* item)
{
    QList<double> xs;
    for (const char* header : {"Investigation", "Result", "Units", "Ref. Range"}) {
        xs << drawn_text(item->_table_items, header)->pos().x();
    }
    return xs;
}

// Rectangles `h` high, as "x y w fill" in drawing order.
QStringList bands(const ContentProbe* item, double h)
{
    // Height tells the parts apart: with the default settings 26 finds the column headers and 24
    // finds both rows and sub-group headings. The match is exact, so h must be the very height
    // drawn.
    QStringList out;
    for (const QGraphicsRectItem* r : drawn<QGraphicsRectItem>(item->_table_items)) {
        const QRectF p = placed(r);
        if (p.height() != h) continue;
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(p.x())
                   .arg(p.y())
                   .arg(p.width())
                   .arg(r->brush().color().name(QColor::HexArgb).toUpper());
    }
    return out;
}

}  // namespace

class TestContentItem : public QObject {
    Q_OBJECT

private slots:
    void columns_share_the_width_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QList<double>>("texts");
        QTest::addColumn<QList<double>>("bars");  // left edges of the column separators
        // The table is 600 less 15 on each side, 570 wide, and a text stands 4 inside its column.
        // The columns start at 0, 35, 55 and 70 percent, so the second text is at 15 + 199.5 + 4 =
        // 218.5.
        QTest::newRow("defaults") << QVariantMap{} << QList<double>{19, 218.5, 332.5, 418} << QList<double>{};
        // Shares are divided by their sum: four times 40 makes 160, so each column gets a quarter
        // of 570, 142.5, and the second text moves to 161.5.
        QTest::newRow("shares need not add to 100") << QVariantMap{{"col1_width_pct", 40},
                                                                   {"col2_width_pct", 40},
                                                                   {"col3_width_pct", 40},
                                                                   {"col4_width_pct", 40}}
                                                    << QList<double>{19, 161.5, 304, 446.5} << QList<double>{};
        QTest::newRow("50, 30, 10, 10") << QVariantMap{{"col1_width_pct", 50},
                                                       {"col2_width_pct", 30},
                                                       {"col3_width_pct", 10},
                                                       {"col4_width_pct", 10}}
                                        << QList<double>{19, 304, 475, 532} << QList<double>{};
        // Shares are measured against their sum, so a sum of 0 is a case of its own: the columns
        // get no width, and the texts must still land on a real position.
        QTest::newRow("shares adding to 0 stack every text at the left")
            << QVariantMap{{"col1_width_pct", 0}, {"col2_width_pct", 0}, {"col3_width_pct", 0}, {"col4_width_pct", 0}}
            << QList<double>{19, 19, 19, 19} << QList<double>{};
        // The first inner edge is at 15 + 199.5 = 214.5, so a bar 2 wide centred on it starts at
        // 213.5. The texts do not move to make room.
        QTest::newRow("separators centred on the inner edges")
            << QVariantMap{{"col_separator_width", 2}} << QList<double>{19, 218.5, 332.5, 418}
            << QList<double>{213.5, 327.5, 413};
        QTest::newRow("own margins and pads")
            << QVariantMap{{"table_margin_left", 40}, {"table_margin_right", 0}, {"table_header_pad_h", 0}}
            << QList<double>{40, 40 + 560 * 0.35, 40 + 560 * 0.55, 40 + 560 * 0.7} << QList<double>{};
    }
    void columns_share_the_width()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QList<double>, texts);
        QFETCH(QList<double>, bars);
        StoredResults stored({result("Hb", "CBC")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 300));
        item->apply_settings(settings);
        item->set_report_data(stored.heading, stored.rows);
        const QList<double> xs = header_xs(item);
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qFuzzyCompare(xs.at(i), texts.at(i)), qPrintable(QString::number(xs.at(i))));
        // The cells stand under their headers.
        const double pad_shift =
            settings.value("table_row_pad_h", 4).toDouble() - settings.value("table_header_pad_h", 4).toDouble();
        // Cells have a pad of their own. Where the header pad is set to 0 the row pad stays at 4,
        // so the cell stands 4 to the right of its header.
        QVERIFY(qFuzzyCompare(drawn_text(item->_table_items, "5.1")->pos().x(), texts.at(1) + pad_shift));
        QList<double> separators;
        for (const QGraphicsRectItem* r : drawn<QGraphicsRectItem>(item->_table_items)) {
            if (placed(r).width() == 2) separators << placed(r).x();
        }
        // One set in the header and one in the row; none on the title bar.
        QCOMPARE(separators, bars + bars);
    }

    void a_test_stacks_title_bar_header_and_rows_data()
    {
        QTest::addColumn<int>("results");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<double>("header_top");  // less the title's height
        // 18 is the 6 above the title plus 12 below it for the bar and its gaps; without the bar
        // 10 is left below, which gives 16.
        QTest::newRow("one result") << 1 << QVariantMap{} << 18.0;
        QTest::newRow("three results") << 3 << QVariantMap{} << 18.0;
        QTest::newRow("no results: title and header") << 0 << QVariantMap{} << 18.0;
        QTest::newRow("without the title bar") << 2 << QVariantMap{{"title_separator", false}} << 16.0;
    }
    void a_test_stacks_title_bar_header_and_rows()
    {
        QFETCH(int, results);
        QFETCH(QVariantMap, settings);
        QFETCH(double, header_top);
        QList<Record> rows;
        for (int i = 0; i < results; ++i) rows << result(qPrintable(QString("P%1").arg(i)), "CBC");
        StoredResults stored(rows);
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 120));
        item->apply_settings(settings);
        item->set_report_data(stored.heading, stored.rows);
        const QGraphicsTextItem* title = drawn_text(item->_table_items, "CBC");
        QVERIFY(title);
        const double h = title->boundingRect().height();
        QCOMPARE(title->pos(), QPointF(15, 6));
        QVERIFY(title->font().bold());
        QCOMPARE(title->defaultTextColor(), QColor("#0D9488"));
        const QStringList header = bands(item, 26);
        QCOMPARE(header, QStringList{QStringLiteral("15 %1 570 #FF0D9488").arg(header_top + h)});
        // The header is 26 high with 2 below it, so the rows begin 28 further down. For three
        // results the needed height is 18 + h + 28 + 72 + 6 = 124 + h, already more than the
        // item's 120.
        const double first_row = header_top + h + 28;
        for (int k = 0; k < results; ++k) {
            QCOMPARE(drawn_text(item->_table_items, QString("P%1").arg(k))->pos(), QPointF(19, first_row + 24 * k + 1));
        }
        QCOMPARE(item->content_required_height(), std::optional<double>(first_row + 24 * results + 6));
        // The table runs past a rectangle too short for it; the item keeps its size.
        QCOMPARE(item->rect(), QRectF(0, 0, 600, 120));
    }

    void groups_stripes_and_flags_the_rows()
    {
        // Tests stand in the order in which they first appear and gather their later results, so
        // WBC joins CBC although LDL comes before it. Note has a null test name and goes under
        // Ungrouped. Sub-group names are trimmed, so the padded Red cells opens no second heading,
        // and MCH, with a blank group, follows MCV without a heading.
        StoredResults stored({result("Hb", "CBC", "Red cells"), result("RBC", "CBC", " Red cells "),
                              result("LDL", "Lipid"), result("WBC", "CBC", "White cells", 1),
                              result("Note", QVariant()), result("MCV", "CBC", "White cells"),
                              result("MCH", "CBC", "")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 600));
        item->set_report_data(stored.heading, stored.rows);
        const QStringList cells{"Investigation", "Result", "Units", "Ref. Range"};
        const auto row = [](const char* name) { return QStringList{name, "5.1", "g/dL", "4 - 6"}; };
        QCOMPARE(drawn_texts(item->_table_items), QStringList{"CBC"} + cells + QStringList{"Red cells"} + row("Hb")
                                                      + row("RBC") + QStringList{"White cells"} + row("WBC")
                                                      + row("MCV") + row("MCH") + QStringList{"Lipid"} + cells
                                                      + row("LDL") + QStringList{"Ungrouped"} + cells + row("Note"));
        // Row and heading bands in order: the headings tinted, the stripes restarting per test,
        // the flagged row in the abnormal colour.
        QStringList fills;
        for (const QString& band : bands(item, 24)) fills << band.section(' ', 3);
        // A heading does not count in the striping but a flagged row does: in CBC the rows run
        // light grey, white, flagged, white, light grey, so MCV is white as the fourth row. LDL
        // and Note are first rows of their tests and start again at light grey.
        QCOMPARE(fills, (QStringList{"#190D9488", "#FFF9FAFB", "#FFFFFFFF", "#190D9488", "#FFFFEBEE", "#FFFFFFFF",
                                     "#FFF9FAFB", "#FFF9FAFB", "#FFF9FAFB"}));
        const QGraphicsTextItem* heading = drawn_text(item->_table_items, "Red cells");
        QCOMPARE(heading->pos().x(), 21.0);
        QCOMPARE(heading->font().pointSizeF(), 9.0);
        QVERIFY(heading->font().bold());
        const QGraphicsTextItem* flagged = drawn_text(item->_table_items, "WBC");
        // The flag shows in the fill alone; the text keeps its colour and weight.
        QCOMPARE(flagged->defaultTextColor(), QColor("#000000"));
        QVERIFY(!flagged->font().bold());
        // The second test's title stands 12 below the first test's last row.
        const QGraphicsTextItem* mch = drawn_text(item->_table_items, "MCH");
        // A cell's text stands 1 below the top of its row, so taking 1 off gives the row's top and
        // adding 24 its end.
        QCOMPARE(drawn_text(item->_table_items, "Lipid")->pos().y(), mch->pos().y() - 1 + 24 + 12);
    }

    void names_one_group_when_no_result_names_its_test_data()
    {
        QTest::addColumn<bool>("with_report");
        QTest::addColumn<QString>("title");
        QTest::newRow("after the report's test") << true << "CBC";
        QTest::newRow("without a report") << false << "Diagnostic Report";
    }
    void names_one_group_when_no_result_names_its_test()
    {
        QFETCH(bool, with_report);
        QFETCH(QString, title);
        // Both names are empty, so there is a single table, titled after the report or, without
        // one, with a fixed text. Ungrouped, as seen above, appears where other results do name
        // their test.
        StoredResults stored({result("Hb", ""), result("WBC", "")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 300));
        item->set_report_data(with_report ? stored.heading : std::nullopt, stored.rows);
        QCOMPARE(drawn_texts(item->_table_items).mid(0, 1), QStringList{title});
        QVERIFY(drawn_text(item->_table_items, "WBC"));
    }

    void texts_are_plain_and_run_on()
    {
        StoredResults stored({{{"parameter_name", "<b>Glucose</b>"},
                               {"result_value", "Very long result text that runs into the next column"},
                               {"test_name", "<i>Sugar</i>"}}});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 300));
        item->set_report_data(stored.heading, stored.rows);
        QVERIFY(drawn_text(item->_table_items, "<b>Glucose</b>"));
        QVERIFY(drawn_text(item->_table_items, "<i>Sugar</i>"));
        // 114 is the width of the result column, 20 percent of 570. A wider text was neither
        // wrapped nor cut to fit, and the single band of 24 shows that the row did not grow for
        // it.
        QVERIFY(drawn_text(item->_table_items, "Very long result text that runs into the next column")
                    ->boundingRect()
                    .width()
                > 114);
        QCOMPARE(bands(item, 24).size(), 1);
    }

    void is_inert_without_a_table()
    {
        StoredResults stored({result("Hb", "CBC")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 794, 200));
        QVERIFY(item->_label->isVisible());
        QCOMPARE(item->_label->toPlainText(), QString("REPORT DATA"));
        // The second point counts as the bottom edge once there is a table, as the list of edges
        // below shows. Until then hovering there changes neither pen nor cursor, and a drag from
        // it leaves the height alone.
        canvas.hover(QPointF(400, 100));
        canvas.hover(QPointF(400, 195));
        QCOMPARE(item->pen().style(), Qt::NoPen);
        QCOMPARE(canvas.cursor(), Qt::ArrowCursor);
        canvas.drag(QPointF(400, 195), QPointF(400, 260));
        QCOMPARE(item->rect(), QRectF(0, 0, 794, 200));
        canvas.leave();

        item->set_report_data(stored.heading, stored.rows);
        QVERIFY(!item->_label->isVisible() && !item->_upload_label->isVisible());
        const double needed = *item->content_required_height();
        const QList<QPair<QPointF, QString>> edges{
            {{400, 5}, "top"}, {{400, 195}, "bottom"}, {{3, 100}, "left"}, {{790, 100}, "right"}, {{400, 100}, ""}};
        for (const auto& [point, edge] : edges) QCOMPARE(item->_detect_edge(point), edge);
        canvas.hover(QPointF(400, 100));
        QCOMPARE(item->pen(), QPen(QColor("#4CAF50"), 2, Qt::DashLine));
        for (const ResizeHandle* handle : item->_handles) QVERIFY(handle->isVisible());
        // A drag resizes the rectangle, not the table, and brings no caption back.
        canvas.drag(QPointF(790, 100), QPointF(600, 100));
        // The pointer goes 190 to the left, so the width 794 becomes 604. The table keeps its old
        // width of 794 - 30 = 764, so its last column still starts at 15 + 764 * 0.7.
        QCOMPARE(item->rect(), QRectF(0, 0, 604, 200));
        QCOMPARE(drawn_text(item->_table_items, "Ref. Range")->pos().x(), 15 + 764 * 0.7 + 4);
        QVERIFY(!item->_label->isVisible());
        // A new row height redraws at once, at the new width.
        item->apply_settings({{"table_row_height", 30}});
        // There is one row, so 30 in place of 24 adds 6. The redraw also catches up with the drag:
        // the table is now 604 - 30 = 574 wide.
        QCOMPARE(*item->content_required_height(), needed + 6);
        QCOMPARE(drawn_text(item->_table_items, "Ref. Range")->pos().x(), 15 + 574 * 0.7 + 4);

        canvas.leave();
        item->set_report_data({}, {});
        QVERIFY(!item->_has_data());
        QVERIFY(item->_label->isVisible());
        QVERIFY(item->_table_items.isEmpty());
        // Taking the table away keeps the last measured height instead of clearing it.
        QCOMPARE(*item->content_required_height(), needed + 6);
        // Asked for directly, since hovering does nothing without a table; the handles must stay
        // hidden even so.
        item->_show_handles(true);
        for (const ResizeHandle* handle : item->_handles) QVERIFY(!handle->isVisible());
        QCOMPARE(item->_detect_edge(QPointF(400, 5)), QString());
    }

    void the_panel_redraws_and_announces_the_section()
    {
        StoredResults stored({result("Hb", "CBC")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 0, 600, 300));
        item->set_report_data(stored.heading, stored.rows);
        QSignalSpy quiet(&item->item_signals, &ItemSignals::settingsChanged);
        // A settings call redraws but sends no signal, and the height in it is not taken over: the
        // rectangle stays 300 high.
        item->apply_settings({{"height", 500}, {"title_color", "#AA0000"}});
        QCOMPARE(quiet.count(), 0);
        QCOMPARE(item->rect(), QRectF(0, 0, 600, 300));
        QCOMPARE(drawn_text(item->_table_items, "CBC")->defaultTextColor(), QColor("#AA0000"));

        HeardSettings announced(item->item_signals);
        canvas.right_click(QPointF(300, 150));
        QPointer<PropertiesPopup> popup = item->_current_popup;
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("REPORT DATA Settings"));
        // The panel's rows are counted exactly, so adding or removing one there has to be matched
        // here.
        QCOMPARE(panel_row_count(popup), 59);
        press_popup_button(popup, "applyBtn");
        QCOMPARE(announced.heard.size(), 1);
        QVariantMap expected = item->get_settings();
        expected.insert("section", "content");
        QCOMPARE(announced.heard.first(), expected);
    }

    void shows_the_table_on_the_page()
    {
        StoredResults stored({result("Haemoglobin", "Complete Blood Count", "Red cells"),
                              result("RBC count", "Complete Blood Count", "Red cells"),
                              result("WBC count", "Complete Blood Count", "White cells", 1),
                              result("Neutrophils", "Complete Blood Count", "White cells"),
                              result("LDL cholesterol", "Lipid Profile", "", 1),
                              result("HDL cholesterol", "Lipid Profile")});
        CanvasView canvas;
        ContentProbe* item = place(canvas, QRectF(0, 40, 794, 420));
        // Both settings differ from the defaults, which draw no separators and start the title at
        // the left margin. The picture is not compared; the last check fails only if it cannot be
        // saved.
        item->apply_settings({{"col_separator_width", 1}, {"title_align", "Center"}});
        item->set_report_data(stored.heading, stored.rows);
        QVERIFY(canvas.view.grab().save(shot_path("canvas_result_table")));
    }
};

QTEST_MAIN(TestContentItem)
#include "test_content_item.moc"
