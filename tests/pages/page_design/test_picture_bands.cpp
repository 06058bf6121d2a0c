// The header and footer bands of the scene page driven through a real view: their settings,
// inert until they have a picture, the stretched picture and the header's divider, the upload
// that sizes the band within the page, and their properties panels.
#include "core/uploads.h"
#include "support/canvas_view.h"
#include "support/scripted_seams.h"
#include "support/section_probe.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "unwired/pages/page_design/preview_items/footer_item.h"
#include "unwired/pages/page_design/preview_items/header_item.h"
#include "unwired/pages/page_design/preview_items/resize_handle.h"

#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The using-declarations lift members that the tests read directly into public view. The header's
// probe exposes its divider besides the picture check, while the footer's probe has no divider to
// expose.
class HeaderProbe : public SectionProbe<HeaderItem> {
public:
    using SectionProbe<HeaderItem>::SectionProbe;
    using HeaderItem::_divider_item;
    using HeaderItem::_has_image;
};

class FooterProbe : public SectionProbe<FooterItem> {
public:
    using SectionProbe<FooterItem>::SectionProbe;
    using FooterItem::_has_image;
};

// A letterhead of `size`: a blue gradient with the laboratory's name, so a screenshot shows it.
QString letterhead(const QTemporaryDir& dir, const QString& name, const QSize& size)
{
    // A QImage made this way starts with undefined pixels, so the gradient has to cover the whole
    // rectangle before the text is drawn.
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), 0);
    gradient.setColorAt(0, QColor("#0B5ED7"));
    gradient.setColorAt(1, QColor("#7FB2FF"));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    // The text is a fifth of the image's height, with a floor of 8: a 200 high image gets 40, and
    // the 3 high divider rule, whose fifth is 0, gets 8. QFont does not accept a point size of 0.
    painter.setFont(QFont("Segoe UI", std::max(8, size.height() / 5), QFont::Bold));
    painter.drawText(image.rect(), Qt::AlignCenter, "Corvun Pathology Laboratory");
    // Painting has to be finished before the image is written to disk.
    painter.end();
    const QString path = dir.filePath(name);
    // QImage takes the file format from the suffix, so `name` must end in an image extension.
    image.save(path);
    return path;
}

// Writes a file that exists and has a picture's suffix but holds plain text. This separates the
// checks on the path from the reading of the picture. The QFile closes on return, so the text is
// on disk before the caller uses the path.
QString not_an_image(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("letterhead.png");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("GIF89a? no");
    return path;
}

// The settings both bands share. The margins are parameters because the header starts with 20
// below it and the footer with 20 above it. `image_path` is present with a null value: the tests
// compare whole maps, so leaving the key out would make them differ.
QVariantMap band_defaults(int height, int width, int margin_top, int margin_bottom)
{
    return {{"height", height},
            {"width", width},
            {"bg_color", "#FFFFFF"},
            {"pad_top", 10},
            {"pad_right", 10},
            {"pad_bottom", 10},
            {"pad_left", 10},
            {"mar_top", margin_top},
            {"mar_right", 0},
            {"mar_bottom", margin_bottom},
            {"mar_left", 0},
            {"border_width", 0},
            {"border_style", "solid"},
            {"border_color", "#000000"},
            {"image_path", QVariant()},
            {"image_scale", 100}};
}

QVariantMap header_defaults(int height, int width)
{
    QVariantMap s = band_defaults(height, width, 0, 20);
    // The divider keys belong to the header's defaults only. A new footer is compared with the
    // plain band map, so a divider key turning up there would fail that test.
    s.insert({{"divider_enabled", false},
              {"divider_image", ""},
              {"divider_height", 2},
              {"divider_width", 100},
              {"divider_color", "#000000"}});
    return s;
}

// Either band, as the data rows name it, with its inner state read through its own probe.
struct Band {
    // Any name other than "header" builds a footer. addItem hands the item to the scene, which
    // deletes it, so a Band must not be used after its canvas is gone.
    Band(CanvasView& canvas, const QString& which, const QRectF& r)
    {
        if (which == "header") {
            item = new HeaderProbe(r.x(), r.y(), r.width(), r.height());
        } else {
            item = new FooterProbe(r.x(), r.y(), r.width(), r.height());
        }
        canvas.scene.addItem(item);
    }

