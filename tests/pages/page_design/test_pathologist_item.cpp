// The signing pathologists of a stored report on the scene page: their columns or stack, the
// alignment of lines and signatures, the signature beside or around the text, the free lines
// under the first block, and when the blocks are drawn again.
#include "operations/pathologists/signing_pathologists.h"
#include "support/canvas_view.h"
#include "support/lab_reports.h"
#include "support/section_drawing.h"
#include "support/section_probe.h"
#include "support/shot_path.h"
#include "unwired/pages/page_design/preview_items/pathologist_item.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The using-declaration opens the item's list of drawn parts to the tests, which judge a drawing
// by the positions, fonts and colours of those parts instead of by pixels.
class PathologistProbe : public SectionProbe<PathologistItem> {
public:
    using SectionProbe<PathologistItem>::SectionProbe;
    using PathologistItem::_data_items;
};

PathologistProbe* place(CanvasView& canvas, const QRectF& r)
{
    // The scene owns the item once it is added, so the tests don't delete the pointer, and it
    // stays good only as long as the canvas lives.
    auto* item = new PathologistProbe(r.x(), r.y(), r.width(), r.height());
    canvas.scene.addItem(item);
    return item;
}

// A signature picture `width` x 30, so it shows at that width.
QString signature(const QTemporaryDir& dir, const QString& name, int width)
{
    QImage image(width, 30, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before the two strokes are
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor("#1A237E"), 2));
    painter.drawLine(2, 24, width - 2, 6);
    painter.drawLine(width / 3, 4, width / 2, 26);
    // Painting is ended before the image is saved, so the file gets the finished strokes and no
    // painter still holds the image.
    painter.end();
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Gives a signer three text lines: name, designation and education. Without `sig` the signature is
// an empty text, which makes the item turn to the laboratory's file if one is set.
Record doctor(const QString& name, const QVariant& sig = QString())
{
    return {
        {"name", name}, {"designation", "Consultant Pathologist"}, {"education", "MD (Pathology)"}, {"signature", sig}};
}

// Stores a walk-in report, has it signed by the given pathologists and keeps the signers as
// converted from the stored records. The tests thus feed the item what the record conversion
// yields, not rows built by hand.
struct Signers {
    Signers(const Records& pathologists)
        : report(lab.walk_in_report()), rows(signing_pathologists_from_records(lab.sign(report, pathologists)))
    {}
    // The order of these members matters: C++ initialises them as declared, `report` is made from
    // `lab`, and `rows` needs both.
    LabReports lab;
    qint64 report;
    SigningPathologists rows;
};

QList<QPointF> picture_corners(const PathologistProbe* item)
{
    QList<QPointF> corners;
    for (const QGraphicsPixmapItem* p : drawn<QGraphicsPixmapItem>(item->_data_items)) corners << p->pos();
    return corners;
}

}  // namespace

