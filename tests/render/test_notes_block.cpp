/*
 * Paints the notes box onto an A4 canvas and judges it by the height render_notes returns and by
 * counting or sampling pixels. paint_notes serves the tests as the way in: it hands back the image
 * and writes the returned height through a pointer. The two _data slots supply rows to the tests
 * they are named after, which Qt Test runs once per row. The tests share nothing but the constant
 * section rectangle, so their order does not matter.
 */
#include "canvas_probe.h"

#include "render/page/notes_block.h"

#include <QtTest>

namespace {

const QRectF kSection(20, 100, 754, 60);

QImage paint_notes(const QVariantMap& settings, double* used, const QRectF& rect = kSection)
{
    return paint_canvas(QSizeF(794, 1123), 96,
                        [&](QPainter& painter) { *used = PageRenderer::render_notes(painter, rect, settings); });
}

QString long_notes()
{
    QString text;
    for (int i = 0; i < 12; ++i) {
        text += QStringLiteral("<p>Line %1 of the remarks on this specimen.</p>").arg(i);
    }
    return text;
}

}  // namespace

class NotesBlockTest : public QObject {
    Q_OBJECT

private slots:
    void empty_notes_take_no_room_data();
    void empty_notes_take_no_room();
    void designer_shows_placeholder_for_empty_notes();
    void box_is_as_tall_as_the_text_data();
    void box_is_as_tall_as_the_text();
    void text_colour_applies_where_html_sets_none();
    void narrow_section_lays_text_out_ten_wide();
};

void NotesBlockTest::empty_notes_take_no_room_data()
{
    QTest::addColumn<QVariant>("notes");
    QTest::newRow("missing") << QVariant();
    QTest::newRow("empty paragraph") << QVariant("<p></p>");
    QTest::newRow("blanks in html") << QVariant("<p>  &nbsp; </p>");
}

void NotesBlockTest::empty_notes_take_no_room()
{
    QFETCH(QVariant, notes);
    // The red fill and the border are here to be caught: a box painted for empty notes would leave
    // ink even without text.
    QVariantMap settings{{"bg_color", "#FF0000"}, {"border_width", 2}};
    if (notes.isValid()) {
        settings.insert("notes_text", notes);
    }
    // Starts at -1 so that a height of 0 can come only from render_notes.
    double used = -1;
    const QImage page = paint_notes(settings, &used);
    QCOMPARE(used, 0.0);
    QCOMPARE(count_ink(page, page.rect()), 0);
}

void NotesBlockTest::designer_shows_placeholder_for_empty_notes()
{
    double used = 0;
    // Whatever the padding and border ask for, the placeholder must report the section's own
    // height, 60. The section therefore ends at y = 160, and the last ink check starts just below
    // it, at 162.
    const QImage page = paint_notes({{"_design_mode", true}, {"padding_top", 30}, {"border_width", 4}}, &used);
    QCOMPARE(used, kSection.height());
    // Dashed grey outline along the top edge, with gaps.
    const int grey = count_color(page, QRect(20, 100, 754, 1), QColor("#BDBDBD"), 12);
    QVERIFY(grey > 100 && grey < 700);
    // Caption inside, nothing below the section.
    QVERIFY(count_ink(page, QRect(300, 110, 200, 40)) > 0);
    QCOMPARE(count_ink(page, QRect(0, 162, 794, 900)), 0);
}

void NotesBlockTest::box_is_as_tall_as_the_text_data()
{
    QTest::addColumn<QString>("notes");
    QTest::newRow("short text") << QStringLiteral("Specimen haemolysed.");
    QTest::newRow("longer than the section") << long_notes();
}

void NotesBlockTest::box_is_as_tall_as_the_text()
{
    QFETCH(QString, notes);
    double used = 0;
    const QImage page = paint_notes({{"notes_text", notes}, {"bg_color", "#FFFDE7"}}, &used, kSection);
    QVERIFY(used > 12);
    const QColor bg("#FFFDE7");
    // The box starts at y = 100, so a returned height of 40.6 gives 140 here. The samples at 138
    // and 141 then sit on either side of the edge, clear of the row where the edge may be blended.
    const int bottom = static_cast<int>(kSection.y() + used);
    // The fill ends where the returned height says, whatever the section's own height.
    QVERIFY(same_color(page.pixelColor(5 + 20, bottom - 2), bg, 2));
    QVERIFY(same_color(page.pixelColor(5 + 20, bottom + 1), Qt::white, 2));
    QVERIFY(count_ink(page, QRect(20, 100, 754, static_cast<int>(used)), bg) > 0);
}

void NotesBlockTest::text_colour_applies_where_html_sets_none()
{
    double used = 0;
    const QImage page = paint_notes({{"notes_text", "<p><span style='color:#FF0000'>Flagged</span> checked twice</p>"},
                                     {"text_color", "#0000FF"},
                                     {"font_size", 16}},
                                    &used);
    const QRect area(20, 100, 754, static_cast<int>(used));
    QVERIFY(count_color(page, area, Qt::red, 40) > 10);
    QVERIFY(count_color(page, area, Qt::blue, 40) > 10);
}

void NotesBlockTest::narrow_section_lays_text_out_ten_wide()
{
    double narrow = 0;
    double wide = 0;
    // The same words at 15 and at 300 units: the narrow text has to wrap into more lines, which
    // shows as a greater height.
    paint_notes({{"notes_text", "one two three"}}, &narrow, QRectF(0, 0, 15, 60));
    paint_notes({{"notes_text", "one two three"}}, &wide, QRectF(0, 0, 300, 60));
    QVERIFY(narrow > wide);
}

QTEST_MAIN(NotesBlockTest)
#include "test_notes_block.moc"