    // `read` called with the header's or the footer's probe.
    template <class Read>
    auto probe(Read read) const
    {
        // The constructor builds one of two types, so when the cast to the header fails the
        // static_cast to the footer is valid. The callers pass generic lambdas because the two
        // probes are unrelated types to the compiler, and `read` must return the same type for
        // both or the `auto` return does not compile.
        if (auto* header = dynamic_cast<HeaderProbe*>(item)) return read(*header);
        return read(*static_cast<FooterProbe*>(item));
    }
    bool has_image() const
    {
        return probe([](auto& p) { return p._has_image(); });
    }
    QGraphicsPixmapItem* picture() const
    {
        return probe([](auto& p) { return p._pixmap_item; });
    }
    QList<ResizeHandle*> handles() const
    {
        return probe([](auto& p) { return p._handles; });
    }
    QGraphicsTextItem* title() const
    {
        return probe([](auto& p) { return p._label; });
    }
    // A QPointer turns null once the popup is deleted, which lets a test see that closing really
    // destroyed it.
    QPointer<PropertiesPopup> popup() const
    {
        return probe([](auto& p) { return p._current_popup; });
    }
    QList<PopupField> popup_fields() const
    {
        return probe([](auto& p) { return p._get_popup_fields(); });
    }
    QVariantMap settings() const { return item->get_settings(); }

    InteractiveAreaItem* item = nullptr;
};

// Records two signals in one list, so that a test can check the order between them, which two
// separate QSignalSpy objects would not show. Each entry starts with the signal's name, followed
// by its arguments. The lambdas hold this object's address, so it must not be copied or moved.
struct Announcements {
    explicit Announcements(InteractiveAreaItem* item)
    {
        QObject::connect(&item->item_signals, &ItemSignals::settingsChanged, &item->item_signals,
                         [this](const QVariantMap& s) {
                             heard << QVariantList{QStringLiteral("settingsChanged"), s};
                         });
        QObject::connect(&item->item_signals, &ItemSignals::imageUploaded, &item->item_signals,
                         [this](const QString& section, const QString& path) {
                             heard << QVariantList{QStringLiteral("imageUploaded"), section, path};
                         });
    }
    QList<QVariantList> heard;
};