// Qt Test runs a slot once per row that its `_data` twin adds, and QFETCH finds a column by name
// and type, so a column has to be changed in both places. The expected positions come from fixed
// distances: 10 from the block's sides, 8 from its top, 5 inside a column, 19 per text line.
class TestPathologistItem : public QObject {
    Q_OBJECT

private slots:
    void blocks_stand_side_by_side_or_stacked_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("signers");
        QTest::addColumn<QList<QPointF>>("names");  // each name line's top-left with "Left" alignment
        // The block is 620 wide; 10 off at both sides leaves 600, so three columns are 200 wide
        // and start at 10, 210 and 410. The inset of 5 gives 15, 215 and 415, and the top is 100 +
        // 8.
        QTest::newRow("three side by side") << "Horizontal" << 3 << QList<QPointF>{{15, 108}, {215, 108}, {415, 108}};
        QTest::newRow("one takes the whole width") << "Horizontal" << 1 << QList<QPointF>{{15, 108}};
        // Three lines of 19 make 57, and a gap of 5 puts the second block 62 below the first.
        QTest::newRow("stacked") << "Vertical" << 2 << QList<QPointF>{{15, 108}, {15, 108 + 62}};
        QTest::newRow("any other layout stacks") << "Grid" << 2 << QList<QPointF>{{15, 108}, {15, 108 + 62}};
    }
    void blocks_stand_side_by_side_or_stacked()
    {
        QFETCH(QString, layout);
        QFETCH(int, signers);
        QFETCH(QList<QPointF>, names);
        Records pathologists;
        // Adding to a char gives an int, so QChar is needed to make arg() insert a letter: 0
        // becomes "A. Rao", 2 becomes "C. Rao".
        for (int i = 0; i < signers; ++i) pathologists << doctor(QString("%1. Rao").arg(QChar('A' + i)));
        Signers stored(pathologists);
        CanvasView canvas;
        PathologistProbe* item = place(canvas, QRectF(0, 100, 620, 120));
        // The settings go in before the signers because setting the signers is what draws; the
        // other order would leave the blocks in the old layout.
        item->apply_settings({{"layout", layout}, {"align", "Left"}});
        item->set_pathologist(stored.rows);
        for (int i = 0; i < signers; ++i) {
            const QGraphicsTextItem* name = drawn_text(item->_data_items, QString("%1. Rao").arg(QChar('A' + i)));
            QVERIFY(name);
            QCOMPARE(name->pos(), names.at(i));
            QVERIFY(name->font().bold());
            QCOMPARE(name->defaultTextColor(), QColor("#333333"));
            // A signer adds three texts in the order name, designation, education, so the
            // designation of signer 1 is text 4. The index holds only while no free lines are
            // drawn.
            const QGraphicsTextItem* designation = drawn<QGraphicsTextItem>(item->_data_items).at(3 * i + 1);
            QCOMPARE(designation->pos(), names.at(i) + QPointF(0, 19));
            QCOMPARE(designation->defaultTextColor(), QColor("#666666"));
        }
        QVERIFY(!item->_label->isVisible());
    }

    void aligns_lines_and_signatures_in_their_column_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<double>("x");
        // The column runs from 10 to 210. An 80-wide picture ends 5 before its right edge at 125,
        // is centred at 10 + (200 - 80) / 2 = 70, or starts at 15.
        QTest::newRow("Right") << "Right" << 125.0;
        QTest::newRow("Center") << "Center" << 70.0;
        QTest::newRow("Left") << "Left" << 15.0;
        QTest::newRow("any other is Left") << "Justify" << 15.0;
    }
    void aligns_lines_and_signatures_in_their_column()
    {
        QFETCH(QString, align);
        QFETCH(double, x);
        // Declared before the canvas and so destroyed after it: the folder with the picture
        // outlasts the item that shows it.
        QTemporaryDir dir;
        Signers stored({doctor("A. Rao", signature(dir, "rao.png", 80))});
        CanvasView canvas;
        PathologistProbe* item = place(canvas, QRectF(0, 0, 220, 150));
        item->apply_settings({{"align", align}, {"show_signature", true}, {"signature_position", "Before Text"}});
        item->set_pathologist(stored.rows);
        // The 80-wide signature in the column at x 10, 200 wide; then the lines below it.
        QCOMPARE(picture_corners(item), QList<QPointF>{QPointF(x, 8)});
        const QGraphicsTextItem* name = drawn_text(item->_data_items, "A. Rao");
        const double tw = name->boundingRect().width();
        // The width of the text depends on the font at hand, so it is measured and put through the
        // same three formulas as the picture. The name stands 35 below the top: 30 for the picture
        // and 5 for the gap.
        const double expected = align == "Right" ? 10 + 200 - tw - 5 : align == "Center" ? 10 + (200 - tw) / 2 : 15;
        QCOMPARE(name->pos(), QPointF(expected, 8 + 35));
    }

    void places_the_signature_around_the_text_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<int>("sig_width");      // 0: a file that is no picture
        QTest::addColumn<QVariantMap>("shown");  // show flags besides the name
        QTest::addColumn<QList<QPointF>>("signatures");
        QTest::addColumn<double>("name_x");      // -1: right-aligned in the text column ending at
                                                 // 10 + 200 - reserve; -2: no text at all
        QTest::addColumn<double>("next_block");  // where the second stacked block starts, less 8
        const QVariantMap all{};
        // With the name alone the text is 19 high, less than the 35 kept for a signature beside
        // it. The block's height then comes from that minimum: 35 + 5 = 40.
        const QVariantMap name_left{{"show_designation", false}, {"show_education", false}, {"align", "Left"}};
        // The picture follows 57 of text, and its right edge is 5 inside the column: 210 - 60 - 5
        // = 145. The block takes 57 + 35 + 5 = 97; without a picture the 35 falls away and 62
        // remain.
        QTest::newRow("After Text") << "After Text" << 60 << all << QList<QPointF>{{145, 8 + 57}} << -1.0 << 97.0;
        QTest::newRow("After Text, no picture") << "After Text" << 0 << all << QList<QPointF>{} << -1.0 << 62.0;
        QTest::newRow("Before Text") << "Before Text" << 60 << all << QList<QPointF>{{145, 8}} << -1.0 << 97.0;
        QTest::newRow("Left Before Text")
            << "Left Before Text" << 60 << name_left << QList<QPointF>{{15, 8}} << 85.0 << 40.0;
        QTest::newRow("Left Before Text, no picture: at least 35")
            << "Left Before Text" << 0 << name_left << QList<QPointF>{} << 15.0 << 40.0;
        // Here text and picture share the height, and 57 of text exceeds 35, so the next block
        // starts after 57 + 5 = 62.
        QTest::newRow("Right After Text")
            << "Right After Text" << 60 << all << QList<QPointF>{{145, 8}} << -1.0 << 62.0;
        QTest::newRow("an unknown position draws no lines") << "Below" << 60 << all << QList<QPointF>{} << -2.0 << 5.0;
    }
    void places_the_signature_around_the_text()
    {
        QFETCH(QString, position);
        QFETCH(int, sig_width);
        QFETCH(QVariantMap, shown);
        QFETCH(QList<QPointF>, signatures);
        QFETCH(double, name_x);
        QFETCH(double, next_block);
        QTemporaryDir dir;
        QString sig = dir.filePath("rao.png");
        // Width 0 stands for a file that exists but holds no image, so a mere check that the path
        // exists would not be enough to pass these rows.
        if (sig_width > 0) {
            sig = signature(dir, "rao.png", sig_width);
        } else {
            QFile file(sig);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        // The second signer has no signature, so its name stands at the very top of its block in
        // the positions tested, and its y tells how high the first block came out.
        Signers stored({doctor("A. Rao", sig), doctor("B. Das")});
        CanvasView canvas;
        PathologistProbe* item = place(canvas, QRectF(0, 0, 220, 300));
        QVariantMap settings{{"layout", "Vertical"}, {"show_signature", true}, {"signature_position", position}};
        settings.insert(shown);
        item->apply_settings(settings);
        item->set_pathologist(stored.rows);
        QCOMPARE(picture_corners(item), signatures);
        const QGraphicsTextItem* name = drawn_text(item->_data_items, "A. Rao");
        if (name_x == -2) {
            QCOMPARE(drawn_texts(item->_data_items), QStringList{});
            return;
        }
        QVERIFY(name);
        // Only a picture at the right narrows the text column, by its width and a gap of 10. The
        // text then ends at 210 - 70 - 5 = 135, which is 10 left of the picture at 145.
        const double reserve = position == "Right After Text" && sig_width > 0 ? 70 : 0;
        QCOMPARE(name->pos().x(), name_x >= 0 ? name_x : 10 + 200 - reserve - name->boundingRect().width() - 5);
        const QGraphicsTextItem* second = drawn_text(item->_data_items, "B. Das");
        QVERIFY(second);
        QCOMPARE(second->pos().y(), 8 + next_block);
    }

    // The three pictures differ in width, so the width alone tells which file was used: 90 for the
    // signer's own, 40 for the laboratory's, 120 for the path in a record.
    void the_signature_file_falls_back_to_the_laboratorys()
    {
        QTemporaryDir dir;
        const QString own = signature(dir, "own.png", 90);
        const QString lab_wide = signature(dir, "lab.png", 40);
        Signers stored({doctor("A. Rao", own), doctor("B. Das")});
        SigningPathologists signers = stored.rows;
        // This signer's record names its file under "signature_path" where the stored ones use
        // "signature"; the conversion has to accept both keys.
        signers << signing_pathologist_from_record(
            {{"name", "C. Menon"}, {"signature_path", signature(dir, "alt.png", 120)}});
        CanvasView canvas;
        PathologistProbe* item = place(canvas, QRectF(0, 0, 620, 150));
        item->apply_settings({{"show_signature", true}, {"align", "Left"}, {"global_sig_path", lab_wide}});
        item->set_pathologist(signers);
        QStringList widths;
        for (const QGraphicsPixmapItem* p : drawn<QGraphicsPixmapItem>(item->_data_items)) {
            widths << QString::number(p->pixmap().width());
        }
        QCOMPARE(widths, (QStringList{"90", "40", "120"}));
        // Without the laboratory's file the second signer shows none, and nothing else changes.
        item->apply_settings({{"global_sig_path", dir.filePath("gone.png")}});
        item->set_pathologist(signers);
        QCOMPARE(drawn<QGraphicsPixmapItem>(item->_data_items).size(), 2);
    }

    void free_lines_follow_the_first_block_only()
    {
        Signers stored({doctor("A. Rao"), doctor("B. Das")});
        for (const QString layout : {"Horizontal", "Vertical"}) {
            CanvasView canvas;
            PathologistProbe* item = place(canvas, QRectF(0, 0, 620, 300));
            // The three fields differ on purpose: the first is complete, the second has a value
            // but an empty label and is dropped, the third has a label without a value and shows a
            // dash.
            item->apply_settings({{"layout", layout},
                                  {"flex_field_1_label", "Reg. No"},
                                  {"flex_field_1_value", "MCI-4471"},
                                  {"flex_field_2_label", ""},
                                  {"flex_field_2_value", "hidden"},
                                  {"flex_field_3_label", "Lab"}});
            item->set_pathologist(stored.rows);
            const QStringList texts = drawn_texts(item->_data_items);
            QCOMPARE(texts.count("Reg. No:"), 1);
            QVERIFY(!texts.contains("hidden"));
            QCOMPARE(drawn_text(item->_data_items, "Reg. No:")->pos(), QPointF(15, 8 + 57));
            QCOMPARE(drawn_text(item->_data_items, "MCI-4471")->pos(), QPointF(80, 8 + 57));
            QVERIFY(drawn_text(item->_data_items, "MCI-4471")->font().bold());
            // The dropped second field leaves no gap: "Lab" is one line of 19 below "Reg. No".
            QCOMPARE(drawn_text(item->_data_items, "Lab:")->pos().y(), 8 + 57 + 19.0);
            QVERIFY(drawn_text(item->_data_items, "\u2014"));
            // The first block now has five lines, 5 * 19 + 5 = 100. Side by side, the second block
            // isn't pushed down by the free lines, so this holds for the stack alone.
            if (layout == "Vertical") QCOMPARE(drawn_text(item->_data_items, "B. Das")->pos().y(), 8 + 100.0);
        }
    }

    // The order of the steps carries the test: new settings are stored without redrawing, the
    // panel's button then makes them visible, and an empty list of signers brings the caption
    // back.
    void draws_only_when_asked()
    {
        Signers stored({doctor("A. Rao")});
        CanvasView canvas;
        PathologistProbe* item = place(canvas, QRectF(0, 0, 620, 150));
        QVERIFY(item->_label->isVisible());
        QCOMPARE(item->_label->toPlainText(), QString("PATHOLOGIST"));
        item->set_pathologist(stored.rows.first());
        const QPointF at = drawn_text(item->_data_items, "A. Rao")->pos();
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        item->apply_settings({{"align", "Left"}, {"width", 300}, {"bg_color", "#F3E5F5"}});
        QCOMPARE(changed.count(), 0);
        // "width" is stored as a setting, but the block on the scene keeps its 620.
        QCOMPARE(item->rect(), QRectF(0, 0, 620, 150));
        QCOMPARE(drawn_text(item->_data_items, "A. Rao")->pos(), at);
        QVERIFY(!item->_label->isVisible());

        // Starts listening before the panel opens, so the one announcement expected below is the
        // one made by the button.
        HeardSettings announced(item->item_signals);
        canvas.right_click(QPointF(300, 75));
        QPointer<PropertiesPopup> popup = item->_current_popup;
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("PATHOLOGIST Settings"));
        QCOMPARE(panel_row_count(popup), 31);
        press_popup_button(popup, "applyBtn");
        // The "Left" stored earlier takes effect only now, which shows that the button redraws the
        // signers the item still holds.
        QCOMPARE(drawn_text(item->_data_items, "A. Rao")->pos().x(), 15.0);
        QCOMPARE(item->brush().color(), QColor("#F3E5F5"));
        // What is announced is the full settings map plus "section", by which a listener can tell
        // the blocks apart.
        QVariantMap expected = item->get_settings();
        expected.insert("section", "pathologist");
        QCOMPARE(announced.heard, QList<QVariantMap>{expected});

        item->set_pathologist(SigningPathologists{});
        QVERIFY(item->_data_items.isEmpty());
        QVERIFY(item->_label->isVisible());
    }

    // Passes when the picture could be saved; nothing in it is compared. The two blocks cover y 40
    // to 170 and 200 to 400, so they don't overlap.
    void shows_the_signers_on_the_page()
    {
        QTemporaryDir dir;
        Signers stored({doctor("A. Rao", signature(dir, "rao.png", 90)),
                        doctor("B. Das", signature(dir, "das.png", 70)), doctor("C. Menon")});
        CanvasView canvas;
        PathologistProbe* side = place(canvas, QRectF(20, 40, 754, 130));
        side->apply_settings({{"show_signature", true},
                              {"align", "Center"},
                              {"border_width", 1},
                              {"flex_field_1_label", "Reg. No"},
                              {"flex_field_1_value", "MCI-4471"}});
        side->set_pathologist(stored.rows);
        PathologistProbe* stacked = place(canvas, QRectF(20, 200, 754, 200));
        stacked->apply_settings({{"layout", "Vertical"},
                                 {"show_signature", true},
                                 {"signature_position", "Left Before Text"},
                                 {"align", "Left"}});
        stacked->set_pathologist(stored.rows);
        QVERIFY(canvas.view.grab().save(shot_path("canvas_pathologists")));
    }
};

// Supplies main() with the application object that widgets and pixmaps need. The .moc include
// below is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestPathologistItem)
#include "test_pathologist_item.moc"
