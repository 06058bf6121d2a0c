// The on-screen report page driven with the mouse: section record, hover outline, edge drags,
// double-click and right-click gestures, and the same pixels as the output painter.
#include "core/uploads.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/page_design/pagination_engine/notes_editor_dialog.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "render/canvas_probe.h"
#include "render/page/page_painter.h"
#include "render/page/pagination.h"
#include "render/render_helpers.h"
#include "support/modal_answer.h"
#include "support/page_mouse.h"
#include "support/picture_bytes.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"

#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// The hover outline's colour, which the hover test looks for in the grabbed pixels.
const QColor kOutline(QStringLiteral("#2196F3"));

// The first page laid out with no report and no result rows. The last argument is true here and
// false in the pixel comparison at the end, which supplies both. first() needs a non-empty list,
// so this relies on paginate giving at least one page even for empty input.
PageDescriptor design_page(const Json& styling = Json::object())
{
    return PaginationManager::paginate(styling, {}, QList<ResultRow>{}, {}, {}, true).first();
}

// Looks a section up in the record that painting leaves behind, so the page must have been grabbed
// before. A type that was not drawn gives an empty rectangle, whose centre is the page's top left
// corner; a click aimed at it would land there instead of failing at once.
DrawnSection section_of(const A4PageWidget& page, const QString& type)
{
    for (const DrawnSection& s : page.section_rects()) {
        if (s.type == type) return s;
    }
    return {};
}

// Section rectangles are in page units and mouse positions in widget pixels; multiplying by the
// zoom turns the one into the other.
QPointF centre_of(const DrawnSection& s, double zoom = 1.0) { return s.rect.center() * zoom; }

// Paints the page through the output's own render hints and content painter, without the widget,
// as the reference for the pixel comparison. The canvas has to come out as large as the widget at
// zoom 1, since the two images are compared pixel by pixel.
QImage pdf_path_image(const PageDescriptor& page, const QVariantMap& layout)
{
    return paint_canvas(QSizeF(A4_WIDTH, A4_HEIGHT), 96, [&](QPainter& p) {
        apply_pdf_render_hints(p);
        _render_page_content(p, page, layout);
    });
}

}  // namespace

// The tests share one pattern: build the page widget without showing it, grab it so that it paints
// and records its section rectangles, then aim mouse events at those rectangles. Without the first
// grab there would be no rectangles to aim at. What the widget did is read from its signals, its
// popup or a second grab.
class TestA4PageWidget : public QObject {
    Q_OBJECT

private slots:
    void records_every_section_it_paints_in_drawing_order()
    {
        A4PageWidget page(design_page(), {});
        page.grab();
        QStringList types;
        for (const DrawnSection& s : page.section_rects()) types << s.type;
        QCOMPARE(types.mid(0, 3), (QStringList{"header", "footer", "patient"}));
        QVERIFY(types.contains("content"));
        // The order is fixed at both ends only: the two bands and the patient block come first,
        // the notes and the signatures last. Between them the test asks just that a content
        // section exists.
        QCOMPARE(types.mid(types.size() - 2), (QStringList{"notes", "pathologist"}));
        QCOMPARE(section_of(page, "header").rect, QRectF(0, 0, A4_WIDTH, 100));
        // The notes placeholder keeps to its own height, so the signatures stay above the footer.
        QVERIFY(section_of(page, "pathologist").rect.bottom() <= section_of(page, "footer").rect.top());
        QVERIFY(!page._hit_section(QPointF(5, 600)));  // the left page margin
    }

    void hover_outlines_the_section_under_the_pointer()
    {
        A4PageWidget page(design_page(), {});
        QImage before = page.grab().toImage();
        const DrawnSection patient = section_of(page, "patient");
        send_mouse_move(&page, centre_of(patient));
        QCOMPARE(page.hovered_section()->type, QString("patient"));
        const QImage hovered = page.grab().toImage();
        // A strip 60 pixels wide and 3 high that straddles the top edge: with the edge at y = 120
        // it covers rows 119 to 121. It starts 30 pixels in, clear of the corner.
        const QRect top_edge(patient.rect.left() + 30, patient.rect.top() - 1, 60, 3);
        QCOMPARE(count_color(before, top_edge, kOutline, 30), 0);
        // The strip holds 180 pixels; more than 20 in the outline colour count as an outline,
        // while the grab taken before the move must have none.
        QVERIFY(count_color(hovered, top_edge, kOutline, 30) > 20);

        const DrawnSection content = section_of(page, "content");
        // Moving straight to another section must replace the hovered one, with no leave event in
        // between.
        send_mouse_move(&page, centre_of(content));
        QCOMPARE(page.hovered_section()->rect, content.rect);

        // The leave event is sent by hand, as no real pointer is over the widget. It must both
        // clear the hovered section and remove the outline from the next painting.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&page, &leave);
        QVERIFY(!page.hovered_section());
        QCOMPARE(count_color(page.grab().toImage(), top_edge, kOutline, 30), 0);
    }

