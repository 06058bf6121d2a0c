// The notes of a report on the scene page: the caption for empty notes, the rich text in its
// padding, the growth to fit the text and its announcement, and the properties panel that a
// double-click or a right-click opens.
#include "render/render_helpers.h"
#include "support/canvas_view.h"
#include "support/scripted_seams.h"
#include "support/section_drawing.h"
#include "support/section_probe.h"
#include "support/shot_path.h"
#include "unwired/pages/page_design/preview_items/notes_item.h"

#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// The constructors are inherited as they are, and the second `using` makes `_text_item` public, so
// the tests can look at the drawn text and not only at the settings.
class NotesProbe : public SectionProbe<NotesItem> {
public:
    using SectionProbe<NotesItem>::SectionProbe;
    using NotesItem::_text_item;
};

// The scene takes ownership in `addItem`, so the returned pointer must not be deleted and is good
// only as long as the canvas lives.
NotesProbe* place(CanvasView& canvas, const QRectF& r)
{
    auto* item = new NotesProbe(r.x(), r.y(), r.width(), r.height());
    canvas.scene.addItem(item);
    return item;
}

// A picture `height` units high, so notes showing it need a known height.
QString block(const QTemporaryDir& dir, int height)
{
    QImage image(40, height, QImage::Format_RGB32);
    image.fill(QColor("#90CAF9"));
    const QString path = dir.filePath(QStringLiteral("block%1.png").arg(height));
    image.save(path);
    return path;
}

// Notes that show the picture alone: its height plus the document's margins.
QString notes_of_height(const QTemporaryDir& dir, int height)
{
    // The document adds a margin of 4 above and 4 below: notes of height 150 need a picture 142
    // high.
    return QStringLiteral("<img src=\"%1\">").arg(block(dir, height - 8));
}

// The notes' height as the printed page measures them, for an item `width` wide.
double measured(const QString& html, double width)
{
    // The width loses the default padding of 10 on each side, and 9 is the item's default font
    // size; with other settings on the item this would measure something else.
    const QFont font = report_font(9);
    return measure_html_height(html, width - 20, &font);
}

const QString kRemarks = QStringLiteral(
    "<p><b>Impression:</b> Haemoglobin is low for age and sex.</p><ul><li>Repeat the count in two weeks.</li>"
    "<li>Iron studies advised.</li></ul><p style=\"color:#C62828\">Critical value phoned to Dr. Iyer.</p>");

}  // namespace

// Each test places items on a canvas of its own and compares two things that can differ: the
// settings map, which holds what was asked for, and the drawn rectangle, text and border. Growth
// to fit the text and the panel's apply button announce settings; `apply_settings` called from
// outside does not.
class TestNotesItem : public QObject {
    Q_OBJECT

private slots:
    void a_new_item_holds_its_settings()
    {
        CanvasView canvas;
        // The fractions are there on purpose: the settings hold whole numbers, cut and not
        // rounded, so 754.7 becomes 754 and 100.9 becomes 100.
        NotesProbe* item = place(canvas, QRectF(20, 400, 754.7, 100.9));
        QCOMPARE(item->get_settings(), (QVariantMap{{"height", 100},
                                                    {"width", 754},
                                                    {"bg_color", "#FFFDE7"},
                                                    {"text_color", "#333333"},
                                                    {"font_size", 9},
                                                    {"border_width", 1},
                                                    {"border_style", "solid"},
                                                    {"border_color", "#E0E0E0"},
                                                    {"notes_text", ""}}));
        QVariantMap copy = item->get_settings();
        copy.insert("notes_text", "changed");
        QCOMPARE(item->get_settings().value("notes_text"), QVariant(""));
        QCOMPARE(item->brush().color(), QColor("#FFFDE7"));
        QVERIFY(item->_label->isVisible());
        QCOMPARE(item->_label->toPlainText(), QString("NOTES AREA"));
        // The settings already ask for a border 1 wide, but none is drawn until notes are set or
        // settings applied.
        QVERIFY(item->_border_items.isEmpty());
        QVERIFY(!item->_text_item);
    }

