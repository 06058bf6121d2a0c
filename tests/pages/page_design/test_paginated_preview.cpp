// The designer preview: styling written back in stored form, templates loaded over the designer
// defaults, pages rebuilt on every change, zoom, and printing full-page through the preview.
#include "operations/report_templates/page_layout_options.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/paginated_preview/styling_writeback.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/page_design/pagination_engine/notes_editor_dialog.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "render/canvas_probe.h"
#include "render/render_helpers.h"
#include "support/modal_answer.h"
#include "support/page_mouse.h"
#include "support/shot_window.h"

#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// A stored document written with single quotes, which read more easily inside C++ strings.
Json doc(const QString& text) { return json_loads(QString(text).replace('\'', '"')); }

// The rows differ only in name and value, and all share test_id 1 and one test name. Values run
// from 8 (i = 0) to 16 (i = 8) and then start again, so against 10 - 15 the rows include results
// below, inside and above the range.
QList<ResultRow> many_rows(int count)
{
    QList<ResultRow> rows;
    for (int i = 0; i < count; ++i) {
        ResultRow row;
        row.parameter_name = QString("Analyte %1").arg(i);
        row.result_value = QString::number(8 + i % 9);
        row.reference_range = "10 - 15";
        row.unit = "mg/dL";
        row.test_name = "Metabolic Panel";
        row.test_id = 1;
        rows.append(row);
    }
    return rows;
}

// The key spellings here are the stored ones, such as bgColor under images but bg_color under
// patient. Listing patient in static_sections is what makes that block appear on both pages in the
// test that counts it.
Json every_section_styling()
{
    return doc(
        "{'images': {'header': {'height': 90, 'bgColor': '#DDEEFF'}, 'footer': {'height': 70}}, "
        "'patient': {'bg_color': '#F4F4F4'}, 'notes': {'notes_text': '<p>Keep refrigerated.</p>'}, "
        "'pathologist': {'layout': 'Horizontal'}, 'watermark': {'enabled': true, 'text': 'DRAFT', "
        "'opacity': 0.1}, 'layout_options': {'static_sections': ['patient']}}");
}

// Returns the first section of the given type, or a default-constructed DrawnSection when the page
// has none, so a caller sees a missing section as an empty type. The callers grab() the page
// first, so that a paint has run before the rectangles are read.
DrawnSection section_of(const A4PageWidget* page, const QString& type)
{
    for (const DrawnSection& s : page->section_rects()) {
        if (s.type == type) return s;
    }
    return {};
}

// Blocks for up to 60 seconds and hands back standard output only. A program that cannot start
// gives an empty string, which the callers notice through their checks on the text or on the file
// it should have written.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Each test builds its own PaginatedPreviewWidget, so settings and zoom from one test do not reach
// the next.
class TestPaginatedPreview : public QObject {
    Q_OBJECT

private slots:
    void a_new_preview_holds_only_the_designer_layout()
    {
        PaginatedPreviewWidget preview;
        const Json settings = preview.get_settings();
        // Size 1 means that layout_options is the only key: a section that nobody has styled has
        // no entry of its own.
        QCOMPARE(settings.size(), size_t(1));
        QCOMPARE(json_to_variant(settings["layout_options"]).toMap(), PageLayoutOptions().to_map());
        // There is one page even before any report data is set, which is why other tests can take
        // pages().first() straight away.
        QCOMPARE(preview.pages().size(), 1);
    }

    void loading_a_template_starts_from_the_designer_defaults()
    {
        PaginatedPreviewWidget preview;
        // Both this load and the setter call below leave marks that the second load has to wipe: a
        // hidden patient block, a top margin of 50 and a left margin of 44.
        preview.load_settings(doc("{'layout_options': {'hidden_sections': ['patient'], 'page_margin_top': 50}}"));
        QCOMPARE(json_dumps(preview.get_settings()["layout_options"]["hidden_sections"]), QString("[\"patient\"]"));
        preview.set_layout_option("page_margin_left", 44);

        preview.load_settings(doc("{'layout_options': {'section_spacing': 10}, 'patient': {'font_size': 9}}"));
        // The expected map is the defaults plus the one loaded option. If the second load merged
        // into the current options instead, the margins 50 and 44 would still be there and the
        // comparison would fail.
        QVariantMap expected = PageLayoutOptions().to_map();
        expected.insert("section_spacing", 10);
        QCOMPARE(json_to_variant(preview.get_settings()["layout_options"]).toMap(), expected);
        // The first template hid the patient block, so finding it drawn shows that the defaults
        // reached the page and not just the settings.
        preview.pages().first()->grab();
        QCOMPARE(section_of(preview.pages().first(), "patient").type, QString("patient"));

        preview.load_settings(Json::object());  // nothing to load keeps what is shown
        QCOMPARE(json_to_variant(preview.get_settings()["layout_options"]).toMap(), expected);
    }

