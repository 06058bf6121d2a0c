// The base section item of the scene page, driven through a real view: its resize handles,
// title and hint, border and fitted image, the edges a press finds, edge drags, the image
// chooser on a double-click and the properties panel on a right-click.
#include "core/uploads.h"
#include "support/canvas_view.h"
#include "support/scripted_seams.h"
#include "support/section_probe.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "unwired/pages/page_design/preview_items/interactive_area_item.h"
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using AreaProbe = SectionProbe<InteractiveAreaItem>;

const QString kNotesLabel = QStringLiteral("NOTES\nDouble-click to upload image");

// A picture file of `size` in the folder.
QString picture(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#3A7BD5")));
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

AreaProbe* place(CanvasView& canvas, const QRectF& r, const QString& label = kNotesLabel)
{
    auto* item = new AreaProbe(r.x(), r.y(), r.width(), r.height(), label, QStringLiteral("notes"));
    canvas.scene.addItem(item);
    return item;
}

// Every announcement of an item in the order it went out: the signal's name and its arguments.
struct Announcements {
    explicit Announcements(InteractiveAreaItem& item)
    {
        QObject::connect(&item.item_signals, &ItemSignals::settingsChanged, &item.item_signals,
                         [this](const QVariantMap& s) {
                             heard << QVariantList{QStringLiteral("settingsChanged"), s};
                         });
        QObject::connect(&item.item_signals, &ItemSignals::imageUploaded, &item.item_signals,
                         [this](const QString& section, const QString& path) {
                             heard << QVariantList{QStringLiteral("imageUploaded"), section, path};
                         });
    }
    QList<QVariantList> heard;
};

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void click(PropertiesPopup* popup, const char* name)
{
    QTest::mouseClick(popup->findChild<QPushButton*>(name), Qt::LeftButton);
    settle();
}

QRectF scene_rect_of(const QGraphicsItem* item) { return item->sceneBoundingRect(); }

}  // namespace