    void empty_notes_show_the_caption_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing") << "" << false;
        // What counts as empty is markup around nothing. Plain blanks and empty paragraphs do,
        // while a paragraph that holds a blank counts as text although it shows nothing.
        QTest::newRow("blanks") << "  \n\t " << false;
        QTest::newRow("an empty paragraph") << "<p></p>" << false;
        QTest::newRow("an empty paragraph among blanks") << "  \n<p></p>\n  " << false;
        QTest::newRow("an empty document") << "<html><body></body></html>" << false;
        QTest::newRow("a paragraph holding a blank") << "<p> </p>" << true;
        QTest::newRow("plain text") << "Fasting sample" << true;
    }
    void empty_notes_show_the_caption()
    {
        QFETCH(QString, notes);
        QFETCH(bool, shown);
        CanvasView canvas;
        NotesProbe* item = place(canvas, QRectF(20, 400, 754, 100));
        // Real notes come first, so each empty row has a drawn text to take away and a hidden
        // caption to bring back.
        item->set_notes_text("Earlier notes");
        item->set_notes_text(notes);
        // The notes are stored as given, blanks and markup included, even when they are drawn as
        // empty.
        QCOMPARE(item->get_settings().value("notes_text"), QVariant(notes));
        QCOMPARE(item->_text_item != nullptr, shown);
        QCOMPARE(item->_label->isVisible(), !shown);
        QCOMPARE(item->_upload_label->isVisible(), !shown);
        // Two fills leave one border, so the earlier one was replaced and not drawn over.
        QCOMPARE(item->_border_items.size(), 1);
    }

    void draws_rich_text_in_its_padding()
    {
        CanvasView canvas;
        NotesProbe* item = place(canvas, QRectF(20, 400, 754, 300));
        // Only the left padding is given; the top keeps its 6 and the right its 10. The text
        // therefore starts at 20 + 30 and 400 + 6, and is 754 - 30 - 10 = 714 wide.
        item->apply_settings({{"font_size", 11}, {"text_color", "#1B5E20"}, {"padding_left", 30}});
        item->set_notes_text(kRemarks);
        const QGraphicsTextItem* text = item->_text_item;
        QVERIFY(text);
        QCOMPARE(text->pos(), QPointF(50, 406));
        QCOMPARE(text->textWidth(), 754.0 - 30 - 10);
        QCOMPARE(text->zValue(), 2.0);
        QCOMPARE(text->defaultTextColor(), QColor("#1B5E20"));
        QCOMPARE(text->document()->defaultFont().family(), QString("Segoe UI"));
        QCOMPARE(text->document()->defaultFont().pointSizeF(), 11.0);
        QVERIFY(text->toPlainText().startsWith("Impression: Haemoglobin"));
        QVERIFY(!text->toPlainText().contains("<b>"));

        // Too narrow for its padding, the text still wraps at 10.
        NotesProbe* narrow = place(canvas, QRectF(20, 800, 15, 100));
        narrow->set_notes_text("Fasting");
        // 15 less 10 on each side would be -5, so a lower bound of 10 takes over.
        QCOMPARE(narrow->_text_item->textWidth(), 10.0);
    }

    void grows_to_fit_its_text_data()
    {
        QTest::addColumn<QString>("notes");  // "h<n>": a picture n high with its margins; "remarks": kRemarks
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("start");
        QTest::newRow("text of 150 in 100") << "h150" << 754.0 << 100.0;
        // The paddings above and below add 12. A picture of 80 needs 92 and one of 88 needs
        // exactly 100; neither may make an item of 100 grow.
        QTest::newRow("needing 92 in 100") << "h80" << 754.0 << 100.0;
        QTest::newRow("needing exactly the room") << "h88" << 754.0 << 100.0;
        QTest::newRow("remarks in a narrow item, as the page measures them") << "remarks" << 200.0 << 30.0;
    }
    void grows_to_fit_its_text()
    {
        QFETCH(QString, notes);
        QFETCH(double, width);
        QFETCH(double, start);
        // The notes refer to the picture by its path, so the folder must last as long as the item.
        // Declared before the canvas, it is removed after it.
        QTemporaryDir dir;
        const QString html = notes == "remarks" ? kRemarks : notes_of_height(dir, notes.mid(1).toInt());
        // Drops the "h" and reads the rest as the height, then adds 6 of padding above and 6
        // below: "h150" needs 162.
        const double needed = (notes == "remarks" ? measured(html, width) : notes.mid(1).toDouble()) + 12;
        CanvasView canvas;
        NotesProbe* item = place(canvas, QRectF(20, 400, width, start));
        // Listens before the notes are set, because the growth is announced during that call.
        HeardSettings announced(item->item_signals);
        item->set_notes_text(html);
        const bool grows = needed > start;
        QCOMPARE(item->rect(), QRectF(20, 400, width, grows ? needed : start));
        // The rectangle keeps the fraction of a measured height, while the setting and the
        // announcement carry it cut to a whole number.
        QCOMPARE(item->get_settings().value("height"), QVariant(int(grows ? needed : start)));
        if (grows) {
            QCOMPARE(announced.heard, (QList<QVariantMap>{{{"section", "notes"}, {"height", int(needed)}}}));
            // The border grows with the item rather than cross the text.
            QCOMPARE(item->_border_items.size(), 1);
            QCOMPARE(item->_border_items.first()->rect(), QRectF(20, 400, width, needed));
            // Shorter notes later keep the grown height, and say nothing.
            item->set_notes_text("OK");
            QCOMPARE(item->rect().height(), needed);
            QCOMPARE(item->_border_items.first()->rect(), QRectF(20, 400, width, needed));
            QCOMPARE(announced.heard.size(), 1);
        } else {
            QVERIFY(announced.heard.isEmpty());
        }
    }

    void settings_redraw_the_notes_without_a_word()
    {
        CanvasView canvas;
        NotesProbe* item = place(canvas, QRectF(20, 400, 754, 100));
        item->set_notes_text("Fasting sample");
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        // The new height of 300 is not drawn: the rectangle checked below is still 100 high.
        // Colour, font and border do take effect at once.
        item->apply_settings({{"bg_color", "#FFFFFF"}, {"height", 300}, {"font_size", 12}, {"border_width", 0}});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(item->rect(), QRectF(20, 400, 754, 100));
        QCOMPARE(item->brush().color(), QColor("#FFFFFF"));
        QCOMPARE(item->_text_item->document()->defaultFont().pointSizeF(), 12.0);
        QVERIFY(item->_border_items.isEmpty());
        // New notes redraw the item, and the background from the settings must come through that.
        item->set_notes_text("Non-fasting sample");
        QCOMPARE(item->brush().color(), QColor("#FFFFFF"));
        // The caption stays hidden under the text after an edge drag brings the picture step round.
        canvas.hover(QPointF(400, 450));
        // The bottom edge is at 500, so the press at 497 takes hold of it; moving 33 down makes
        // the height 133.
        canvas.drag(QPointF(400, 497), QPointF(400, 530));
        QCOMPARE(item->rect().height(), 133.0);
        QVERIFY(!item->_label->isVisible());
    }

    void the_panel_opens_on_the_drawn_padding_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("left double-click") << "double";
        QTest::newRow("right double-click") << "right double";
        QTest::newRow("right-click") << "right";
    }
    void the_panel_opens_on_the_drawn_padding()
    {
        QFETCH(QString, gesture);
        ScriptedFileDialogs files;
        CanvasView canvas;
        NotesProbe* item = place(canvas, QRectF(20, 400, 754, 100));
        item->set_notes_text(kRemarks);
        // Taken before the panel opens. It holds no paddings yet, so those that turn up after the
        // apply come from the panel.
        const QVariantMap before = item->get_settings();
        if (gesture == "right") {
            canvas.right_click(QPointF(400, 450));
        } else {
            canvas.double_click(QPointF(400, 450), gesture == "double" ? Qt::LeftButton : Qt::RightButton);
        }
        // Neither kind of double-click may open a file dialog here; each opens the panel like a
        // right-click.
        QVERIFY(files.questions.isEmpty());
        QPointer<PropertiesPopup> popup = item->_current_popup;
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("NOTES AREA Settings"));
        QCOMPARE(panel_row_count(popup), 19);
        const QList<PopupField> fields = item->_get_popup_fields();
        QMap<QString, QSpinBox*> spins;
        for (int i = 0; i < fields.size(); ++i) {
            // Field `i` belongs to panel row `i`, so the spin boxes are found by key and the
            // checks do not depend on the order of the rows.
            if (fields.at(i).type == "spinbox")
                spins.insert(fields.at(i).key, panel_row(popup, i)->findChild<QSpinBox*>());
        }
        // No padding is stored, so the panel has to show the values the text is drawn with, or
        // applying it untouched would move the text.
        QCOMPARE(spins.value("padding_top")->value(), 6);
        QCOMPARE(spins.value("padding_bottom")->value(), 6);
        QCOMPARE(spins.value("padding_left")->value(), 10);
        QCOMPARE(spins.value("padding_right")->value(), 10);
        const QPointF text_at = item->_text_item->pos();
        // As with `apply_settings`, this height is stored and announced as 400 while the item
        // stays 100 high.
        spins.value("height")->setValue(400);
        HeardSettings announced(item->item_signals);
        press_popup_button(popup, "applyBtn");
        QCOMPARE(item->_text_item->pos(), text_at);
        QCOMPARE(item->rect().height(), 100.0);
        QVariantMap expected = before;
        // Inserting a map replaces the keys that are there and adds the rest: the height goes from
        // 100 to 400 and the four paddings are new.
        expected.insert(
            {{"height", 400}, {"padding_top", 6}, {"padding_bottom", 6}, {"padding_left", 10}, {"padding_right", 10}});
        QCOMPARE(item->get_settings(), expected);
        expected.insert("section", "notes");
        // The panel announces the full settings with the section's name, unlike growth, which
        // sends just the section and the height.
        QCOMPARE(announced.heard, QList<QVariantMap>{expected});
    }

    void shows_the_notes_on_the_page()
    {
        CanvasView canvas;
        NotesProbe* empty = place(canvas, QRectF(20, 40, 754, 80));
        empty->apply_settings({});
        // Starts only 40 high, so the picture shows the item as its text makes it; nothing lies
        // below it that it could grow over.
        NotesProbe* item = place(canvas, QRectF(20, 160, 754, 40));
        item->set_notes_text(kRemarks);
        QVERIFY(canvas.view.grab().save(shot_path("canvas_notes")));
    }
};

QTEST_MAIN(TestNotesItem)
#include "test_notes_item.moc"