    void edge_drag_resizes_by_the_travel_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("travel");  // widget pixels, down or right
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("grow");  // page units added to the start size; 0 means see `floor`
        QTest::addColumn<int>("floor");

        QTest::newRow("bottom edge down") << "patient"
                                          << "bottom" << 1.0 << 40.0 << "height" << 40 << 0;
        // The top edge works the other way round from the bottom one: moving it down by 20 takes
        // 20 off the height.
        QTest::newRow("top edge down shrinks") << "header"
                                               << "top" << 1.0 << 20.0 << "height" << -20 << 0;
        // A travel of 400 upwards would take the height below the minimum, so the value sent is
        // the minimum of 30 itself and `grow` is not used.
        QTest::newRow("bottom edge far up stops at 30") << "patient"
                                                        << "bottom" << 1.0 << -400.0 << "height" << 0 << 30;
        // A negative travel moves the right edge to the left, so the width loses 30.
        QTest::newRow("right edge out") << "patient"
                                        << "right" << 1.0 << -30.0 << "width" << -30 << 0;
        QTest::newRow("left edge far in stops at 100") << "patient"
                                                       << "left" << 1.0 << 700.0 << "width" << 0 << 100;
        // The travel is in widget pixels: 10 pixels at zoom 0.5 are 10 / 0.5 = 20 page units, and
        // the height grows by 20.
        QTest::newRow("half zoom doubles the travel") << "patient"
                                                      << "bottom" << 0.5 << 10.0 << "height" << 20 << 0;
    }
    void edge_drag_resizes_by_the_travel()
    {
        QFETCH(QString, section);
        QFETCH(QString, edge);
        QFETCH(double, zoom);
        QFETCH(double, travel);
        QFETCH(QString, key);
        QFETCH(int, grow);
        QFETCH(int, floor);

        A4PageWidget page(design_page(), {});
        page.set_zoom_level(zoom);
        // The widget is given the size of the zoomed page, so that every grip position lies inside
        // it.
        page.setFixedSize(int(A4_WIDTH * zoom), int(A4_HEIGHT * zoom));
        page.grab();
        const QRectF r = section_of(page, section).rect;
        // The grip lies 2 page units inside the edge and halfway along it, so that it is near one
        // edge alone and not near a corner.
        const QPointF grip = edge == "bottom"  ? QPointF(r.center().x(), r.bottom() - 2)
                             : edge == "top"   ? QPointF(r.center().x(), r.top() + 2)
                             : edge == "right" ? QPointF(r.right() - 2, r.center().y())
                                               : QPointF(r.left() + 2, r.center().y());
        // The point is passed in widget pixels but the rectangle in page units; the half zoom row
        // would fail if both were taken in the same unit.
        QCOMPARE(page._detect_edge(grip * zoom, r), edge);
        QSignalSpy changed(&page, &A4PageWidget::sectionSettingsChanged);
        QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, (grip * zoom).toPoint());
        QVERIFY(page.is_resizing());
        const bool vertical = key == "height";
        const QPointF to = grip * zoom + (vertical ? QPointF(0, travel) : QPointF(travel, 0));
        // The move has to carry the held left button, as a real drag does. One move must send
        // exactly one change, so the size follows the pointer during the drag and not just at the
        // release.
        send_mouse_move(&page, to, Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).toString(), section);
        // The start size is cut to a whole number, as the expected size is counted from an int.
        const int start = int(vertical ? r.height() : r.width());
        const QVariantMap sent = changed.last().at(1).value<DesignSettings>().values();
        // A drag sends the changed dimension alone, not the section's whole settings as the popup
        // does.
        QCOMPARE(sent.keys(), QStringList{key});
        QCOMPARE(sent.value(key).toInt(), floor ? floor : start + grow);

        QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, to.toPoint());
        QVERIFY(!page.is_resizing());
        // After the release the pointer is free again: neither the release nor this further move
        // may send another change.
        send_mouse_move(&page, to + QPointF(5, 5));
        QCOMPARE(changed.size(), 1);
    }

    void a_press_away_from_edges_or_with_the_right_button_starts_no_drag()
    {
        A4PageWidget page(design_page(), {});
        page.grab();
        const DrawnSection patient = section_of(page, "patient");
        QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, centre_of(patient).toPoint());
        QVERIFY(!page.is_resizing());
        QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, centre_of(patient).toPoint());
        // One unit above the bottom edge is within reach of a resize, so here it is the button
        // alone that keeps the drag from starting. The left press before it was on the edge-free
        // centre.
        QTest::mousePress(&page, Qt::RightButton, Qt::NoModifier,
                          QPointF(patient.rect.center().x(), patient.rect.bottom() - 1).toPoint());
        QVERIFY(!page.is_resizing());
    }

    void double_click_on_notes_edits_them_in_the_notes_editor()
    {
        A4PageWidget page(design_page(), {});
        page.grab();
        QSignalSpy changed(&page, &A4PageWidget::sectionSettingsChanged);
        QTest::mouseDClick(&page, Qt::LeftButton, Qt::NoModifier, centre_of(section_of(page, "notes")).toPoint());
        // The editor is looked up while it is still open, so the double-click must return without
        // waiting for it to close.
        auto* editor = page.findChild<NotesEditorDialog*>();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        // The typed tag must stay text: the HTML sent on apply has to hold it escaped, as
        // &lt;b&gt;, or it would turn into formatting.
        QTest::keyClicks(editor->_editor, QStringLiteral("Fasting sample <b>"));
        QTest::mouseClick(editor->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).toString(), QString("notes"));
        const QString html = changed.last().at(1).value<DesignSettings>().values().value("notes_text").toString();
        QVERIFY(html.contains("Fasting sample &lt;b&gt;"));
        // The notes are sent together with the _design_mode key, not as the text alone.
        QVERIFY(changed.last().at(1).value<DesignSettings>().values().contains("_design_mode"));
    }

    void double_click_on_a_band_uploads_its_image()
    {
        TempAppData app_data;
        QTemporaryDir dir;
        const QString path = dir.filePath("logo.png");
        QImage(40, 20, QImage::Format_RGB32).save(path);
        A4PageWidget page(design_page(), {});
        page.grab();
        QSignalSpy uploaded(&page, &A4PageWidget::imageUploaded);
        // The answer is arranged before the double-click, because the chooser is opened and closed
        // within that click: the upload is counted on the very next line.
        answer_next_modal([&](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            QCOMPARE(files->windowTitle(), QString("Upload Footer Image"));
            files->selectFile(path);
            // accept is a protected slot of QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(files, "accept");
        });
        QTest::mouseDClick(&page, Qt::LeftButton, Qt::NoModifier, centre_of(section_of(page, "footer")).toPoint());
        QCOMPARE(uploaded.size(), 1);
        QCOMPARE(uploaded.last().at(0).toString(), QString("footer"));
        // The design names a copy in the uploads folder, not the picked file.
        const QString stored = uploaded.last().at(1).toString();
        QVERIFY2(stored.startsWith("uploads/header_footer/footer_") && stored.endsWith(".png"), qPrintable(stored));
        // The stored path is relative, so it is resolved before reading; equal bytes show that the
        // picture was copied as it is, not encoded anew.
        QCOMPARE(read_file(resolve_stored_path(stored)), read_file(path));
    }

    void the_band_image_comes_from_the_file_chooser_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("answer");
        QTest::newRow("header image chosen") << "header"
                                             << "letterhead.png";
        QTest::newRow("footer image chosen") << "footer"
                                             << "footer.png";
        QTest::newRow("choice cancelled") << "header"
                                          << "";
    }

    void the_band_image_comes_from_the_file_chooser()
    {
        QFETCH(QString, band);
        QFETCH(QString, answer);
        TempAppData app_data;
        ScriptedFileDialogs files;
        // An empty answer stands for a cancelled choice and is passed on as a null path; otherwise
        // the picture is written first, so that there is a file to copy.
        const QString picked = answer.isEmpty() ? QString() : app_data.root() + "/pictures/" + answer;
        if (!picked.isEmpty()) write_file(picked, picture_bytes());
        files.file_answers << picked;
        A4PageWidget page(design_page(), {});
        page.grab();
        QSignalSpy uploaded(&page, &A4PageWidget::imageUploaded);
        QTest::mouseDClick(&page, Qt::LeftButton, Qt::NoModifier, centre_of(section_of(page, band)).toPoint());
        const QString caption = band == QStringLiteral("header") ? "Upload Header Image" : "Upload Footer Image";
        // The chooser must be asked exactly once, with the band's own caption and the image
        // filter. This holds for the cancelled choice too, which shows that the click did reach
        // the chooser.
        QCOMPARE(files.questions, (QList<QStringList>{{caption, "Images (*.png *.jpg *.jpeg *.bmp *.svg)"}}));
        QCOMPARE(uploaded.size(), answer.isEmpty() ? 0 : 1);
        // A cancelled choice ends here, with no signal sent and so no stored path to look at.
        if (answer.isEmpty()) return;
        QCOMPARE(uploaded.last().at(0).toString(), band);
        QCOMPARE(read_file(resolve_stored_path(uploaded.last().at(1).toString())), picture_bytes());
    }

    void popup_opens_on_double_or_right_click_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("right_click");
        QTest::addColumn<QString>("title");
        QTest::newRow("double-click patient") << "patient" << false << "Patient Settings";
        QTest::newRow("double-click signatures") << "pathologist" << false << "Pathologist Settings";
        QTest::newRow("right-click header") << "header" << true << "Header Settings";
        QTest::newRow("right-click notes") << "notes" << true << "Notes Settings";
        QTest::newRow("right-click table") << "content" << true << "Content Settings";
    }
    void popup_opens_on_double_or_right_click()
    {
        QFETCH(QString, section);
        QFETCH(bool, right_click);
        QFETCH(QString, title);
        A4PageWidget page(design_page(), {});
        page.grab();
        const QPoint at = centre_of(section_of(page, section)).toPoint();
        if (right_click) {
            send_right_click(&page, at);
        } else {
            QTest::mouseDClick(&page, Qt::LeftButton, Qt::NoModifier, at);
        }
        // A QPointer turns null when its object is destroyed, which is what the end of this test
        // checks.
        const QPointer<PropertiesPopup> popup = page.current_popup();
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), title);
        popup->close();
        // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
        // hand. Closing the popup must destroy it and not just hide it, or closed popups would
        // pile up on the page.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
    }

    void popup_apply_sends_the_edited_settings()
    {
        A4PageWidget page(design_page(), {});
        page.grab();
        QSignalSpy changed(&page, &A4PageWidget::sectionSettingsChanged);
        send_right_click(&page, centre_of(section_of(page, "header")).toPoint());
        PropertiesPopup* popup = page.current_popup();
        // Relies on the height being the first spin box in the header's popup; the check for 100,
        // the default band height, would notice most other fields.
        auto* height = popup->findChildren<QSpinBox*>().first();
        QCOMPARE(height->value(), 100);
        height->setValue(150);
        QTest::mouseClick(popup->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).toString(), QString("header"));
        QCOMPARE(changed.last().at(1).value<DesignSettings>().values().value("height").toInt(), 150);
        // Apply sends the untouched settings along with the edited one, so the background colour
        // must arrive as the section was drawn with it.
        QCOMPARE(changed.last().at(1).value<DesignSettings>().values().value("bg_color"),
                 section_of(page, "header").settings.value("bg_color"));
    }

    void patient_popup_gets_both_bold_names_and_a_whole_column_count_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("text 3") << QVariant("3") << 3;
        // Text that is no number, like empty text, falls back to 2 columns.
        QTest::newRow("word") << QVariant("three") << 2;
        QTest::newRow("empty") << QVariant("") << 2;
        // The fraction is cut, not rounded: 4.7 gives 4, where rounding would give 5.
        QTest::newRow("fraction") << QVariant(4.7) << 4;
    }
    void patient_popup_gets_both_bold_names_and_a_whole_column_count()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        PageDescriptor descriptor = design_page();
        QVariantMap& patient = descriptor.body[0].settings;
        QCOMPARE(descriptor.body[0].type, QString("patient"));
        // With only label_bold_patient_name left in the settings, the popup must still report
        // label_bold_name as true, so it has to take the value over from the other name.
        patient.remove("label_bold_name");
        patient.insert("label_bold_patient_name", true);
        patient.insert("column_count", stored);
        A4PageWidget page(descriptor, {});
        page.grab();
        send_right_click(&page, centre_of(section_of(page, "patient")).toPoint());
        PropertiesPopup* popup = page.current_popup();
        QCOMPARE(popup->edited_settings().value("label_bold_name"), QVariant(true));
        QCOMPARE(popup->edited_settings().value("column_count"), QVariant(shown));
        popup->close();
    }

    void right_click_outside_every_section_opens_nothing()
    {
        A4PageWidget page(design_page(), {});
        page.grab();
        // This point lies in the left page margin, beside the sections, so the right-click has
        // nothing to open a popup for.
        send_right_click(&page, QPoint(4, 600));
        QVERIFY(!page.current_popup());
    }

    void paints_the_output_pixels_outside_its_marks_data()
    {
        QTest::addColumn<bool>("band_images");
        QTest::addColumn<bool>("hover");
        QTest::newRow("bands with images") << true << false;
        QTest::newRow("bands without images") << false << false;
        QTest::newRow("a hovered section") << true << true;
    }
    void paints_the_output_pixels_outside_its_marks()
    {
        QFETCH(bool, band_images);
        QFETCH(bool, hover);
        QTemporaryDir dir;
        Json styling = Json::object();
        // With pictures in both bands the page has no upload hint to draw, so without a hover the
        // screen and the output must agree on every pixel.
        if (band_images) {
            QImage logo(120, 40, QImage::Format_RGB32);
            logo.fill(QColor("#3366AA"));
            const QString path = dir.filePath("band.png");
            logo.save(path);
            styling["images"]["header"]["path"] = path.toStdString();
            styling["images"]["footer"]["path"] = path.toStdString();
        }
        const ReportHeading report{
            .first_name = "Amal", .last_name = "Haddad", .sample_id = "S-0042", .remarks = "<p>Fasting.</p>"};
        Records rows;
        for (int i = 0; i < 6; ++i) {
            rows.append({{"parameter_name", QString("Analyte %1").arg(i)},
                         {"result_value", QString::number(10 + i)},
                         {"reference_range", "10 - 15"},
                         {"unit", "mg/dL"},
                         {"test_name", "Lipid Panel"},
                         {"test_id", 1}});
        }
        const QVariantMap layout{{"section_spacing", 6}};
        const PageDescriptor descriptor = PaginationManager::paginate(styling, report, rows, {}, layout, false).first();
        A4PageWidget page(descriptor, layout);
        // The first grab only records the sections, so that the hover can be aimed; the image to
        // compare is taken by the second one, after the move.
        page.grab();
        if (hover) send_mouse_move(&page, centre_of(section_of(page, "patient")));
        const QImage screen = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage output = pdf_path_image(descriptor, layout);
        // The loop below reads both images at the screen's coordinates, so it needs them to be
        // equally large.
        QCOMPARE(screen.size(), output.size());

        // The interactive marks: the upload hint in an empty band and the hover outline.
        QList<QRect> marks;
        if (!band_images) {
            // toAlignedRect rounds outwards, so a band with fractional edges is still covered
            // whole.
            marks << section_of(page, "header").rect.toAlignedRect() << section_of(page, "footer").rect.toAlignedRect();
        }
        // The outline is drawn along the section's edge and reaches past it, so the mark is
        // widened by 2 pixels on each side.
        if (hover) marks << section_of(page, "patient").rect.toAlignedRect().adjusted(-2, -2, 2, 2);
        int differing = 0;
        int differing_in_marks = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                if (screen.pixel(x, y) == output.pixel(x, y)) continue;
                bool in_mark = false;
                for (const QRect& m : marks) in_mark = in_mark || m.contains(x, y);
                (in_mark ? differing_in_marks : differing) += 1;
            }
        }
        QCOMPARE(differing, 0);
        // Checks the marks themselves: where some are expected, at least one pixel in them must
        // differ, or the hint or outline was never painted. For the bands with images and no hover
        // the list is empty, the count is 0 and both sides are false.
        QCOMPARE(differing_in_marks > 0, !marks.isEmpty());
        // Leaves the picture in the working directory for a look by eye, with the row's name in
        // the file name: the first row gives a4_page_bands_with_images.png.
        screen.save(QString("a4_page_%1.png").arg(QTest::currentDataTag()).replace(' ', '_'));
    }
};

// Widgets, popups and dialogs need a full QApplication, which this macro creates.
QTEST_MAIN(TestA4PageWidget)
#include "test_a4_page_widget.moc"