class TestInteractiveAreaItem : public QObject {
    Q_OBJECT

private slots:
    void resize_handle_is_a_hidden_square_on_its_position()
    {
        ResizeHandle free_handle(Qt::SizeHorCursor);
        QVERIFY(!free_handle.isVisible());
        QVERIFY(!free_handle.parentItem());
        QCOMPARE(free_handle.zValue(), 100.0);
        QCOMPARE(free_handle.rect(), QRectF(-4, -4, 8, 8));
        QCOMPARE(free_handle.brush().color(), QColor(QStringLiteral("#FFFFFF")));
        QCOMPARE(free_handle.pen().color(), QColor(QStringLiteral("#2196F3")));
        QCOMPARE(free_handle.pen().widthF(), 1.5);
        QCOMPARE(free_handle.cursor().shape(), Qt::SizeHorCursor);

        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(100, 200, 300, 120));
        QCOMPARE(item->_handles.size(), 4);
        const QList<QPointF> midpoints{{250, 200}, {250, 320}, {100, 260}, {400, 260}};
        const QList<Qt::CursorShape> cursors{Qt::SizeVerCursor, Qt::SizeVerCursor, Qt::SizeHorCursor,
                                             Qt::SizeHorCursor};
        for (int i = 0; i < 4; ++i) {
            ResizeHandle* handle = item->_handles.at(i);
            QVERIFY(!handle->isVisible());
            QCOMPARE(handle->parentItem(), item);
            QCOMPARE(handle->cursor().shape(), cursors.at(i));
            // Straddles its edge: centred on the edge's midpoint.
            QCOMPARE(handle->mapToScene(handle->rect().center()), midpoints.at(i));
        }
    }

    void title_and_hint_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");  // empty: no hint
        QTest::newRow("two lines") << kNotesLabel << "NOTES"
                                   << "Double-click to upload image";
        QTest::newRow("one line") << "PATIENT INFO"
                                  << "PATIENT INFO"
                                  << "";
        QTest::newRow("three lines") << "A\nB\nC"
                                     << "A"
                                     << "B";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void title_and_hint()
    {
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(50, 300, 400, 150), label);
        QCOMPARE(item->_label->toPlainText(), title);
        QCOMPARE(item->_label->defaultTextColor(), QColor(QStringLiteral("#9E9E9E")));
        QVERIFY(item->_label->font().bold());
        const QRectF t = scene_rect_of(item->_label);
        QCOMPARE(t.center().x(), 250.0);
        if (hint.isEmpty()) {
            QVERIFY(!item->_upload_label);
            QVERIFY(!item->_upload_icon);
            QCOMPARE(t.center().y(), 375.0);
            return;
        }
        QCOMPARE(item->_upload_label->toPlainText(), hint);
        QCOMPARE(item->_upload_label->defaultTextColor(), QColor(QStringLiteral("#BDBDBD")));
        QVERIFY(item->_upload_icon);
        const QRectF icon = scene_rect_of(item->_upload_icon);
        const QRectF text = scene_rect_of(item->_upload_label);
        QCOMPARE(icon.size(), QSizeF(16, 16));
        QCOMPARE(text.left() - icon.right(), 4.0);
        // The hint line starts 4 above the title box's bottom, and icon and text centre as one.
        QCOMPARE(text.top(), t.bottom() - 4);
        QCOMPARE((icon.left() + text.right()) / 2, 250.0);
        const double block_h = t.height() + std::max(text.height(), icon.height());
        QCOMPARE(t.top(), 300 + (150 - block_h) / 2);
    }

    void section_border_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<int>("width");  // 0: no border
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("colour");
        QTest::newRow("absent") << QVariantMap{} << 0 << 0 << "";
        QTest::newRow("zero") << QVariantMap{{"border_width", 0}} << 0 << 0 << "";
        QTest::newRow("negative") << QVariantMap{{"border_width", -2}} << 0 << 0 << "";
        QTest::newRow("empty text") << QVariantMap{{"border_width", ""}} << 0 << 0 << "";
        QTest::newRow("not a number") << QVariantMap{{"border_width", "nan"}} << 0 << 0 << "";
        QTest::newRow("dotted, black by default")
            << QVariantMap{{"border_width", 3}, {"border_style", "dotted"}} << 3 << int(Qt::DotLine) << "#000000";
        QTest::newRow("dash-dot-dot in red")
            << QVariantMap{{"border_width", "2"}, {"border_style", "dash-dot-dot"}, {"border_color", "#FF0000"}} << 2
            << int(Qt::DashDotDotLine) << "#FF0000";
        QTest::newRow("unknown style is solid")
            << QVariantMap{{"border_width", 1}, {"border_style", "wavy'); DROP TABLE x;--"}} << 1 << int(Qt::SolidLine)
            << "#000000";
    }
    void section_border()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(int, width);
        QFETCH(int, style);
        QFETCH(QString, colour);
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(20, 400, 500, 90));
        item->apply_settings(settings);
        item->apply_settings({});
        if (width == 0) {
            QVERIFY(item->_border_items.isEmpty());
            return;
        }
        QCOMPARE(item->_border_items.size(), 1);
        const QGraphicsRectItem* border = item->_border_items.first();
        QCOMPARE(border->rect(), QRectF(20, 400, 500, 90));
        QCOMPARE(border->pen().widthF(), double(width));
        QCOMPARE(int(border->pen().style()), style);
        QCOMPARE(border->pen().color(), QColor(colour));
        QCOMPARE(border->brush().style(), Qt::NoBrush);
        QCOMPARE(border->zValue(), 80.0);
    }

    void fitted_image_data()
    {
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRectF>("shown");
        QTest::newRow("too wide: fitted to the width")
            << QRectF(40, 500, 300, 110) << QSize(400, 100) << QRectF(50, 520, 280, 70);
        QTest::newRow("square: fitted to the height")
            << QRectF(40, 500, 300, 110) << QSize(100, 100) << QRectF(140, 505, 100, 100);
        QTest::newRow("20 high keeps 20") << QRectF(0, 600, 300, 20) << QSize(50, 50) << QRectF(140, 605, 20, 20);
        QTest::newRow("30 wide keeps 20") << QRectF(0, 600, 30, 200) << QSize(100, 50) << QRectF(5, 695, 20, 10);
    }
    void fitted_image()
    {
        QFETCH(QRectF, band);
        QFETCH(QSize, image);
        QFETCH(QRectF, shown);
        QTemporaryDir dir;
        CanvasView canvas;
        AreaProbe* item = place(canvas, band);
        item->apply_settings({{"image_path", picture(dir, "logo.png", image)}});
        QVERIFY(item->_pixmap_item);
        QCOMPARE(scene_rect_of(item->_pixmap_item), shown);
        QCOMPARE(item->_pixmap_item->zValue(), 2.0);
        QVERIFY(!item->_label->isVisible());
        QVERIFY(!item->_upload_label->isVisible());
        // An item whose icon could not be read has none to hide.
        QVERIFY(!item->_upload_icon || !item->_upload_icon->isVisible());
    }

    void image_paths_that_show_the_placeholder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("cleared") << "";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("folder") << "folder";
        QTest::newRow("not an image") << "text";
    }
    void image_paths_that_show_the_placeholder()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        item->apply_settings({{"image_path", picture(dir, "logo.png", QSize(40, 40))}});
        QVERIFY(item->_pixmap_item);
        QString path;
        if (kind == "missing") path = dir.filePath("gone.png");
        if (kind == "folder") path = dir.path();
        if (kind == "text") {
            path = dir.filePath("notes.png");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        item->apply_settings({{"image_path", path}});
        QVERIFY(!item->_pixmap_item);
        QVERIFY(item->_label->isVisible());
        QVERIFY(item->_upload_label->isVisible());
        QVERIFY(!item->_upload_icon || item->_upload_icon->isVisible());
        QCOMPARE(item->get_settings().value("image_path").toString(), path);
    }

    void settings_merge_and_stay_the_items_own()
    {
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        item->apply_settings({{"bg_color", "#FFEECC"}, {"font_size", 9}});
        item->apply_settings({{"font_size", 11}});
        QCOMPARE(item->brush().color(), QColor("#FFEECC"));
        QVariantMap copy = item->get_settings();
        QCOMPARE(copy, (QVariantMap{{"bg_color", "#FFEECC"}, {"font_size", 11}}));
        copy.insert("bg_color", "#000000");
        QCOMPARE(item->get_settings().value("bg_color"), QVariant("#FFEECC"));
        // A colour only in the stored map is not applied again.
        item->_settings.insert("bg_color", "#112233");
        item->apply_settings({});
        QCOMPARE(item->brush().color(), QColor("#FFEECC"));
    }

    void a_press_finds_the_edge_data()
    {
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QString>("edge");
        const QRectF band(200, 300, 200, 100);
        QTest::newRow("near the top-left corner") << band << QPointF(203, 305) << "top";
        QTest::newRow("8 below the top, inclusive") << band << QPointF(300, 308) << "top";
        QTest::newRow("9 below the top") << band << QPointF(300, 309) << "";
        QTest::newRow("8 above the bottom") << band << QPointF(300, 392) << "bottom";
        QTest::newRow("bottom-right corner") << band << QPointF(396, 397) << "bottom";
        QTest::newRow("left") << band << QPointF(206, 350) << "left";
        QTest::newRow("right") << band << QPointF(395, 350) << "right";
        QTest::newRow("middle") << band << QPointF(250, 350) << "";
        QTest::newRow("10 high: 9 down is the bottom") << QRectF(200, 300, 200, 10) << QPointF(300, 309) << "bottom";
        QTest::newRow("10 high: 8 down is the top") << QRectF(200, 300, 200, 10) << QPointF(300, 308) << "top";
        QTest::newRow("16 high: the middle is the top") << QRectF(200, 300, 200, 16) << QPointF(300, 308) << "top";
    }
    void a_press_finds_the_edge()
    {
        QFETCH(QRectF, band);
        QFETCH(QPointF, at);
        QFETCH(QString, edge);
        CanvasView canvas;
        AreaProbe* item = place(canvas, band);
        canvas.hover(at);
        const Qt::CursorShape expected = edge.isEmpty()                      ? Qt::ArrowCursor
                                         : edge == "top" || edge == "bottom" ? Qt::SizeVerCursor
                                                                             : Qt::SizeHorCursor;
        QCOMPARE(canvas.cursor(), expected);
        canvas.press(at);
        QCOMPARE(item->_resizing, !edge.isEmpty());
        QCOMPARE(item->_resize_edge, edge);
        // A drag grabs the pointer; a press elsewhere is passed on and grabs nothing.
        QCOMPARE(canvas.scene.mouseGrabberItem() == item, !edge.isEmpty());
        canvas.release(at);
        QVERIFY(!item->_resizing);
    }

    void edge_drag_data()
    {
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("via");  // a first move; the result comes from the press alone
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRectF>("result");
        const QRectF tall(0, 0, 794, 120);
        QTest::newRow("bottom up") << tall << QPointF(400, 116) << QPointF(400, 300) << QPointF(400, 56)
                                   << QRectF(0, 0, 794, 60);
        QTest::newRow("bottom keeps 30") << tall << QPointF(400, 116) << QPointF(400, 80) << QPointF(400, -4)
                                         << QRectF(0, 0, 794, 30);
        QTest::newRow("bottom has no page limit")
            << QRectF(0, 1000, 794, 100) << QPointF(400, 1096) << QPointF(400, 1100) << QPointF(400, 1296)
            << QRectF(0, 1000, 794, 300);
        const QRectF mid(0, 200, 794, 100);
        QTest::newRow("top up") << mid << QPointF(300, 202) << QPointF(300, 250) << QPointF(300, 152)
                                << QRectF(0, 150, 794, 150);
        QTest::newRow("top stops at 0, then moves the bottom")
            << mid << QPointF(300, 202) << QPointF(300, 100) << QPointF(300, -118) << QRectF(0, 0, 794, 420);
        QTest::newRow("top down keeps 30")
            << mid << QPointF(300, 202) << QPointF(300, 210) << QPointF(300, 600) << QRectF(0, 270, 794, 30);
        const QRectF box(100, 0, 400, 100);
        QTest::newRow("right stops at the page")
            << box << QPointF(498, 50) << QPointF(600, 50) << QPointF(898, 50) << QRectF(100, 0, 694, 100);
        QTest::newRow("right keeps 30") << box << QPointF(498, 50) << QPointF(400, 50) << QPointF(10, 50)
                                        << QRectF(100, 0, 30, 100);
        QTest::newRow("left stops at 0, then moves the right")
            << box << QPointF(102, 50) << QPointF(50, 50) << QPointF(-48, 50) << QRectF(0, 0, 550, 100);
        QTest::newRow("left keeps 30") << box << QPointF(102, 50) << QPointF(200, 50) << QPointF(492, 50)
                                       << QRectF(470, 0, 30, 100);
        QTest::newRow("page limit wins over 30") << QRectF(780, 0, 12, 100) << QPointF(789, 50) << QPointF(800, 50)
                                                 << QPointF(900, 50) << QRectF(780, 0, 14, 100);
        QTest::newRow("fractional height stays in the rectangle")
            << QRectF(0, 0, 794, 100.7) << QPointF(400, 98) << QPointF(400, 90) << QPointF(400, 43)
            << QRectF(0, 0, 794, 45.7);
    }
    void edge_drag()
    {
        QFETCH(QRectF, band);
        QFETCH(QPointF, from);
        QFETCH(QPointF, via);
        QFETCH(QPointF, to);
        QFETCH(QRectF, result);
        CanvasView canvas;
        AreaProbe* item = place(canvas, band);
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        canvas.hover(from);
        canvas.press(from);
        canvas.drag_to(via);
        canvas.drag_to(to);
        canvas.release(to);
        QCOMPARE(item->rect(), result);
        QCOMPARE(changed.count(), 2);
        const QVariantMap last = changed.last().first().toMap();
        const QVariantMap geometry{{"section", "notes"},
                                   {"height", int(result.height())},
                                   {"width", int(result.width())},
                                   {"x", int(result.x())}};
        QCOMPARE(last, geometry);
        for (const char* key : {"height", "width", "x"}) {
            QCOMPARE(last.value(key).typeId(), int(QMetaType::Int));
            QCOMPARE(item->_settings.value(key), geometry.value(key));
        }
        QVERIFY(!item->_settings.contains("y"));
        // The release ends the drag; the next move is a plain hover and announces nothing.
        QVERIFY(!item->_resizing);
        canvas.hover(to + QPointF(1, 1));
        QCOMPARE(changed.count(), 2);
    }

    void a_drag_refits_the_image_and_moves_the_border()
    {
        QTemporaryDir dir;
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(40, 500, 300, 110));
        item->apply_settings({{"image_path", picture(dir, "wide.png", QSize(400, 100))}, {"border_width", 1}});
        canvas.drag(QPointF(200, 607), QPointF(200, 697));  // 200 high now
        QCOMPARE(item->rect(), QRectF(40, 500, 300, 200));
        QCOMPARE(scene_rect_of(item->_pixmap_item), QRectF(50, 565, 280, 70));
        QCOMPARE(item->_border_items.size(), 1);
        QCOMPARE(item->_border_items.first()->rect(), QRectF(40, 500, 300, 200));
        QCOMPARE(item->_handles.at(1)->scenePos(), QPointF(190, 700));
    }

    void presses_that_start_no_drag_are_passed_on()
    {
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        canvas.hover(QPointF(200, 397));
        canvas.press(QPointF(200, 397), Qt::RightButton);
        QVERIFY(!canvas.scene.mouseGrabberItem());
        send_mouse_move(canvas.viewport(), canvas.at(QPointF(200, 450)), Qt::RightButton);
        canvas.release(QPointF(200, 450), Qt::RightButton);
        canvas.press(QPointF(200, 350));
        canvas.drag_to(QPointF(200, 500));
        canvas.release(QPointF(200, 500));
        QCOMPARE(item->rect(), QRectF(0, 300, 400, 100));
        QCOMPARE(changed.count(), 0);
        QVERIFY(item->_settings.isEmpty());
    }

    void hover_outlines_the_section_until_a_drag_ends()
    {
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        canvas.hover(QPointF(200, 350));
        QVERIFY(item->_hover);
        QCOMPARE(item->pen().style(), Qt::DashLine);
        QCOMPARE(item->pen().color(), QColor("#2196F3"));
        QCOMPARE(item->pen().widthF(), 2.0);
        for (ResizeHandle* handle : item->_handles) QVERIFY(handle->isVisible());
        canvas.hover(QPointF(200, 600));
        QVERIFY(!item->_hover);
        QCOMPARE(item->pen().style(), Qt::NoPen);
        for (ResizeHandle* handle : item->_handles) QVERIFY(!handle->isVisible());

        // Leaving during a drag keeps the outline and the handles, also after the release.
        canvas.hover(QPointF(200, 397));
        canvas.press(QPointF(200, 397));
        canvas.leave();
        QVERIFY(!item->_hover);
        QCOMPARE(item->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(item->pen().style(), Qt::DashLine);
        for (ResizeHandle* handle : item->_handles) QVERIFY(handle->isVisible());
        canvas.drag_to(QPointF(200, 450));
        canvas.release(QPointF(200, 450));
        QCOMPARE(item->pen().style(), Qt::DashLine);
        QCOMPARE(item->rect(), QRectF(0, 300, 400, 153));
    }

    void double_click_chooses_an_image_data()
    {
        QTest::addColumn<QString>("answer");  // "picture", "text" (not an image) or "" (cancelled)
        QTest::newRow("a picture") << "picture";
        QTest::newRow("not an image") << "text";
        QTest::newRow("cancelled") << "";
    }
    void double_click_chooses_an_image()
    {
        QFETCH(QString, answer);
        TempAppData app_data;
        QTemporaryDir dir;
        ScriptedFileDialogs files;
        QString path;
        if (answer == "picture") path = picture(dir, "stamp.png", QSize(60, 40));
        if (answer == "text") {
            path = dir.filePath("stamp.bmp");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<svg");
        }
        files.file_answers << path;
        std::shared_ptr<ShownBox> warned;
        if (answer == "text") warned = answer_box();
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        item->apply_settings({{"font_size", 9}});
        Announcements announced(*item);
        canvas.double_click(QPointF(200, 350));
        QCOMPARE(files.questions,
                 (QList<QStringList>{{"Upload NOTES Image", "Images (*.png *.jpg *.jpeg *.bmp *.svg)"}}));
        if (answer != "picture") {
            // A file that is no picture is refused with a word and taken nowhere.
            if (warned)
                QVERIFY2(warned->message.endsWith("is not a picture that can be read."), qPrintable(warned->message));
            QVERIFY(announced.heard.isEmpty());
            QCOMPARE(item->_settings, (QVariantMap{{"font_size", 9}}));
            QVERIFY(!QFileInfo::exists(uploads_root()));
            return;
        }
        // The design names its copy in the uploads folder.
        const QString stored = item->_settings.value("image_path").toString();
        QVERIFY2(stored.startsWith("uploads/header_footer/notes_") && stored.endsWith(".png"), qPrintable(stored));
        QCOMPARE(read_file(resolve_stored_path(stored)), read_file(path));
        QVERIFY(item->_pixmap_item);
        QVERIFY(!item->_label->isVisible());
        const QVariantMap full{{"font_size", 9}, {"image_path", stored}, {"section", "notes"}};
        QCOMPARE(announced.heard, (QList<QVariantList>{{"imageUploaded", "notes", stored}, {"settingsChanged", full}}));
    }

    void double_click_with_another_button_asks_nothing()
    {
        ScriptedFileDialogs files;
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
        QSignalSpy uploaded(&item->item_signals, &ItemSignals::imageUploaded);
        canvas.double_click(QPointF(200, 350), Qt::RightButton);
        canvas.double_click(QPointF(200, 350), Qt::MiddleButton);
        QVERIFY(files.questions.isEmpty());
        QCOMPARE(uploaded.count(), 0);
    }

    void right_click_opens_the_properties_panel()
    {
        CanvasView canvas;
        AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100), "PATIENT INFO");
        item->apply_settings({{"section", "stale"}, {"height", 100}});
        QSignalSpy changed(&item->item_signals, &ItemSignals::settingsChanged);
        canvas.right_click(QPointF(200, 350));
        const QPointer<PropertiesPopup> first = item->_current_popup;
        QVERIFY(first);
        QCOMPARE(first->windowTitle(), QString("PATIENT INFO Settings"));
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QVERIFY(!first->parentWidget());

        canvas.right_click(QPointF(210, 350));
        const QPointer<PropertiesPopup> second = item->_current_popup;
        QVERIFY(second && second != first);
        QVERIFY(first->isVisible());

        // A drag while a panel is open is undone in the settings by its Apply; the rectangle stays.
        canvas.drag(QPointF(200, 397), QPointF(200, 447));
        QCOMPARE(item->_settings.value("height"), QVariant(150));
        changed.clear();
        click(first, "applyBtn");
        QVERIFY(!first);
        QCOMPARE(changed.count(), 1);
        const QVariantMap full = changed.first().first().toMap();
        QCOMPARE(full.value("section"), QVariant("notes"));
        QCOMPARE(full.value("height"), QVariant(100));
        QCOMPARE(item->_settings.value("height"), QVariant(100));
        QCOMPARE(item->rect(), QRectF(0, 300, 400, 150));

        click(second, "closeBtn");
        QVERIFY(!second);
        QVERIFY(!item->_current_popup);
        QCOMPARE(changed.count(), 1);
    }

    void a_panel_left_open_outlives_its_item_harmlessly()
    {
        QPointer<PropertiesPopup> popup;
        {
            CanvasView canvas;
            AreaProbe* item = place(canvas, QRectF(0, 300, 400, 100));
            canvas.right_click(QPointF(200, 350));
            popup = item->_current_popup;
        }
        QVERIFY(popup);
        click(popup, "applyBtn");
        QVERIFY(!popup);
    }
};

QTEST_MAIN(TestInteractiveAreaItem)
#include "test_interactive_area_item.moc"