void click(PropertiesPopup* popup, const char* name)
{
    // The button is found by its object name, and findChild gives null if the popup has no such
    // button.
    QTest::mouseClick(popup->findChild<QPushButton*>(name), Qt::LeftButton);
    // deleteLater normally waits for the event loop. Delivering the deferred deletions here
    // destroys a closed popup before this function returns, so the caller should hold it in a
    // QPointer if it looks at it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the entries in the scroll area's layout, that is, what the panel really built, as opposed
// to the field list that it was built from.
int row_count(PropertiesPopup* popup) { return popup->findChild<QScrollArea*>()->widget()->layout()->count(); }

// "type key label" of every row, the key or label left out where the row has none.
QStringList described(const QList<PopupField>& fields)
{
    QStringList rows;
    for (const PopupField& f : fields) {
        QString row = f.type;
        if (!f.key.isEmpty()) row += " " + f.key;
        if (!f.label.isEmpty()) row += " " + f.label;
        // A field with a minimum must also have a maximum, since both are dereferenced here. The
        // scale row, for instance, becomes "spinbox image_scale Scale 10..300 %" once its range
        // and suffix are added.
        if (f.min) row += QString(" %1..%2").arg(*f.min).arg(*f.max);
        if (f.suffix) row += " " + *f.suffix;
        if (!f.options.isEmpty()) row += " [" + f.options.join(",") + "]";
        rows << row;
    }
    return rows;
}

// The order matters, because the lists are compared entry by entry. The header shows these same 26
// rows first.
const QStringList kFooterRows{
    "heading 📐 Dimensions",
    "spinbox height Height 30..400",
    "spinbox width Width 100..800",
    "separator",
    "heading 🎨 Colors",
    "color bg_color BG Color",
    "separator",
    "heading 🔲 Border",
    "spinbox border_width Width 0..10",
    "combo border_style Style [solid,dashed,dotted,dash-dot,dash-dot-dot]",
    "color border_color Color",
    "separator",
    "heading 📐 Padding",
    "spinbox pad_top Top 0..100",
    "spinbox pad_right Right 0..100",
    "spinbox pad_bottom Bottom 0..100",
    "spinbox pad_left Left 0..100",
    "separator",
    "heading 📏 Margin",
    "spinbox mar_top Top 0..100",
    "spinbox mar_right Right 0..100",
    "spinbox mar_bottom Bottom 0..100",
    "spinbox mar_left Left 0..100",
    "separator",
    "heading 🖼️ Image",
    "spinbox image_scale Scale 10..300 %",
};

// The 7 rows that the header adds after the common ones. They open with a separator because the
// common list ends without one.
const QStringList kDividerRows{
    "separator",
    "heading 🖼️ Divider",
    "checkbox divider_enabled Enable Divider",
    "file divider_image Divider Image",
    "color divider_color Divider Color",
    "spinbox divider_height Height 1..100",
    "spinbox divider_width Width (%) 10..100 %",
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in `_data` supplies the rows
// for the slot of the same name without it, so the two must be renamed together. Each test builds
// its own canvas, so no band or hover state passes from one to the next.
class TestPictureBands : public QObject {
    Q_OBJECT

private slots:
    void a_new_band_holds_its_settings()
    {
        CanvasView canvas;
        // The fractions show that the settings hold truncated whole numbers: 100.9 becomes 100
        // and, for the footer, 794.6 becomes 794. Rounding would give 101 and 795.
        HeaderProbe* header = new HeaderProbe(0, 0, 794, 100.9);
        FooterProbe* footer = new FooterProbe(0, 1023, 794.6, 100);
        canvas.scene.addItem(header);
        canvas.scene.addItem(footer);
        QCOMPARE(header->get_settings(), header_defaults(100, 794));
        QCOMPARE(footer->get_settings(), band_defaults(100, 794, 20, 0));
        QCOMPARE(header->_label->toPlainText(), QString("HEADER"));
        QCOMPARE(footer->_label->toPlainText(), QString("FOOTER"));
        QCOMPARE(footer->_upload_label->toPlainText(), QString("Double-click to upload image"));
        QVERIFY(header->_label->isVisible() && header->_upload_label->isVisible());
        QVERIFY(!header->_pixmap_item && !header->_divider_item);
        // The border width starts at 0, which must produce no border items at all, not an
        // invisible one.
        QVERIFY(header->_border_items.isEmpty());
    }

    void a_band_without_a_picture_is_inert_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QString>("image");  // "", "missing" or "folder"
        QTest::newRow("header") << "header" << QRectF(0, 0, 794, 100) << "";
        QTest::newRow("header, missing file") << "header" << QRectF(0, 0, 794, 100) << "missing";
        // A folder is a path that exists without being a file, so a check for mere existence would
        // wrongly count it as a picture.
        QTest::newRow("footer, folder") << "footer" << QRectF(0, 1023, 794, 100) << "folder";
    }
    void a_band_without_a_picture_is_inert()
    {
        QFETCH(QString, which);
        QFETCH(QRectF, band);
        QFETCH(QString, image);
        QTemporaryDir dir;
        CanvasView canvas;
        Band b(canvas, which, band);
        if (image == "missing") b.item->apply_settings({{"image_path", dir.filePath("gone.png")}});
        if (image == "folder") b.item->apply_settings({{"image_path", dir.path()}});
        QVERIFY(!b.has_image());
        // The spy starts after the settings are applied, so it counts only what the pointer
        // causes.
        QSignalSpy changed(&b.item->item_signals, &ItemSignals::settingsChanged);
        // Three units inside the lower edge is where a header with a picture path starts to
        // resize, as the next test shows with its press at 97 of 100.
        const QPointF bottom_edge(300, band.bottom() - 3);
        // The pointer enters at the middle and then moves to the edge, so the band gets both an
        // enter and a move to react to.
        canvas.hover(QPointF(300, band.center().y()));
        canvas.hover(bottom_edge);
        QCOMPARE(b.item->pen().style(), Qt::NoPen);
        for (ResizeHandle* handle : b.handles()) QVERIFY(!handle->isVisible());
        QCOMPARE(canvas.cursor(), Qt::ArrowCursor);
        canvas.press(bottom_edge);
        // No grabber after the press means that no item in the scene took it.
        QVERIFY(!canvas.scene.mouseGrabberItem());
        canvas.drag_to(bottom_edge + QPointF(0, -40));
        canvas.release(bottom_edge + QPointF(0, -40));
        // The drag went 40 upwards, so a header that answered it would have become shorter.
        QCOMPARE(b.item->rect(), band);
        QCOMPARE(changed.count(), 0);
        QVERIFY(b.title()->isVisible());
    }

    // Two conditions come apart here. The path names an existing file, so the band counts as
    // having an image and gets its outline, resize cursor and dragging. No pixmap could be loaded,
    // so the title stays and the handles remain hidden.
    void an_unreadable_picture_file_outlines_but_shows_no_handles()
    {
        QTemporaryDir dir;
        CanvasView canvas;
        Band b(canvas, "header", QRectF(0, 0, 794, 100));
        b.item->apply_settings({{"image_path", not_an_image(dir)}});
        QVERIFY(b.has_image());
        QVERIFY(!b.picture());
        QVERIFY(b.title()->isVisible());
        canvas.hover(QPointF(300, 50));
        canvas.hover(QPointF(300, 97));
        QCOMPARE(b.item->pen().style(), Qt::DashLine);
        for (ResizeHandle* handle : b.handles()) QVERIFY(!handle->isVisible());
        QCOMPARE(canvas.cursor(), Qt::SizeVerCursor);
        canvas.press(QPointF(300, 97));
        canvas.drag_to(QPointF(300, 147));
        canvas.release(QPointF(300, 147));
        // The press at 97 and the release at 147 are 50 apart, so the height goes from 100 to 150.
        // The 3 units between the pointer and the edge do not count.
        QCOMPARE(b.item->rect(), QRectF(0, 0, 794, 150));
    }

    void the_picture_fills_the_padded_band_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QRectF>("shown");
        // The picture gets what the paddings of 10 leave: 794 - 20 = 774 wide and 100 - 20 = 80
        // high.
        QTest::newRow("header") << "header" << QRectF(0, 0, 794, 100) << QVariantMap{} << QRectF(10, 10, 774, 80);
        // 100.5 - 20 leaves 80.5. The picture takes 80 whole units, and the remaining 0.5 is split
        // above and below, which puts its top at 10.25.
        QTest::newRow("half a unit left over is shared")
            << "header" << QRectF(0, 0, 794, 100.5) << QVariantMap{} << QRectF(10, 10.25, 774, 80);
        // 15 - 20 would be negative, so the height is held at 10. The picture still starts at the
        // top padding and therefore reaches 20, past the band's own lower edge.
        QTest::newRow("15 high keeps 10")
            << "header" << QRectF(0, 0, 794, 15) << QVariantMap{} << QRectF(10, 10, 774, 10);
        QTest::newRow("footer") << "footer" << QRectF(0, 1023, 794, 100) << QVariantMap{} << QRectF(10, 1033, 774, 80);
        // Only three paddings are given, and the right one keeps its 10: 794 - 50 - 10 = 734 wide,
        // and 100 - 0 - 30 = 70 high from the band's top at 900.
        QTest::newRow("own paddings") << "footer" << QRectF(0, 900, 794, 100)
                                      << QVariantMap{{"pad_top", 0}, {"pad_bottom", 30}, {"pad_left", 50}}
                                      << QRectF(50, 900, 734, 70);
        // Values that cannot be used fall back to 10 at the sides but 5 at top and bottom, hence a
        // top of 5 and a height of 90. These are not the paddings a new band starts with, which
        // are 10 on all four sides.
        QTest::newRow("paddings that are no numbers count as absent")
            << "header" << QRectF(0, 0, 794, 100)
            << QVariantMap{{"pad_top", "inf"}, {"pad_bottom", QVariant()}, {"pad_left", "x"}, {"pad_right", "nan"}}
            << QRectF(10, 5, 774, 90);
    }
    void the_picture_fills_the_padded_band()
    {
        QFETCH(QString, which);
        QFETCH(QRectF, band);
        QFETCH(QVariantMap, settings);
        QFETCH(QRectF, shown);
        QTemporaryDir dir;
        CanvasView canvas;
        Band b(canvas, which, band);
        // The picture is twice as high as it is wide while the bands are very wide, so filling the
        // expected rectangle proves that it is stretched without keeping its proportions.
        settings.insert("image_path", letterhead(dir, "tall.png", QSize(200, 400)));
        b.item->apply_settings(settings);
        QVERIFY(b.picture());
        QCOMPARE(b.picture()->sceneBoundingRect(), shown);
        QCOMPARE(b.picture()->zValue(), 2.0);
        QVERIFY(!b.title()->isVisible());
        // The hint does not show through a picture's transparent parts.
        const QList<QGraphicsItem*> children = b.item->childItems();
        for (QGraphicsItem* child : children) {
            if (child != b.picture() && dynamic_cast<QGraphicsTextItem*>(child)) QVERIFY(!child->isVisible());
        }
    }

    void the_header_divider_data()
    {
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<QString>("kind");  // "bar", "picture" or "none"
        QTest::addColumn<QRectF>("shown");
        const QVariantMap on{{"divider_enabled", true}};
        QTest::newRow("off") << QVariantMap{} << "none" << QRectF();
        // The divider lies along the band's lower edge, 100 - 2 = 98, and spans the full 794. The
        // paddings that inset the picture do not apply to it.
        QTest::newRow("on, as built") << on << "bar" << QRectF(0, 98, 794, 2);
        QVariantMap half = on;
        half.insert("divider_width", 50);
        // The width is a percentage of the band: half of 794 is 397, and (794 - 397) / 2 = 198.5
        // centres it.
        QTest::newRow("half the width, centred") << half << "bar" << QRectF(198.5, 98, 397, 2);
        QVariantMap stretched = on;
        stretched.insert({{"divider_image", "rule.png"}, {"divider_height", 4}});
        QTest::newRow("a divider picture") << stretched << "picture" << QRectF(0, 96, 794, 4);
        // The name points to a file that is never written, so the divider falls back to the
        // coloured bar.
        QVariantMap missing = on;
        missing.insert("divider_image", "gone.png");
        QTest::newRow("a missing divider picture is the bar") << missing << "bar" << QRectF(0, 98, 794, 2);
        QVariantMap thick = on;
        thick.insert({{"divider_height", 20}, {"divider_color", "#C62828"}});
        // At 20 high the bar covers 80 to 100 while the picture reaches down to 90, so the two
        // overlap and their stacking order becomes visible.
        QTest::newRow("thick, under the picture") << thick << "bar" << QRectF(0, 80, 794, 20);
        QVariantMap text_on = on;
        // The text "false" is not empty, yet it has to be read as off, the way QVariant converts
        // it to a bool.
        text_on.insert("divider_enabled", "false");
        QTest::newRow("\"false\" is off") << text_on << "none" << QRectF();
    }
    void the_header_divider()
    {
        QFETCH(QVariantMap, settings);
        QFETCH(QString, kind);
        QFETCH(QRectF, shown);
        QTemporaryDir dir;
        letterhead(dir, "rule.png", QSize(50, 3));
        // The rows hold bare names because the temporary folder does not exist until the test
        // runs. Only "rule.png" has been written there, so "gone.png" resolves to an absent file.
        if (settings.contains("divider_image")) {
            settings.insert("divider_image", dir.filePath(settings.value("divider_image").toString()));
        }
        settings.insert("image_path", letterhead(dir, "head.png", QSize(1588, 200)));
        CanvasView canvas;
        auto* header = new HeaderProbe(0, 0, 794, 100);
        canvas.scene.addItem(header);
        header->apply_settings(settings);
        // An empty map changes no setting but applies the band again. The divider must come
        // through this with the same kind, place and stacking.
        header->apply_settings({});
        int dividers = 0;
        for (QGraphicsItem* child : header->childItems()) {
            if (child == header->_divider_item) ++dividers;
        }
        if (kind == "none") {
            QVERIFY(!header->_divider_item);
            return;
        }
        // The divider must be a child of the header, so that it moves with it and is deleted with
        // it.
        QCOMPARE(dividers, 1);
        QCOMPARE(header->_divider_item->sceneBoundingRect(), shown);
        QVERIFY(header->_divider_item->zValue() < header->_pixmap_item->zValue());
        if (kind == "picture") {
            QVERIFY(dynamic_cast<QGraphicsPixmapItem*>(header->_divider_item));
            return;
        }
        auto* bar = dynamic_cast<QGraphicsRectItem*>(header->_divider_item);
        QVERIFY(bar);
        QCOMPARE(bar->pen().style(), Qt::NoPen);
        // Rows without a colour of their own are checked against the default black.
        QCOMPARE(bar->brush().color(), QColor(settings.value("divider_color", "#000000").toString()));

        // Only the bar rows get this far. Switching the setting off must also clear the pointer,
        // not just hide the item.
        header->apply_settings({{"divider_enabled", false}});
        QVERIFY(!header->_divider_item);
    }

    // The divider depends on its own switch and not on the picture, and the title stays because
    // there is still no picture to replace it.
    void the_divider_shows_on_a_header_without_a_picture()
    {
        CanvasView canvas;
        auto* header = new HeaderProbe(0, 0, 794, 100);
        canvas.scene.addItem(header);
        header->apply_settings({{"divider_enabled", true}});
        QVERIFY(header->_divider_item);
        QVERIFY(header->_label->isVisible());
    }

    void the_footer_carries_divider_keys_but_draws_none()
    {
        QTemporaryDir dir;
        CanvasView canvas;
        auto* footer = new FooterProbe(0, 1023, 794, 100);
        canvas.scene.addItem(footer);
        footer->apply_settings({{"image_path", letterhead(dir, "foot.png", QSize(800, 100))}});
        // Counted after the picture is in place, so that a divider would be the only reason for
        // the number to change.
        const int children = footer->childItems().size();
        footer->apply_settings({{"divider_enabled", true}});
        QCOMPARE(footer->childItems().size(), children);
        QVERIFY(footer->_pixmap_item);
        QSignalSpy changed(&footer->item_signals, &ItemSignals::settingsChanged);
        canvas.right_click(QPointF(400, 1070));
        // Apply is pressed without editing anything. The footer's panel has no divider row, so the
        // key can only reach the announcement from the stored settings, which shows that a footer
        // keeps keys it does not use.
        click(footer->_current_popup, "applyBtn");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toMap().value("divider_enabled"), QVariant(true));
    }

    void an_upload_sizes_the_band_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRectF>("shown");
        // The picture is scaled down to the padded width: 200 * 774 / 1588 is about 97.5, taken as
        // 97, and the paddings bring the band to 117.
        QTest::newRow("header, wide letterhead")
            << "header" << QRectF(0, 0, 794, 100) << QSize(1588, 200) << 117 << QRectF(10, 10, 774, 97);
        // A 400 wide picture is not scaled up when the height is worked out, so the band becomes
        // 100 + 20 = 120. The picture shown is still stretched to the full 774.
        QTest::newRow("header, never enlarged")
            << "header" << QRectF(0, 0, 794, 100) << QSize(400, 100) << 120 << QRectF(10, 10, 774, 100);
        // Scaled to 774 wide the picture would be 1935 high, so the band stops at the limit of
        // 500, which leaves 480 for the picture.
        QTest::newRow("header, at most 500")
            << "header" << QRectF(0, 0, 794, 100) << QSize(800, 2000) << 500 << QRectF(10, 10, 774, 480);
        // 5 + 20 gives 25, which is raised to the smallest height of 30.
        QTest::newRow("header, at least 30")
            << "header" << QRectF(0, 0, 794, 100) << QSize(10, 5) << 30 << QRectF(10, 10, 774, 10);
        // The page ends at 1123, so a band that starts at 700 has 423 left, and that is less than
        // the limit of 500.
        QTest::newRow("header low on the page stops at its bottom")
            << "header" << QRectF(0, 700, 794, 100) << QSize(800, 2000) << 423 << QRectF(10, 710, 774, 403);
        QTest::newRow("footer with room")
            << "footer" << QRectF(0, 900, 794, 100) << QSize(1588, 200) << 117 << QRectF(10, 910, 774, 97);
        // The upload keeps the band's top where it is. A height of 117 from 1023 would end at
        // 1140, past the page's 1123, so the band stays at 100.
        QTest::newRow("footer at the page's bottom stays on it")
            << "footer" << QRectF(0, 1023, 794, 100) << QSize(1588, 200) << 100 << QRectF(10, 1033, 774, 80);
        QTest::newRow("footer may still shrink")
            << "footer" << QRectF(0, 1023, 794, 100) << QSize(10, 5) << 30 << QRectF(10, 1033, 774, 10);
    }
    void an_upload_sizes_the_band()
    {
        QFETCH(QString, which);
        QFETCH(QRectF, band);
        QFETCH(QSize, picture);
        QFETCH(int, height);
        QFETCH(QRectF, shown);
        TempAppData app_data;
        QTemporaryDir dir;
        ScriptedFileDialogs files;
        const QString picked = letterhead(dir, "letterhead.png", picture);
        // The answer is queued before the double-click, because the dialog is asked while that
        // click is being handled.
        files.file_answers << picked;
        CanvasView canvas;
        Band b(canvas, which, band);
        Announcements announced(b.item);
        canvas.double_click(band.center());
        const QString caption = which == "header" ? "Upload Header Image" : "Upload Footer Image";
        QCOMPARE(files.questions, (QList<QStringList>{{caption, "Images (*.png *.jpg *.jpeg *.bmp *.svg)"}}));
        // An upload changes the height alone; the position and the width stay as they were.
        QCOMPARE(b.item->rect(), QRectF(band.x(), band.y(), band.width(), height));
        QVERIFY(b.picture());
        QCOMPARE(b.picture()->sceneBoundingRect(), shown);
        // The design names a copy in the uploads folder, which stays when the picked file goes.
        const QVariantMap s = b.settings();
        const QString path = s.value("image_path").toString();
        QVERIFY2(path.startsWith("uploads/header_footer/" + which + "_") && path.endsWith(".png"), qPrintable(path));
        QVERIFY(lies_in_uploads(path, "header_footer"));
        // The stored copy has to match the picked file byte for byte, so the picture is not scaled
        // or encoded again.
        QCOMPARE(read_file(resolve_stored_path(path)), read_file(picked));
        QVERIFY(QFile::remove(picked));
        QVERIFY(!QImage(resolve_stored_path(path)).isNull());
        // The upload is announced before the new size. Unlike Apply in the panel, which sends the
        // full map, this settingsChanged carries just the section and the height.
        QCOMPARE(announced.heard,
                 (QList<QVariantList>{{"imageUploaded", which, path},
                                      {"settingsChanged", QVariantMap{{"section", which}, {"height", height}}}}));
        QCOMPARE(s.value("image_scale"), QVariant(100));
        QCOMPARE(s.value("height"), QVariant(height));
        QCOMPARE(s.value("width"), QVariant(int(band.width())));
        // With its picture the band answers the pointer from the next time it enters.
        canvas.hover(QPointF(300, band.y() < 500 ? 700 : 300));
        canvas.hover(QPointF(300, band.y() + height / 2.0));
        for (ResizeHandle* handle : b.handles()) QVERIFY(handle->isVisible());
    }

    void an_upload_that_stores_nothing_data()
    {
        QTest::addColumn<QString>("answer");  // "cancel", "text" or "right" (a right-button double-click)
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("not an image") << "text";
        QTest::newRow("right button") << "right";
    }
    void an_upload_that_stores_nothing()
    {
        QFETCH(QString, answer);
        TempAppData app_data;
        QTemporaryDir dir;
        ScriptedFileDialogs files;
        // Stays null unless the row expects a warning, and the check below uses it to tell the two
        // cases apart.
        std::shared_ptr<ShownBox> warned;
        if (answer == "text") {
            files.file_answers << not_an_image(dir);
            // Set up before the double-click, since the warning appears while the click is being
            // handled.
            warned = answer_box();
        }
        CanvasView canvas;
        Band b(canvas, "header", QRectF(0, 0, 794, 100));
        Announcements announced(b.item);
        canvas.double_click(QPointF(400, 50), answer == "right" ? Qt::RightButton : Qt::LeftButton);
        if (warned) {
            QCOMPARE(warned->kind, QStringLiteral("warning"));
            QVERIFY2(warned->message.endsWith("is not a picture that can be read."), qPrintable(warned->message));
        }
        // Nothing may be stored, and even the uploads folder must not have been created.
        QVERIFY(!QFileInfo::exists(uploads_root()));
        // The cancelled row queues no answer yet the dialog is still asked once. A right-button
        // double-click must not open it at all.
        QCOMPARE(files.questions.size(), answer == "right" ? 0 : 1);
        QCOMPARE(b.settings(), header_defaults(100, 794));
        QCOMPARE(b.item->rect(), QRectF(0, 0, 794, 100));
        QVERIFY(announced.heard.isEmpty());
        QVERIFY(b.title()->isVisible());
    }

    void right_click_lists_the_bands_rows_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QRectF>("band");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("header") << "header" << QRectF(0, 0, 794, 100) << kFooterRows + kDividerRows;
        QTest::newRow("footer") << "footer" << QRectF(0, 1023, 794, 100) << kFooterRows;
    }
    void right_click_lists_the_bands_rows()
    {
        QFETCH(QString, which);
        QFETCH(QRectF, band);
        QFETCH(QStringList, rows);
        CanvasView canvas;
        Band b(canvas, which, band);
        canvas.right_click(band.center());
        const QPointer<PropertiesPopup> popup = b.popup();
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), which.toUpper() + " Settings");
        // Each field takes one place in the layout: 26 common rows, and 7 more for the header's
        // divider.
        QCOMPARE(row_count(popup), which == "header" ? 33 : 26);
        QCOMPARE(described(b.popup_fields()), rows);
        click(popup, "closeBtn");
        // `click` has already delivered the deferred deletion, so the pointer is null here if
        // closing destroys the panel.
        QVERIFY(!popup);
    }

    void apply_merges_reapplies_and_announces_the_full_map()
    {
        QTemporaryDir dir;
        CanvasView canvas;
        auto* header = new HeaderProbe(0, 0, 794, 100);
        canvas.scene.addItem(header);
        header->apply_settings({{"image_path", letterhead(dir, "head.png", QSize(1588, 200))}});
        QSignalSpy changed(&header->item_signals, &ItemSignals::settingsChanged);

        canvas.right_click(QPointF(400, 50));
        QPointer<PropertiesPopup> popup = header->_current_popup;
        for (QSpinBox* spin : popup->findChildren<QSpinBox*>()) {
            // The spin boxes are told apart by value and range. The margins share the maximum of
            // 100 but start at 0 or 20, the divider's height starts at 2, and the border width
            // ends at 10, so the first match is the top padding.
            if (spin->value() == 10 && spin->maximum() == 100) {
                spin->setValue(3);  // the first padding row: top
                break;
            }
        }
        popup->findChild<QCheckBox*>()->setChecked(true);
        click(popup, "closeBtn");
        // Closing drops the edits: nothing is announced and the stored padding stays at 10.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(header->_settings.value("pad_top"), QVariant(10));

        canvas.right_click(QPointF(400, 50));
        popup = header->_current_popup;
        popup->findChild<QCheckBox*>()->setChecked(true);
        for (QSpinBox* spin : popup->findChildren<QSpinBox*>()) {
            // The border width is the one number whose range ends at 10, so this cannot hit
            // another row.
            if (spin->maximum() == 10) spin->setValue(3);  // the border width
        }
        click(popup, "applyBtn");
        QCOMPARE(changed.count(), 1);
        // Built from the defaults with just the second panel's edits. The top padding is 10 here,
        // so a value of 3 left over from the closed panel would fail the comparison.
        QVariantMap expected = header_defaults(100, 794);
        expected.insert({{"image_path", header->_settings.value("image_path")},
                         {"divider_enabled", true},
                         {"border_width", 3},
                         {"section", "header"}});
        QCOMPARE(changed.first().first().toMap(), expected);
        QVERIFY(header->_divider_item);
        // A solid border is a single item, whose pen takes the new width of 3.
        QCOMPARE(header->_border_items.size(), 1);
        QCOMPARE(header->_border_items.first()->pen().widthF(), 3.0);
    }

    void a_dragged_band_restretches_its_picture()
    {
        QTemporaryDir dir;
        CanvasView canvas;
        auto* footer = new FooterProbe(0, 900, 794, 100);
        canvas.scene.addItem(footer);
        footer->apply_settings({{"image_path", letterhead(dir, "foot.png", QSize(1588, 200))}});
        QSignalSpy changed(&footer->item_signals, &ItemSignals::settingsChanged);
        canvas.hover(QPointF(400, 950));
        canvas.hover(QPointF(400, 903));
        QCOMPARE(canvas.cursor(), Qt::SizeVerCursor);
        canvas.press(QPointF(400, 903));
        canvas.drag_to(QPointF(400, 843));
        canvas.release(QPointF(400, 843));
        // The footer resizes from its top edge. The pointer moves 60 up, so the top goes from 900
        // to 840 and the height from 100 to 160, while the bottom stays at 1000.
        QCOMPARE(footer->rect(), QRectF(0, 840, 794, 160));
        // The picture follows the new size: 10 below the new top, and 160 - 20 = 140 high.
        QCOMPARE(footer->_pixmap_item->sceneBoundingRect(), QRectF(10, 850, 774, 140));
        // A drag may announce several sizes on its way, so the last one is compared. It carries
        // the section and geometry without the other settings.
        QCOMPARE(changed.last().first().toMap(),
                 (QVariantMap{{"section", "footer"}, {"height", 160}, {"width", 794}, {"x", 0}}));
    }

    // Saves two pictures of the page for a person to look at. The test itself checks only that
    // they were written, not what they show.
    void grabs_for_review()
    {
        QTemporaryDir dir;
        {
            CanvasView canvas;
            auto* header = new HeaderProbe(0, 0, 794, 100);
            canvas.scene.addItem(header);
            header->apply_settings({{"image_path", letterhead(dir, "head.png", QSize(1588, 200))},
                                    {"divider_enabled", true},
                                    {"divider_color", "#0B5ED7"},
                                    {"divider_height", 3}});
            // An empty footer stands beside the finished header, so one picture shows a band with
            // and without its image.
            canvas.scene.addItem(new FooterProbe(0, 1023, 794, 100));
            canvas.hover(QPointF(400, 50));
            canvas.hover(QPointF(400, 96));
            QVERIFY(canvas.view.grab().save(shot_path("canvas_header_hovered")));
        }
        {
            CanvasView canvas;
            auto* footer = new FooterProbe(0, 1023, 794, 100);
            canvas.scene.addItem(footer);
            canvas.scene.addItem(new HeaderProbe(0, 0, 794, 100));
            footer->apply_settings({{"image_path", letterhead(dir, "foot.png", QSize(1588, 160))},
                                    {"border_width", 1},
                                    {"border_color", "#9E9E9E"}});
            canvas.hover(QPointF(400, 1070));
            canvas.hover(QPointF(400, 1026));
            canvas.press(QPointF(400, 1026));
            canvas.drag_to(QPointF(400, 926));
            // Grabbed before the release, so the picture shows the footer in the middle of a drag,
            // stretched about 100 upwards.
            QVERIFY(canvas.view.grab().save(shot_path("canvas_footer_dragged")));
            canvas.release(QPointF(400, 926));
        }
    }
};

QTEST_MAIN(TestPictureBands)
#include "test_picture_bands.moc"