    void section_settings_go_back_in_stored_form_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QVariantMap>("flat");
        QTest::addColumn<QString>("stored");  // the styling after the write, as stored text
        // Header and footer keys are written below images in their stored spelling, so bg_color
        // becomes bgColor. The empty border and padding objects are created even when nothing goes
        // into them.
        QTest::newRow("header colour") << "header" << QVariantMap{{"bg_color", "#112233"}}
                                       << "{'images': {'header': {'bgColor': '#112233', 'border': {}, 'padding': {}}}}";
        // An invalid QVariant is written as an explicit null under path, so a cleared image stays
        // visible in the stored styling as a cleared one.
        QTest::newRow("footer image cleared") << "footer" << QVariantMap{{"image_path", QVariant()}}
                                              << "{'images': {'footer': {'path': null, 'border': {}, 'padding': {}}}}";
        // Content has no object of its own: its groups sit at the top level. The width 2 becomes
        // the text 2px, the opacity 25 is a percentage stored as 0.25, and height is not written
        // at all.
        QTest::newRow("content border and watermark")
            << "content" << QVariantMap{{"border_width", 2}, {"watermark_opacity", 25}, {"height", 400}}
            << "{'colors': {}, 'title': {}, 'border': {'width': '2px'}, 'padding': {}, 'table': {'margin': {}, "
               "'header': {}, "
               "'row': {}, 'columns': {}}, 'watermark': {'opacity': 0.25}}";
        // The old names section_bg and show_border are stored as bg_color and border_bottom, and
        // the text 3 becomes a number. label_bold_patient_name is sent as true but stored as
        // false, the same value as label_bold_name.
        QTest::newRow("patient old names and counts") << "patient"
                                                      << QVariantMap{{"section_bg", "#EEEEEE"},
                                                                     {"show_border", false},
                                                                     {"column_count", "3"},
                                                                     {"label_bold_name", false},
                                                                     {"label_bold_patient_name", true}}
                                                      << "{'patient': {'bg_color': '#EEEEEE', 'border_bottom': false, "
                                                         "'column_count': 3, 'label_bold_name': false, "
                                                         "'label_bold_patient_name': false}}";
        // The pathologist block stores its border as a width, so a true show_border becomes
        // border_width 1, and alignment is stored as align.
        QTest::newRow("pathologist border flag")
            << "pathologist" << QVariantMap{{"show_border", true}, {"alignment", "Center"}}
            << "{'pathologist': {'align': 'Center', 'border_width': 1}}";
        // For notes, alignment is left out of the stored form, while font_size passes through
        // unchanged.
        QTest::newRow("notes drop old keys")
            << "notes" << QVariantMap{{"alignment", "Left"}, {"font_size", 9}} << "{'notes': {'font_size': 9}}";
        // A watermark sent as a section of its own leaves the styling empty. Its values are stored
        // through the content section, as the watermark_opacity row above shows.
        QTest::newRow("watermark alone writes nothing") << "watermark" << QVariantMap{{"text", "X"}} << "{}";
    }
    void section_settings_go_back_in_stored_form()
    {
        QFETCH(QString, section);
        QFETCH(QVariantMap, flat);
        QFETCH(QString, stored);
        // This copy lets the last check prove that the write leaves the caller's map as it was.
        const QVariantMap sent = flat;
        Json styling = Json::object();
        write_section_settings(styling, section, DesignSettings(flat));
        // Key order of a QVariantMap is alphabetical; compare as parsed documents.
        QCOMPARE(nlohmann::json(styling), nlohmann::json(doc(stored)));
        QCOMPARE(flat, sent);
    }

    void every_section_type_renders_two_pages_and_zooms()
    {
        PaginatedPreviewWidget preview;
        preview.resize(900, 700);
        // The spy is attached before the loading calls, so the exact count of 10 below also shows
        // that loading settings, rows and the pathologist announces no zoom.
        QSignalSpy zoomed(&preview, &PaginatedPreviewWidget::zoom_changed);
        preview.load_settings(every_section_styling());
        preview.set_report_data(ReportHeading{.first_name = "Amal", .sample_id = "S-7"}, many_rows(45));
        preview.set_pathologist({SigningPathologist{"Dr. Rana Odeh", "Consultant"}});
        QCOMPARE(preview.pages().size(), 2);
        QStringList seen;
        for (A4PageWidget* page : preview.pages()) {
            page->grab();
            for (const DrawnSection& s : page->section_rects()) seen << s.type;
        }
        for (const char* type : {"header", "footer", "patient", "content", "notes", "pathologist"}) {
            QVERIFY2(seen.contains(type), type);
        }
        QCOMPARE(seen.count("patient"), 2);  // repeated on every page

        // Ten steps of 10 lead from 100 to 200 percent. The eleventh call meets the upper limit
        // and must announce nothing.
        for (int i = 0; i < 11; ++i) preview.zoom_in();
        QCOMPARE(zoomed.size(), 10);
        QCOMPARE(zoomed.last().at(0).toInt(), 200);
        QCOMPARE(preview.pages().first()->size(), QSize(1588, 2246));
        // Seventeen steps lead from 200 down to 30 percent, and the remaining three calls stay at
        // the lower limit.
        for (int i = 0; i < 20; ++i) preview.zoom_out();
        QCOMPARE(zoomed.last().at(0).toInt(), 30);
        // Sizes are cut to whole pixels, not rounded: 1123 * 0.3 is 336.9 and gives 336.
        QCOMPARE(preview.pages().first()->size(), QSize(238, 336));
        const QImage small = preview.pages().first()->grab().toImage();
        QCOMPARE(small.size(), QSize(238, 336));
        // The key events go straight to the widget with sendEvent, so the shortcut is tested
        // without a shown window or keyboard focus.
        QKeyEvent ctrl_zero(QEvent::KeyPress, Qt::Key_0, Qt::ControlModifier);
        QApplication::sendEvent(&preview, &ctrl_zero);
        QCOMPARE(zoomed.last().at(0).toInt(), 100);
        // With Shift held as well, Ctrl and plus leave the zoom alone, so it stays at the 1.0 that
        // Ctrl+0 has just set.
        QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(&preview, &shifted);
        QCOMPARE(preview.zoom_level(), 1.0);

        preview.zoom_in();
        preview.zoom_in();
        preview.set_layout_option("section_spacing", 8);  // a rebuild keeps the zoom
        QCOMPARE(preview.pages().first()->zoom_level(), 1.2);
        // At 1.2 the page is 794 * 1.2 = 952.8 by 1123 * 1.2 = 1347.6, cut to 952 by 1347.
        QCOMPARE(preview.pages().first()->size(), QSize(952, 1347));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The pages get their positions from the layout, so pending events must run before y() and
        // geometry() are read. QRect::bottom() is the last row inside the page, hence the extra 1
        // in the gap.
        QCoreApplication::processEvents();
        // The pages stack with their gap, one below the other.
        QCOMPARE(preview.pages().at(1)->y() - preview.pages().at(0)->geometry().bottom() - 1, 30);
        // The column must be wider than the zoomed page by at least 80. That is more than the 900
        // pixel window, so the scroll area has to scroll sideways instead of squeezing the page.
        QVERIFY(preview.findChild<QScrollArea*>()->widget()->minimumWidth() >= 952 + 80);
        preview.grab().save("paginated_preview_120.png");
    }

    void a_popup_change_on_a_page_shows_in_the_next_paint()
    {
        PaginatedPreviewWidget preview;
        preview.load_settings(doc("{'images': {'header': {'bgColor': '#CC0000'}}}"));
        QSignalSpy changed(&preview, &PaginatedPreviewWidget::settingsChanged);
        A4PageWidget* page = preview.pages().first();
        const QImage before = page->grab().toImage();
        // Row 130 lies below the header at its starting height but inside one of height 160, so
        // the same pixel tells the two states apart.
        QVERIFY(!same_color(before.pixelColor(400, 130), QColor("#CC0000")));
        send_right_click(page, QPoint(400, 50));
        PropertiesPopup* popup = page->current_popup();
        popup->findChildren<QSpinBox*>().first()->setValue(160);
        // Changing the spin box and pressing Apply together must give a single settingsChanged,
        // which the count below checks.
        QTest::mouseClick(popup->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);

        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().at(0).value<Json>()["images"]["header"]["height"].get<int>(), 160);
        A4PageWidget* rebuilt = preview.pages().first();
        // Applying replaces the page widget. From here on the old pointer is only compared, and
        // everything else goes through the page fetched again.
        QVERIFY(rebuilt != page);
        QVERIFY(same_color(rebuilt->grab().toImage().pixelColor(400, 130), QColor("#CC0000")));
    }

    void notes_written_in_the_editor_reach_the_styling_and_the_page()
    {
        PaginatedPreviewWidget preview;
        QSignalSpy changed(&preview, &PaginatedPreviewWidget::settingsChanged);
        A4PageWidget* page = preview.pages().first();
        page->grab();
        QTest::mouseDClick(page, Qt::LeftButton, Qt::NoModifier, section_of(page, "notes").rect.center().toPoint());
        // The editor is looked up as a child of the page that was double-clicked. The test goes on
        // while it is open, so it does not block in a modal loop.
        auto* editor = page->findChild<NotesEditorDialog*>();
        QVERIFY(editor);
        QTest::keyClicks(editor->_editor, QStringLiteral("Repeat after 6 weeks"));
        editor->_editor->insertPlainText(QStringLiteral(" — ü"));  // keyClicks types ASCII only
        QTest::mouseClick(editor->findChild<QPushButton*>("applyBtn"), Qt::LeftButton);
        QCOMPARE(changed.size(), 1);
        const Json styling = changed.last().at(0).value<Json>();
        QVERIFY(
            QString::fromStdString(styling["notes"]["notes_text"].get<std::string>()).contains("Repeat after 6 weeks"));
        // Apply has rebuilt the pages, so the page is fetched again and painted before its
        // sections are read. The dash and the umlaut must have survived the way through the stored
        // styling.
        A4PageWidget* rebuilt = preview.pages().first();
        rebuilt->grab();
        QVERIFY(section_of(rebuilt, "notes").settings.value("notes_text").toString().contains("— ü"));
    }

    void a_drag_keeps_going_while_the_page_relayouts()
    {
        PaginatedPreviewWidget preview;
        A4PageWidget* page = preview.pages().first();
        page->grab();
        const QRectF patient = section_of(page, "patient").rect;
        // The grip is two pixels above the bottom edge of the patient block, close enough to start
        // a resize instead of a plain click.
        const QPoint grip(int(patient.center().x()), int(patient.bottom()) - 2);
        QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, grip);
        send_mouse_move(page, grip + QPoint(0, 20), Qt::LeftButton);
        send_mouse_move(page, grip + QPoint(0, 40), Qt::LeftButton);
        // While the button is down the page must remain the same widget, because it is the one
        // receiving the mouse moves. A rebuild here would cut the drag off.
        QCOMPARE(preview.pages().first(), page);
        QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 40));
        const int stored = preview.get_settings()["patient"]["height"].get<int>();
        // The height grows by 40, the distance from the press to the release, and not by 60, the
        // sum of the two offsets sent.
        QCOMPARE(stored, int(patient.height()) + 40);
        page->grab();
        QCOMPARE(int(section_of(page, "patient").rect.height()), stored);
    }

    void prints_full_page_through_the_print_preview()
    {
        QTemporaryDir dir;
        PaginatedPreviewWidget preview;
        // Two strong and different colours make the header and footer easy to find in the printed
        // picture.
        preview.load_settings(doc("{'images': {'header': {'bgColor': '#0000FF'}, 'footer': {'bgColor': '#00FF00'}}}"));
        preview.set_report_data(ReportHeading{.first_name = "Amal"}, many_rows(45));
        QCOMPARE(preview.pages().size(), 2);
        preview.zoom_out();  // printing does not depend on the zoom

        QString title;
        // The answer has to be set up before print_preview() is called, since that call does not
        // return until the dialog closes.
        answer_next_modal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            auto* shown = qobject_cast<QPrintPreviewDialog*>(dialog);
            QVERIFY(shown);
            QPrinter* printer = shown->printer();
            QVERIFY(printer->fullPage());
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(dir.filePath("template.pdf"));
            // The pages are rendered directly into the dialog's printer, now set to write a PDF in
            // the temporary folder, so no real printer is involved.
            preview._render_for_print(printer);
            // Rejecting closes the dialog and lets print_preview() return.
            dialog->reject();
        });
        preview.print_preview();
        // The title is filled in only by the callback, so this also proves that the dialog
        // appeared.
        QCOMPARE(title, QString("Print Preview — Report Template"));

        const QString info = run("pdfinfo", {dir.filePath("template.pdf")});
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2")), qPrintable(info));
        QVERIFY2(info.contains("(A4)"), qPrintable(info));
        // At 48 dots per inch an A4 sheet is about 397 by 561 pixels. Only page 1 is turned into a
        // picture, and the tool adds the page number to the given file name.
        run("pdftoppm", {"-r", "48", "-png", "-f", "1", "-l", "1", dir.filePath("template.pdf"), dir.filePath("page")});
        const QImage printed(dir.filePath("page-1.png"));
        QVERIFY(!printed.isNull());
        // The bands reach the sheet's edges: no printer margin around the page image.
        QVERIFY(same_color(printed.pixelColor(1, 1), QColor("#0000FF"), 30));
        QVERIFY(same_color(printed.pixelColor(printed.width() - 2, 1), QColor("#0000FF"), 30));
        QVERIFY(same_color(printed.pixelColor(1, printed.height() - 2), QColor("#00FF00"), 30));
        // The page keeps its proportions: the header is 100 of 1123 canvas units tall.
        int header_rows = 0;
        while (same_color(printed.pixelColor(printed.width() / 2, header_rows), QColor("#0000FF"), 30)) ++header_rows;
        // On a sheet about 561 pixels tall the header should cover 561 * 100 / 1123, roughly 50
        // rows, with 2 rows allowed for edge smoothing.
        QVERIFY(qAbs(header_rows - printed.height() * 100.0 / A4_HEIGHT) <= 2);
        printed.save("paginated_preview_printed.png");
    }

    // The column the pages sit in paints its grey for itself only: the notes editor a page opens
    // keeps the look it has on its own, in both themes.
    void the_notes_editor_opened_from_a_page_keeps_its_look_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("part");
        // Two themes by three parts give six rows, each named after both, such as dark
        // NotesEditorText.
        for (const char* theme : {"light", "dark"}) {
            for (const char* part : {"NotesEditorTitle", "NotesEditorSizeCaption", "NotesEditorText"}) {
                QTest::addRow("%s %s", theme, part) << QString::fromLatin1(theme) << QString::fromLatin1(part);
            }
        }
    }

    void the_notes_editor_opened_from_a_page_keeps_its_look()
    {
        QFETCH(QString, theme);
        QFETCH(QString, part);
        // The theme is set before any widget is built, so both editors start out under the same
        // one.
        use_theme(theme);
        PaginatedPreviewWidget preview;
        preview.resize(900, 700);
        preview.show();
        A4PageWidget* page = preview.pages().first();
        page->grab();
        // The standalone editor gets the text the page holds, and below also the same size, so
        // that a difference between the pictures can only come from styling.
        const QString notes = section_of(page, "notes").settings.value("notes_text").toString();
        QTest::mouseDClick(page, Qt::LeftButton, Qt::NoModifier, section_of(page, "notes").rect.center().toPoint());
        auto* opened = page->findChild<NotesEditorDialog*>();
        QVERIFY(opened);
        NotesEditorDialog alone(notes);
        alone.resize(opened->size());
        alone.show();
        QWidget* in_page = opened->findChild<QWidget*>(part);
        QWidget* on_its_own = alone.findChild<QWidget*>(part);
        QVERIFY(in_page && on_its_own);
        // The comparison is pixel for pixel, so a background or font inherited from the preview's
        // column would fail it.
        QCOMPARE(in_page->grab().toImage(), on_its_own->grab().toImage());
        opened->close();
    }
};

QTEST_MAIN(TestPaginatedPreview)
#include "test_paginated_preview.moc"
