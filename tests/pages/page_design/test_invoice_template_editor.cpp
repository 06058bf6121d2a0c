// The invoice template designer on a real database file: its toolbar, zoom and layout bar write
// the live design, the page's section panels apply into it, receipts of the database serve as
// samples, and picked pictures are copied into the data folder's uploads.
#include "core/uploads.h"
#include "data/repositories/receipts.h"
#include "data/repositories/system_settings.h"
#include "fakes/fake_vendor_backend.h"
#include "operations/receipts/receipt_invoice.h"
#include "operations/receipts/receipts_service.h"
#include "pages/page_design/invoice_editor/invoice_layout_bar.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "pages/page_design/preview_items/properties_popup.h"
#include "render/invoice/invoice_settings.h"
#include "render/invoice_pdf_text.h"
#include "services/backend/backend_config.h"
#include "services/backend/token_store.h"
#include "support/backend_fixture.h"
#include "support/captured_log.h"
#include "support/cloud_upload_answers.h"
#include "support/committed.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/sent_form.h"
#include "support/served_database.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "support/toast_texts.h"
#include "support/upload_backend.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The keys whose values differ between two designs, or that only one holds.
QStringList changed_keys(const QVariantMap& before, const QVariantMap& after)
{
    // Walks the new design first, which catches keys that were added or whose value changed. A key
    // present in both maps with equal values is left out, so two equal designs give an empty list.
    QStringList keys;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        if (!before.contains(it.key()) || before.value(it.key()) != it.value()) keys << it.key();
    }
    // Looks just for keys that vanished. A changed value was already caught by the first loop, so
    // no key can be listed twice.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it) {
        if (!after.contains(it.key())) keys << it.key();
    }
    // Each loop yields keys in map order, but the two runs follow one another. Sorting joins them
    // into one ascending list, which callers compare with lists that are in key order themselves.
    keys.sort();
    return keys;
}

// Paints the page once, so its section rectangles are those of the design it holds.
void paint(InvoiceTemplateEditor& editor) { editor.preview->grab(); }

// The section panels are windows of their own rather than children of the editor, so they are
// looked up among the application's top-level widgets. A closed panel that still exists is not
// visible and does not count. Qt promises no order for that list, so callers should compare by
// membership and not by position.
QList<PropertiesPopup*> open_panels()
{
    QList<PropertiesPopup*> panels;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The cast gives null for windows of another class, so hosts, dialogs and message boxes
        // drop out here.
        if (auto* panel = qobject_cast<PropertiesPopup*>(widget); panel && panel->isVisible()) panels << panel;
    }
    return panels;
}

// A right-click at `pos` of the page, in widget pixels; the panel it opened, or null.
PropertiesPopup* right_click(InvoiceTemplateEditor& editor, const QPoint& pos)
{
    // The hit test uses the section rectangles of the last paint. Without this paint a click
    // straight after a change to the design would be judged by the old layout, or by none in an
    // editor not yet painted.
    paint(editor);
    // Remembers the panels already open, so that one left over from an earlier click is not
    // returned as the new one.
    const QList<PropertiesPopup*> before = open_panels();
    // The event is built and sent by hand, which calls the handler before sendEvent returns. A
    // panel it opens is therefore in the window list at once, with no wait, even while the editor
    // itself is not shown.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, editor.preview->mapToGlobal(pos));
    QApplication::sendEvent(editor.preview, &event);
    for (PropertiesPopup* panel : open_panels()) {
        if (!before.contains(panel)) return panel;
    }
    // Null means that the click opened no further panel. Tests that expect a panel check for it
    // before they use the pointer, and the margin test relies on the null.
    return nullptr;
}

// The pointer moved to `pos` of the page, in widget pixels.
void hover(InvoiceTemplateEditor& editor, const QPoint& pos)
{
    // No button is held, so this is the plain move a widget with mouse tracking receives. Unlike
    // right_click() this helper does not paint first; the caller must have painted the page,
    // directly or through centre_of(), for the rectangles to be current.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), editor.preview->mapToGlobal(QPointF(pos)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.preview, &move);
}

// Section rectangles are kept in canvas units, whatever the zoom is, while events carry widget
// pixels. The centre is therefore multiplied by the zoom: a centre at (100, 200) becomes (150,
// 300) at 150%. The page is painted first so that the rectangle belongs to the present design.
QPoint centre_of(InvoiceTemplateEditor& editor, const QString& section)
{
    paint(editor);
    const QRect rect = editor.preview->_section_rects.value(section);
    return QPointF(QPointF(rect.center()) * editor.preview->_zoom).toPoint();
}

// Returns the first button whose text matches exactly, or null if there is none. The emoji and the
// space in "✅ Apply" are part of the match, so a change to the button's label must be repeated in
// the tests that pass it here.
QPushButton* panel_button(PropertiesPopup* panel, const QString& text)
{
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// Finds a check box by its exact text, as panel_button() does for buttons, and gives null if no
// box has it.
QCheckBox* panel_check(PropertiesPopup* panel, const QString& text)
{
    for (QCheckBox* box : panel->findChildren<QCheckBox*>()) {
        if (box->text() == text) return box;
    }
    return nullptr;
}

// Renders the visibility menu as text, one entry per action in menu order, with "+" for ticked and
// "-" for unticked. "Terms-" thus says that the terms are hidden, and a failing comparison shows
// at a glance which entry differs.
QStringList ticks(const InvoiceLayoutBar* bar)
{
    QStringList shown;
    for (const QAction* entry : bar->_vis_menu->actions()) shown << entry->text() + (entry->isChecked() ? "+" : "-");
    return shown;
}

// The order is that of the menu, since ticks() is compared with this list entry by entry. The data
// of outside_changes_bring_the_bar_in_line also patches it by position, 1 for the logo and 8 for
// the terms, so a new or moved entry has to be followed there.
const QStringList kAllTicked = {"Header Image+", "Logo+",   "Company Info+", "Title+", "Patient Info+",
                                "Items Table+",  "Totals+", "Signature+",    "Terms+", "Footer Image+"};

// Reads the colour out of the button's style sheet. The 12 is the length of "background: " with
// its space: in "background: #2196F3;" the value starts at 12, the semicolon stands at 19, and the
// 7 characters between them are returned. The style sheet must keep that exact spelling and end
// the declaration with a semicolon.
QString swatch_colour(const InvoiceLayoutBar* bar)
{
    const QString style = bar->color_btn->styleSheet();
    const int at = style.indexOf("background: ") + 12;
    return style.mid(at, style.indexOf(';', at) - at);
}

// Writes a small picture of a single colour, so a test can recognise it later by any one pixel.
// QImage takes the format from the suffix of the name, and PNG keeps the colour exact.
QString png_file(const QTemporaryDir& dir, const QString& name, const QColor& colour)
{
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = QDir(dir.path()).filePath(name);
    image.save(path);
    return path;
}

// A file a picker may be handed that is no picture: 50 MB of noise named .png, a text named
// .png, or a shell script.
QString hostile_file(const QTemporaryDir& dir, const QString& kind)
{
    // The noise and the text share the name logo.png, so nothing but their content or size can
    // give them away. The script alone has a suffix that does not belong to a picture.
    const QString path = QDir(dir.path()).filePath(kind == "script" ? "install.sh" : "logo.png");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return path;
    if (kind == "noise") {
        // 50 MB is 52,428,800 bytes, or 13,107,200 words of four bytes each. The generator has a
        // fixed seed, so the file holds the same bytes in each run and a failure can be repeated.
        QList<quint32> words(50 * 1024 * 1024 / 4);
        QRandomGenerator(87).fillRange(words.data(), words.size());
        file.write(reinterpret_cast<const char*>(words.constData()), words.size() * 4);
    } else {
        file.write(kind == "text" ? "This is no picture.\n" : "#!/bin/sh\nrm -rf \"$HOME\"\n");
    }
    return path;
}

// Stores a fully paid receipt with one line per test name, each 300.0 with a quantity of 1, and
// returns its id. Three tests give a total of 900.0, which is also the amount paid, so nothing is
// due.
qint64 add_receipt(RepoDatabase& db, qint64 patient_id, const QString& name, const QString& created_at,
                   const QStringList& tests)
{
    Records items;
    for (const QString& test : tests) {
        items << Record{
            {"test_name_snapshot", test}, {"unit_price_snapshot", 300.0}, {"quantity", 1}, {"subtotal", 300.0}};
    }
    const double total = 300.0 * tests.size();
    const qint64 id = create_receipt(committed(db.conn()),
                                     {{"patient_id", patient_id},
                                      {"patient_name_snapshot", name},
                                      {"total_amount", total},
                                      {"discount", 0},
                                      {"tax", 0},
                                      {"grand_total", total},
                                      {"payment_status", "Paid"},
                                      {"amount_paid", total},
                                      {"due_amount", 0}},
                                     items);
    // The creation time is set in a second statement, after the receipt exists. That lets a test
    // choose a creation order that differs from the order of the ids, which the sample list test
    // depends on.
    db.conn().execute("UPDATE receipts SET created_at = ? WHERE id = ?", {created_at, id});
    db.conn().commit();
    return id;
}

// The words of the page as printed from the preview's design and receipt.
QString printed_words(const InvoicePreviewWidget& preview)
{
    // Printing to a PDF and reading its text back checks what reaches the paper: a hidden section
    // is missing from the words even though its text is still in the design. The folder is deleted
    // on return, after the text has been read.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("page.pdf");
    write_invoice_pdf(path, preview._settings.values(), preview._receipt);
    return pdf_page_texts(path).join('\n');
}

// A host window with the editor in it, as the templates page holds one.
struct HostedEditor {
    // The editor is created without a parent and gets one when the layout takes it in, so from
    // then on the host owns it. The host is sized but not shown; a test that asks for real
    // visibility has to show it first.
    explicit HostedEditor(Services* services = nullptr, bool preview_mode = false)
    {
        host = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(host.get());
        editor = new InvoiceTemplateEditor(nullptr, services, preview_mode);
        column->addWidget(editor);
        host->resize(1200, 800);
    }
    // Owns the editor and, through Qt's parent chain, the panels opened from it. Resetting it
    // deletes them all.
    std::unique_ptr<QWidget> host;
    // A plain pointer into the host's children. It dangles once the host is reset or the editor is
    // deleted, and a test that does either must not use it afterwards.
    InvoiceTemplateEditor* editor;
};

}  // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. Every test builds its own editor, so no design carries over from one to the next.
// Tests that need receipts, laboratory details or an uploads folder create a ServedDatabase before
// the editor; the others pass no services at all.
class TestInvoiceTemplateEditor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function, and after each row of a data-driven one, also
    // when a check failed and returned early. A panel left visible would otherwise turn up in
    // open_panels() of the next test, so it is deleted at once and not merely closed.
    void cleanup()
    {
        for (PropertiesPopup* panel : open_panels()) delete panel;
    }

    void a_new_editor_holds_the_default_design()
    {
        ServedDatabase db;
        InvoiceTemplateEditor editor(nullptr, &db.services);
        // The spy is attached after the constructor has run, so what it can still catch are
        // signals deferred to the event loop. That is why the events are processed before the
        // count is checked.
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        QCoreApplication::processEvents();
        QCOMPARE(changed.count(), 0);
        // Nothing applied: "Modern" and "Zebra Stripe" would each have changed the design.
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
        QCOMPARE(editor.preset_combo->currentText(), QStringLiteral("Modern"));
        QCOMPARE(editor.sample_combo->currentText(), QStringLiteral("Default Sample"));
        // The receipts table is empty here, which leaves the built-in sample as the single entry.
        QCOMPARE(editor.sample_combo->count(), 1);
        QCOMPARE(editor.pat_combo->currentText(), QStringLiteral("Table"));
        QCOMPARE(editor.tbl_combo->currentText(), QStringLiteral("Zebra Stripe"));
        QCOMPARE(editor.zoom_label->text(), QStringLiteral("100%"));
        QCOMPARE(editor.preview->size(), QSize(794, 1123));
        QVERIFY(!editor.layout_btn->isChecked());
        // This editor is not shown, so isVisible() would be false for each of its children.
        // isHidden() tells whether the widget itself was hidden, which is the question here and
        // for the cloud button.
        QVERIFY(editor.layout_bar->isHidden());
        QVERIFY(!editor.cloud_btn->isHidden());
        QVERIFY(!editor.current_template);
        const InvoiceLayoutBar* bar = editor.layout_bar;
        QCOMPARE(QList<int>({bar->_m_t->value(), bar->_m_b->value(), bar->_m_l->value(), bar->_m_r->value()}),
                 QList<int>({20, 20, 25, 25}));
        // This is the bar's own starting colour. The default design holds #0067C0 as its primary
        // colour, and the swatch takes that over when a design naming it is announced, as after
        // _reset().
        QCOMPARE(swatch_colour(bar), QStringLiteral("#2196F3"));
        QCOMPARE(bar->font_combo->currentText(), QStringLiteral("Segoe UI"));
        QCOMPARE(ticks(bar), kAllTicked);

        QTest::mouseClick(editor.layout_btn, Qt::LeftButton);
        QVERIFY(!editor.layout_bar->isHidden());
        QTest::mouseClick(editor.layout_btn, Qt::LeftButton);
        QVERIFY(editor.layout_bar->isHidden());

        // The button just asks for a save. Storing the design is left to whoever listens to the
        // signal, so neither the design nor the count of changes moves.
        QSignalSpy saved(&editor, &InvoiceTemplateEditor::save_requested);
        QTest::mouseClick(editor.save_btn, Qt::LeftButton);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
    }

    void preview_mode_shows_the_page_alone()
    {
        HostedEditor hosted(nullptr, true);
        hosted.host->show();
        // The host has to be on screen before isVisible() says anything: an unshown window makes
        // it false for all children, and the two negative checks below would pass for the wrong
        // reason.
        QVERIFY(QTest::qWaitForWindowExposed(hosted.host.get()));
        QVERIFY(!hosted.editor->toolbar->isVisible());
        QVERIFY(!hosted.editor->layout_bar->isVisible());
        QVERIFY(hosted.editor->preview->isVisible());
        // The owner merges a design and repaints.
        hosted.editor->preview->_settings.insert("show_terms", false);
        paint(*hosted.editor);
        QVERIFY(!hosted.editor->preview->_section_rects.contains("terms"));
    }

    void toolbar_choices_write_their_keys_data()
    {
        // Each step has one map at the same position in the second column, holding every key that
        // the step writes, including those whose value happens to stay the same.
        QTest::addColumn<QStringList>("steps");  // "box/entry"
        QTest::addColumn<QList<QVariantMap>>("written");
        // The five keys a preset writes. A preset touches the patient layout and the zebra stripes
        // too, which also have boxes of their own on the toolbar.
        const auto look = [](const char* font, bool zebra, const char* bg, const char* text, const char* layout) {
            return QVariantMap{{"font_family", font},
                               {"table_zebra", zebra},
                               {"table_header_bg", bg},
                               {"table_header_text_color", text},
                               {"patient_layout", layout}};
        };
        const auto table = [](bool zebra, bool borders) {
            return QVariantMap{{"table_zebra", zebra}, {"table_col_border", borders}};
        };
        QTest::newRow("Classic") << QStringList{"preset/Classic"}
                                 << QList<QVariantMap>{look("Times New Roman", true, "#E5E5E5", "#333333", "table")};
        // Modern is the entry a new editor already shows, and choosing the shown entry applies
        // nothing. Another preset has to come first so that choosing Modern is a change; for the
        // same reason Zebra Stripe follows Plain Clean below, and the patient layout Table comes
        // last.
        QTest::newRow("Thermal, then Modern")
            << QStringList{"preset/Thermal", "preset/Modern"}
            << QList<QVariantMap>{look("Courier New", false, "#FFFFFF", "#000000", "vertical"),
                                  look("Segoe UI", false, "#F0F7FF", "#0067C0", "table")};
        QTest::newRow("Minimal") << QStringList{"preset/Minimal"}
                                 << QList<QVariantMap>{look("Arial", false, "#FFFFFF", "#000000", "horizontal")};
        QTest::newRow("Borders Only, then Plain Clean") << QStringList{"table/Borders Only", "table/Plain Clean"}
                                                        << QList<QVariantMap>{table(false, true), table(false, false)};
        QTest::newRow("Zebra Stripe after Plain Clean") << QStringList{"table/Plain Clean", "table/Zebra Stripe"}
                                                        << QList<QVariantMap>{table(false, false), table(true, false)};
        QTest::newRow("patient layouts") << QStringList{"patient/Horizontal", "patient/Vertical", "patient/Table"}
                                         << QList<QVariantMap>{{{"patient_layout", "horizontal"}},
                                                               {{"patient_layout", "vertical"}},
                                                               {{"patient_layout", "table"}}};
    }

    // Each choice emits once with the whole design and changes only the keys whose values it
    // writes differ; the boxes never follow each other.
    void toolbar_choices_write_their_keys()
    {
        QFETCH(QStringList, steps);
        QFETCH(QList<QVariantMap>, written);
        InvoiceTemplateEditor editor;
        // Translates the part of a step before the slash into the box it is meant for.
        const QMap<QString, QComboBox*> boxes{
            {"preset", editor.preset_combo}, {"table", editor.tbl_combo}, {"patient", editor.pat_combo}};
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        for (int i = 0; i < steps.size(); ++i) {
            const QStringList step = steps.at(i).split('/');
            // Taken anew for each step, so a second step is measured against the result of the
            // first and not against the defaults.
            const QVariantMap before = editor.preview->_settings.values();
            const QString pat_shown = editor.pat_combo->currentText();
            QComboBox* box = boxes.value(step.at(0));
            box->setCurrentText(step.at(1));
            QCOMPARE(box->currentText(), step.at(1));
            QCOMPARE(changed.count(), 1);
            // Taking the signal out of the spy empties it again, so the count of 1 above holds for
            // each step by itself.
            QCOMPARE(changed.takeFirst().at(0).value<DesignSettings>(), editor.preview->_settings);
            const QVariantMap& expected = written.at(i);
            QStringList differing;
            for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
                QCOMPARE(editor.preview->_settings.value(it.key()), it.value());
                // Not every key written is a change. Going from Thermal to Modern leaves
                // table_zebra at false, so four of the five keys must be reported as changed. The
                // map is walked in key order, which gives the same order as the sorted list from
                // changed_keys().
                if (before.value(it.key()) != it.value()) differing << it.key();
            }
            QCOMPARE(changed_keys(before, editor.preview->_settings.values()), differing);
            // A preset writes patient_layout into the design, yet the patient box must go on
            // showing the entry it had.
            if (box != editor.pat_combo) QCOMPARE(editor.pat_combo->currentText(), pat_shown);
        }
        // The entry a box already shows applies nothing again.
        const QStringList last = steps.last().split('/');
        // Setting a combo box to the text it already shows sends no change signal, so the editor
        // has nothing to act on.
        boxes.value(last.at(0))->setCurrentText(last.at(1));
        QCOMPARE(changed.count(), 0);
    }

    void the_classic_preset_is_painted()
    {
        InvoiceTemplateEditor editor;
        const QImage before = editor.preview->grab().toImage();
        editor.preset_combo->setCurrentText("Classic");
        const QImage after = editor.preview->grab().toImage();
        QVERIFY(before != after);
        // The items table's header row now carries the classic grey.
        const QRect table = editor.preview->_section_rects.value("items_table");
        // Three pixels in from the corner is past the edge of the table and still inside its
        // header row. The zoom is 1 here, so the canvas coordinates can be used as pixels of the
        // grabbed image.
        QCOMPARE(after.pixelColor(table.left() + 3, table.top() + 3), QColor("#E5E5E5"));
    }

    void zoom_goes_in_whole_steps()
    {
        InvoiceTemplateEditor editor;
        // One row of clicks on one button, with the label and the page size expected after the
        // last of them. The rows run on a single editor, so each starts at the zoom where the row
        // before it stopped.
        struct Step {
            QPushButton* button;
            int times;
            QString label;
            QSize size;
        };
        // Covers both ends: a further click at 200% or at 30% changes nothing. Sizes are cut down
        // to whole pixels, so 190% of 794 is 1508.6 and gives 1508. That also exposes a drifting
        // zoom: a hair below 2.0 would give a width of 1587 instead of 1588.
        const QList<Step> steps = {
            {editor.zoom_in_btn, 1, "110%", {873, 1235}},  {editor.zoom_in_btn, 9, "200%", {1588, 2246}},
            {editor.zoom_in_btn, 1, "200%", {1588, 2246}}, {editor.zoom_out_btn, 1, "190%", {1508, 2133}},
            {editor.zoom_out_btn, 16, "30%", {238, 336}},  {editor.zoom_out_btn, 1, "30%", {238, 336}},
            {editor.zoom_in_btn, 7, "100%", {794, 1123}},  {editor.zoom_out_btn, 1, "90%", {714, 1010}},
            {editor.zoom_in_btn, 1, "100%", {794, 1123}},
        };
        for (const Step& step : steps) {
            for (int i = 0; i < step.times; ++i) QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(editor.zoom_label->text(), step.label);
            QCOMPARE(editor.preview->size(), step.size);
            // Drops the percent sign from the label and turns the rest into a factor, so "110%"
            // must go with a zoom of 1.1.
            QCOMPARE(editor.preview->_zoom, step.label.chopped(1).toInt() / 100.0);
        }
        // Zoom changes the picture, not the design.
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
    }

    void right_click_opens_the_panel_of_the_section_under_the_pointer()
    {
        HostedEditor hosted;
        InvoiceTemplateEditor& editor = *hosted.editor;
        // Five steps of 10% lead from 100% to 150%. A zoom other than 1 is the point of this test,
        // because at 1 a forgotten conversion between widget pixels and canvas units would not be
        // noticed.
        for (int i = 0; i < 5; ++i) editor.zoom_in();
        QCOMPARE(editor.preview->_zoom, 1.5);
        paint(editor);
        const InvoiceSectionRects& rects = editor.preview->_section_rects;
        // The event below arrives at widget pixel (150, 300). Divided by 1.5 that is canvas point
        // (100, 200), which lies in the patient section.
        QCOMPARE(rects.section_at({100, 200}), QStringLiteral("patient_info"));
        // Undivided, the point would lie in another section.
        QCOMPARE(rects.section_at({150, 300}), QStringLiteral("items_table"));

        hover(editor, {150, 300});
        QCOMPARE(editor.preview->_hovered_section, QStringLiteral("patient_info"));

        // A key that the design lacks must stay missing. It is therefore not among the edited keys
        // expected below, and after Apply the design is checked once more for its absence.
        editor.preview->_settings.remove("patient_border_radius");
        PropertiesPopup* panel = right_click(editor, {150, 300});
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Patient Info Settings"));
        // The panel belongs to the window around the editor and not to the editor. It can thus
        // outlive the page, and it goes when that window goes; two later tests depend on this.
        QCOMPARE(panel->parentWidget(), hosted.host.get());
        QVERIFY(panel->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(panel->findChildren<QCheckBox*>().first()->text(), QStringLiteral("Show Section"));
        QCOMPARE(panel->edited_settings().keys(),
                 QStringList({"patient_bg", "patient_border_color", "patient_border_width", "patient_label_bold",
                              "patient_label_color", "patient_label_font_size", "patient_layout", "patient_value_color",
                              "show_patient_info"}));

        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        // Apply reaches the preview first, whose signal the editor then passes on. Watching both
        // shows that neither of them reports the same change twice.
        QSignalSpy preview_changed(editor.preview, &InvoicePreviewWidget::settingsChanged);
        const QImage before = editor.preview->grab().toImage();
        auto* layout_box = panel->findChildren<QComboBox*>().first();
        layout_box->setCurrentText("vertical");
        // Copied after the box was changed but before Apply. Had the box written into the design
        // right away, the copy would already hold the new layout and the comparison below would
        // find no changed key.
        const QVariantMap design_before = editor.preview->_settings.values();
        QTest::mouseClick(panel_button(panel, QStringLiteral("✅ Apply")), Qt::LeftButton);
        QCOMPARE(preview_changed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<DesignSettings>(), editor.preview->_settings);
        QCOMPARE(changed_keys(design_before, editor.preview->_settings.values()), QStringList({"patient_layout"}));
        QVERIFY(!editor.preview->_settings.contains("patient_border_radius"));
        QVERIFY(editor.preview->grab().toImage() != before);
        QCoreApplication::processEvents();
        QVERIFY(open_panels().isEmpty());
        // The spin boxes and the font box stay as they were.
        QCOMPARE(editor.layout_bar->_m_t->value(), 20);
        QCOMPARE(editor.layout_bar->font_combo->currentText(), QStringLiteral("Segoe UI"));
    }

    void a_panel_without_changes_still_applies_once()
    {
        InvoiceTemplateEditor editor;
        // Nothing is edited here, so Apply writes back the values the panel was filled with. The
        // comparison with the defaults shows that passing through the panel's controls altered
        // none of them.
        PropertiesPopup* panel = right_click(editor, centre_of(editor, "totals"));
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Totals Settings"));
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        QTest::mouseClick(panel_button(panel, QStringLiteral("✅ Apply")), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
    }

    void panels_outside_the_sections_open_nothing_data()
    {
        QTest::addColumn<QPoint>("canvas");
        // All points are canvas units on the default page, whose top margin is 20 and whose left
        // margin is 25. This one lies above the first section, the next one to the left of all of
        // them.
        QTest::newRow("top margin") << QPoint(400, 5);
        QTest::newRow("left margin") << QPoint(10, 300);
        // The company band starts at y 20 and is 80 high, so its last row is 99. Row 102 falls
        // into the gap before the title.
        QTest::newRow("between the company band and the title") << QPoint(400, 102);
        QTest::newRow("below the last section") << QPoint(400, 1000);
    }

    void panels_outside_the_sections_open_nothing()
    {
        QFETCH(QPoint, canvas);
        InvoiceTemplateEditor editor;
        paint(editor);
        // Makes sure that the point really is outside the sections in the present layout. If a
        // section grew over it, this check would fail and name that section, not the check on the
        // missing panel.
        QVERIFY2(editor.preview->_section_rects.section_at(canvas).isEmpty(),
                 qPrintable(editor.preview->_section_rects.section_at(canvas)));
        // The canvas point can serve as a widget position because the zoom of a new editor is 1.
        QVERIFY(!right_click(editor, canvas));
        // Starts on a section on purpose: leaving it must clear the hover. Without this step the
        // name would be empty from the beginning and the last check would prove nothing.
        hover(editor, centre_of(editor, "title"));
        QCOMPARE(editor.preview->_hovered_section, QStringLiteral("title"));
        hover(editor, canvas);
        QVERIFY(editor.preview->_hovered_section.isEmpty());
    }

    void unticking_the_signature_moves_the_terms_up()
    {
        InvoiceTemplateEditor editor;
        paint(editor);
        // Copied, not referenced, since the next paint replaces the rectangles and the old
        // position is needed for the comparison at the end.
        const QRect signature = editor.preview->_section_rects.value("signature");
        const int terms_top = editor.preview->_section_rects.value("terms").top();
        QVERIFY(terms_top > signature.top());
        PropertiesPopup* panel = right_click(editor, centre_of(editor, "signature"));
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Signature Settings"));
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        panel_check(panel, "Show Section")->setChecked(false);
        QTest::mouseClick(panel_button(panel, QStringLiteral("✅ Apply")), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<DesignSettings>().value("show_signature"), QVariant(false));
        paint(editor);
        QVERIFY(!editor.preview->_section_rects.contains("signature"));
        // With the signature gone, the terms start exactly where it began. The section leaves no
        // gap behind.
        QCOMPARE(editor.preview->_section_rects.value("terms").top(), signature.top());
        // The layout bar's menu follows the panel.
        QCOMPARE(editor.layout_bar->visibility_entry("Signature")->isChecked(), false);
    }

    void a_picked_file_in_a_panel_is_copied_into_the_uploads()
    {
        ServedDatabase db;
        QTemporaryDir pictures;
        ScriptedFileDialogs files;
        // Queues the answer for the next file dialog. A dialog that finds no answer queued counts
        // as cancelled, which other tests make use of.
        files.file_answers << png_file(pictures, "stamp.png", Qt::blue);
        InvoiceTemplateEditor editor(nullptr, &db.services);
        PropertiesPopup* panel = right_click(editor, centre_of(editor, "signature"));
        QVERIFY(panel);
        QTest::mouseClick(panel_button(panel, QStringLiteral("Browse...")), Qt::LeftButton);
        QTest::mouseClick(panel_button(panel, QStringLiteral("✅ Apply")), Qt::LeftButton);
        const QString stored = editor.preview->_settings.value("sig_path").toString();
        // The stored path names the copy, not the file that was picked. The prefix sig_ marks it
        // as the signature's, and the suffix of the picked file is kept.
        QVERIFY2(stored.startsWith("uploads/invoices/sig_") && stored.endsWith(".png"), qPrintable(stored));
        QVERIFY(lies_in_uploads(stored, "invoices"));
        // The design holds a path that has to be resolved before the file can be opened. Reading
        // one pixel back confirms that the copy is a whole picture with the right content.
        QCOMPARE(QImage(resolve_stored_path(stored)).pixelColor(5, 5), QColor(Qt::blue));
    }

    // The panel may outlive the page; applying it then changes nothing and touches no freed
    // memory (the sanitizer build watches).
    void applying_after_the_page_is_gone_is_harmless()
    {
        HostedEditor hosted;
        InvoiceTemplateEditor* editor = hosted.editor;
        // A QPointer turns null by itself when its object is destroyed. That lets the test ask
        // whether the panel still exists without touching freed memory.
        const QPointer<PropertiesPopup> panel = right_click(*editor, centre_of(*editor, "title"));
        QVERIFY(panel);
        // Fetched while the editor still lives, though the button belongs to the panel and stays
        // valid after the next line.
        QPushButton* apply = panel_button(panel, QStringLiteral("✅ Apply"));
        // Deleting a child widget also takes it out of its parent and layout, so the host will not
        // delete it a second time.
        delete editor;
        QVERIFY(panel);
        QTest::mouseClick(apply, Qt::LeftButton);
        QCoreApplication::processEvents();
        // processEvents() does not carry out a deleteLater() that was requested outside a running
        // event loop. The deferred deletions are therefore sent explicitly; without this line the
        // panel would still exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!panel);

        // A panel still open when its window goes goes with it.
        HostedEditor second;
        const QPointer<PropertiesPopup> left_open = right_click(*second.editor, centre_of(*second.editor, "terms"));
        QVERIFY(left_open);
        second.host.reset();
        QVERIFY(!left_open);
    }

    // The templates page previews a design in a modal dialog: the panel of that page, a window
    // of the dialog, still takes the pointer.
    void a_panel_answers_over_the_modal_dialog_it_belongs_to()
    {
        QDialog dialog;
        auto* column = new QVBoxLayout(&dialog);
        // The layout hands the editor to the dialog, so the dialog is the window that a panel gets
        // as its parent. Qt lets such a child window take input while its modal parent blocks the
        // others.
        auto* editor = new InvoiceTemplateEditor(nullptr, nullptr, true);
        column->addWidget(editor);
        dialog.resize(900, 700);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);

        PropertiesPopup* panel = right_click(*editor, centre_of(*editor, "title"));
        QVERIFY(panel);
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        panel->findChildren<QComboBox*>().first()->setCurrentText("left");
        QSignalSpy changed(editor, &InvoiceTemplateEditor::settingsChanged);
        // Clicked through the window system, where a window the dialog blocks would lose it.
        QPushButton* apply = panel_button(panel, QStringLiteral("✅ Apply"));
        // The position is given in the panel's coordinates, because the click goes to the window
        // and not to the button.
        QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, apply->mapTo(panel, apply->rect().center()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(editor->preview->_settings.value("title_alignment"), QVariant("left"));

        // The same panel as a window of its own is blocked by the dialog.
        PropertiesPopup stray("Title Settings", {}, {}, nullptr, std::nullopt);
        QSignalSpy stray_applied(&stray, &PropertiesPopup::applied);
        stray.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stray));
        QPushButton* stray_apply = panel_button(&stray, QStringLiteral("✅ Apply"));
        QTest::mouseClick(stray.windowHandle(), Qt::LeftButton, {},
                          stray_apply->mapTo(&stray, stray_apply->rect().center()));
        // The click was aimed at a real Apply button on an exposed window, so a count of zero
        // means that the dialog kept it away. This gives the first half of the test its weight.
        QCOMPARE(stray_applied.count(), 0);
    }

    void the_layout_bar_writes_the_design()
    {
        InvoiceTemplateEditor editor;
        InvoiceLayoutBar* bar = editor.layout_bar;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);

        // One step up from the default top margin of 20 gives 21, written at once and announced
        // once.
        bar->_m_t->stepUp();
        QCOMPARE(editor.preview->_settings.value("margin_top"), QVariant(21));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<DesignSettings>(), editor.preview->_settings);
        // The spin box ends at 100 and cuts the 250 down to that, so the design receives the limit
        // and not the number asked for.
        bar->_m_r->setValue(250);
        QCOMPARE(editor.preview->_settings.value("margin_right"), QVariant(100));
        changed.clear();

        bar->font_combo->setCurrentText("Times New Roman");
        QCOMPARE(editor.preview->_settings.value("font_family"), QVariant("Times New Roman"));
        QCOMPARE(changed.count(), 1);
        changed.clear();

        // Written straight into the design, which sends no signal, so the count of changes stays
        // at zero for the check on the menu entry below.
        editor.preview->_settings.insert("company_name", "Asha Diagnostics");
        QVERIFY(printed_words(*editor.preview).contains("Asha Diagnostics"));
        // Triggering a checkable entry toggles it, so the first trigger hides the company and the
        // later one brings it back. The name itself stays in the design meanwhile, which is why it
        // can be printed again.
        bar->visibility_entry("Company Info")->trigger();
        QCOMPARE(editor.preview->_settings.value("show_company"), QVariant(false));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!printed_words(*editor.preview).contains("Asha Diagnostics"));
        // With the logo also hidden no band is left.
        bar->visibility_entry("Logo")->trigger();
        paint(editor);
        QVERIFY(!editor.preview->_section_rects.contains("company"));
        bar->visibility_entry("Company Info")->trigger();
        QCOMPARE(editor.preview->_settings.value("show_company"), QVariant(true));
        QVERIFY(printed_words(*editor.preview).contains("Asha Diagnostics"));
    }

    void the_primary_colour_comes_from_the_colour_dialog()
    {
        InvoiceTemplateEditor editor;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        // Takes the place of the colour dialog: it hands out the queued answers one by one and
        // records each question, including the colour the dialog would have opened with.
        ScriptedColourDialog colours;
        colours.answers << QColor(255, 0, 0);
        QTest::mouseClick(editor.layout_bar->color_btn, Qt::LeftButton);
        QCOMPARE(colours.questions.size(), 1);
        // The dialog starts from the design's primary colour, not from the swatch, which still
        // shows #2196F3 at this moment.
        QCOMPARE(colours.questions.first().initial, QColor("#0067C0"));
        // The colour is stored in lower-case hex form, as QColor::name() writes it, so red becomes
        // "#ff0000".
        QCOMPARE(editor.preview->_settings.value("primary_color"), QVariant("#ff0000"));
        QCOMPARE(swatch_colour(editor.layout_bar), QStringLiteral("#ff0000"));
        QCOMPARE(changed.count(), 1);

        const QVariantMap before = editor.preview->_settings.values();
        QTest::mouseClick(editor.layout_bar->color_btn, Qt::LeftButton);  // cancelled
        QCOMPARE(editor.preview->_settings.values(), before);
        QCOMPARE(changed.count(), 1);

        // With no primary colour in the design the dialog falls back to #2196F3. No answer is
        // queued here either; what matters is the question.
        editor.preview->_settings.remove("primary_color");
        QTest::mouseClick(editor.layout_bar->color_btn, Qt::LeftButton);
        QCOMPARE(colours.questions.last().initial, QColor("#2196F3"));
    }

    void outside_changes_bring_the_bar_in_line_data()
    {
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("swatch");
        QStringList terms_off = kAllTicked;
        // Position 8 is the entry for the terms in the menu's order, and position 1 further down
        // is the logo.
        terms_off[8] = "Terms-";
        QTest::newRow("terms hidden") << QVariantMap{{"show_terms", false}} << terms_off << "#2196F3";
        // A visibility key missing from the announced map counts as shown, and a missing or empty
        // colour gives the bar's #2196F3. A map that names neither thus leads to ten ticks and the
        // fallback colour.
        QTest::newRow("no visibility key") << QVariantMap{{"title_size", 30}} << kAllTicked << "#2196F3";
        QTest::newRow("empty colour") << QVariantMap{{"primary_color", ""}} << kAllTicked << "#2196F3";
        QStringList logo_off = kAllTicked;
        logo_off[1] = "Logo-";
        QTest::newRow("logo hidden, colour")
            << QVariantMap{{"show_logo", false}, {"primary_color", "#123456"}} << logo_off << "#123456";
    }

    void outside_changes_bring_the_bar_in_line()
    {
        QFETCH(QVariantMap, change);
        QFETCH(QStringList, ticks);
        QFETCH(QString, swatch);
        InvoiceTemplateEditor editor;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        // Calls the handler directly with a map of just a few keys, as if a change had been
        // announced from outside. The handler updates the bar and passes the same map on, but does
        // not merge it into the preview's design.
        editor._on_settings_changed(DesignSettings(change));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<DesignSettings>().values(), change);
        // The fetched column is a local variable named ticks and hides the helper of that name,
        // hence the leading colons.
        QCOMPARE(::ticks(editor.layout_bar), ticks);
        QCOMPARE(swatch_colour(editor.layout_bar), swatch);
        // Showing the change wrote nothing back.
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
    }

    void loading_a_design_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QList<int>>("boxes");  // T, B, L, R
        QTest::newRow("nothing") << QVariantMap() << QList<int>{20, 20, 25, 25};
        QTest::newRow("top 40") << QVariantMap{{"margin_top", 40}} << QList<int>{40, 20, 25, 25};
        // The box stops at 100, so it shows 100 while the design keeps the stored 150.
        QTest::newRow("left beyond the box") << QVariantMap{{"margin_left", 150}} << QList<int>{20, 20, 100, 25};
        // A fraction is cut and not rounded, so 7.6 shows as 7. A stored 0 is a real value and is
        // not taken for a missing one.
        QTest::newRow("all four, a fraction")
            << QVariantMap{{"margin_top", 5}, {"margin_bottom", 7.6}, {"margin_left", 0}, {"margin_right", 99}}
            << QList<int>{5, 7, 0, 99};
        // An infinite margin leaves the box at its usual number, 20 for the top and 25 for the
        // right. The finite 1e300 is cut down to the limit of 100, which has to happen before it
        // becomes an int, since a number that large does not fit into one.
        QTest::newRow("margins beyond any number")
            << QVariantMap{{"margin_top", qInf()}, {"margin_bottom", 1e300}, {"margin_right", -qInf()}}
            << QList<int>{20, 100, 25, 25};
        // Text that is no number leaves its own box alone and does not keep the valid bottom
        // margin of 30 from being shown.
        QTest::newRow("a margin that is no number")
            << QVariantMap{{"margin_top", "wide"}, {"margin_bottom", 30}} << QList<int>{20, 30, 25, 25};
        QTest::newRow("font and totals") << QVariantMap{{"font_family", "Arial"},
                                                        {"show_totals", false},
                                                        {"primary_color", "#00AA00"}}
                                         << QList<int>{20, 20, 25, 25};
    }

    // The stored keys go over the design as they are; the boxes show them inside their ranges,
    // writing nothing back; the map passed in is announced.
    void loading_a_design()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QList<int>, boxes);
        InvoiceTemplateEditor editor;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        editor.load_settings(DesignSettings(stored));
        // The expected design is the defaults with the stored values laid over them unchanged.
        // Margins outside the range of a box are included as they are, because the limits apply to
        // the display alone.
        QVariantMap expected = default_invoice_settings();
        for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) expected.insert(it.key(), it.value());
        QCOMPARE(editor.preview->_settings.values(), expected);
        const InvoiceLayoutBar* bar = editor.layout_bar;
        QCOMPARE(QList<int>({bar->_m_t->value(), bar->_m_b->value(), bar->_m_l->value(), bar->_m_r->value()}), boxes);
        QCOMPARE(changed.count(), 1);
        // What is announced is the map that was passed in, not the merged design.
        QCOMPARE(changed.first().at(0).value<DesignSettings>().values(), stored);
        // Loading does not move the font box, so it stays on Segoe UI even in the row that stores
        // Arial.
        QCOMPARE(bar->font_combo->currentText(), QStringLiteral("Segoe UI"));
        QCOMPARE(bar->visibility_entry("Totals")->isChecked(), !stored.contains("show_totals"));
        // The swatch follows the announced map. A stored design without a primary colour therefore
        // shows the bar's #2196F3, although the merged design holds the default colour.
        QCOMPARE(swatch_colour(bar), stored.value("primary_color", "#2196F3").toString());
    }

    void loading_layers_over_the_last_design_and_reset_clears_it()
    {
        InvoiceTemplateEditor editor;
        editor.load_settings({{"margin_top", 40}, {"show_terms", false}, {"company_name", "Old Lab"}});
        // The second load names just one key. The company name of the first load must survive it,
        // because loading adds to the present design and does not begin again from the defaults.
        editor.load_settings({{"title_size", 28}});
        QCOMPARE(editor.preview->_settings.value("company_name"), QVariant("Old Lab"));
        QCOMPARE(editor.preview->_settings.value("title_size"), QVariant(28));

        InvoiceReceipt shown;
        shown.receipt_number = QStringLiteral("RCPT-7");
        editor.preview->set_invoice_data(shown);
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        editor._reset();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<DesignSettings>(), editor.preview->_settings);
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
        // A reset concerns the design. The receipt shown on the page is data and stays.
        QCOMPARE(editor.preview->_receipt.receipt_number, QStringLiteral("RCPT-7"));
        // The announced design brings the ticks and the swatch in line, while the margin boxes
        // keep the last loaded number, here 40. The swatch turns to #0067C0 because a reset
        // announces the whole design, with the primary colour in it.
        QCOMPARE(editor.layout_bar->_m_t->value(), 40);
        QCOMPARE(ticks(editor.layout_bar), kAllTicked);
        QCOMPARE(swatch_colour(editor.layout_bar), QStringLiteral("#0067C0"));
    }

    void reset_takes_the_laboratory_from_the_system_settings_data()
    {
        QTest::addColumn<QVariantList>("row");  // name, tagline, address
        QTest::addColumn<QStringList>("identity");
        QTest::newRow("a named laboratory") << QVariantList{"Asha Diagnostics", "Care first", "12 Hill Road"}
                                            << QStringList{"Asha Diagnostics", "Care first", "12 Hill Road"};
        // An empty name is treated like an unset one and gives way to the default name. The
        // tagline and the address have an empty default, so for them empty simply stays empty.
        QTest::newRow("an empty name") << QVariantList{"", "Care first", "12 Hill Road"}
                                       << QStringList{"Laboratory Name", "Care first", "12 Hill Road"};
        QTest::newRow("nothing set") << QVariantList{QVariant(), QVariant(), QVariant()}
                                     << QStringList{"Laboratory Name", "", ""};
        QTest::newRow("injection text kept as text") << QVariantList{"Lab'); DROP TABLE receipts;--", "", ""}
                                                     << QStringList{"Lab'); DROP TABLE receipts;--", "", ""};
    }

    void reset_takes_the_laboratory_from_the_system_settings()
    {
        QFETCH(QVariantList, row);
        QFETCH(QStringList, identity);
        ServedDatabase db;
        // The billing details of the system settings are the source of the design's company name,
        // tagline and address. They are committed before the editor is created and read when
        // _reset() is called.
        update_system_settings(
            committed(db.conn()),
            {{"billing_company_name", row.at(0)}, {"billing_tagline", row.at(1)}, {"billing_address", row.at(2)}});
        InvoiceTemplateEditor editor(nullptr, &db.services);
        editor._reset();
        const QVariantMap& design = editor.preview->_settings.values();
        QCOMPARE(QStringList({design.value("company_name").toString(), design.value("company_tagline").toString(),
                              design.value("company_address").toString()}),
                 identity);
        // Counting needs the receipts table to exist, so this would fail if the quoted text of the
        // last row had been run as a statement.
        QCOMPARE(db.count("receipts"), 0);
    }

    void reset_without_a_database_uses_the_defaults()
    {
        InvoiceTemplateEditor editor;
        // A reset must replace this name too. Without services there is no laboratory to read, and
        // the three identity keys take their defaults.
        editor.preview->_settings.insert("company_name", "Someone");
        editor._reset();
        QCOMPARE(editor.preview->_settings.value("company_name"), QVariant("Laboratory Name"));
        QCOMPARE(editor.preview->_settings.value("company_tagline"), QVariant(""));
        QCOMPARE(editor.preview->_settings.value("company_address"), QVariant(""));
    }

    void the_sample_list_offers_the_twenty_newest_receipts()
    {
        ServedDatabase db;
        const qint64 patient = db.add_patient();
        QList<qint64> ids;
        // Created out of id order: the list follows the creation time.
        for (int i = 0; i < 25; ++i) {
            // Spreads the receipts over 25 different days: 7 and 25 have no common factor, so i *
            // 7 modulo 25 takes each value once. Patient 0 gets day 1, patient 1 day 8, and
            // patient 7 day 25, as 49 modulo 25 is 24. The day is padded to two digits, which
            // keeps the text order equal to the time order.
            const QString created = QStringLiteral("2026-03-%1 09:00:00").arg(((i * 7) % 25) + 1, 2, 10, QChar('0'));
            ids << add_receipt(db, patient, QStringLiteral("Patient %1").arg(i), created, {"Lipid Profile"});
        }
        // The repository's own list serves as the yardstick for the order. The editor is created
        // after the receipts are stored, so its list is filled with them from the start.
        const Records newest = get_all_receipts(db.conn());
        InvoiceTemplateEditor editor(nullptr, &db.services);
        // Twenty receipts and the default sample; the five oldest are left out.
        QCOMPARE(editor.sample_combo->count(), 21);
        QCOMPARE(editor.sample_combo->itemText(0), QStringLiteral("Default Sample"));
        // The entry for the default sample carries no id, which sets it apart from the receipts.
        // Receipt i of the list therefore stands at position i + 1.
        QVERIFY(editor.sample_combo->itemData(0).isNull());
        for (int i = 0; i < 20; ++i) {
            const Record& receipt = newest.at(i);
            QCOMPARE(editor.sample_combo->itemData(i + 1), receipt.value("id"));
            QCOMPARE(editor.sample_combo->itemText(i + 1), receipt.value("patient_name_snapshot").toString() + " ("
                                                               + receipt.value("receipt_number").toString() + ")");
        }
        // Created on the 25th, the latest day.
        QCOMPARE(editor.sample_combo->itemText(1), QStringLiteral("Patient 7 (RCPT-%1)").arg(1000 + ids.at(7)));
    }

    void an_unreadable_receipts_table_leaves_the_default_sample()
    {
        ServedDatabase db;
        // The tables are gone before the editor is built, so its first attempt to read the
        // receipts fails. The constructor has to get over that and still offer a usable page.
        db.conn().execute("DROP TABLE receipt_items");
        db.conn().execute("DROP TABLE receipts");
        db.conn().commit();
        InvoiceTemplateEditor editor(nullptr, &db.services);
        QCOMPARE(editor.sample_combo->count(), 1);
        QCOMPARE(editor.sample_combo->itemText(0), QStringLiteral("Default Sample"));
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
    }

    void a_chosen_receipt_is_painted()
    {
        ServedDatabase db;
        const qint64 patient = db.add_patient();
        add_receipt(db, patient, "Meera Iyer", "2026-03-01 09:00:00", {"Lipid Profile", "Thyroid Panel"});
        // The receipt with the later creation time heads the list, so this one stands at position
        // 1 and the earlier one at position 2.
        const qint64 later =
            add_receipt(db, patient, "Ravi Menon", "2026-03-02 09:00:00", {"Vitamin D", "HbA1c", "Serum Iron"});
        InvoiceTemplateEditor editor(nullptr, &db.services);
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        QCOMPARE(editor.sample_combo->itemText(1), QStringLiteral("Ravi Menon (RCPT-%1)").arg(1000 + later));

        editor.sample_combo->setCurrentIndex(1);
        // The expected data come from the receipts service and the same conversion an invoice
        // uses, so each field of the sample is compared and not just the words that are printed.
        const InvoiceReceipt shown = receipt_invoice_data(*ReceiptsService(db.conn()).receipt(later));
        QVERIFY(editor.preview->_receipt == shown);
        const QString words = printed_words(*editor.preview);
        for (const QString& expected : QStringList{"Ravi Menon", "Vitamin D", "HbA1c", "Serum Iron"})
            QVERIFY2(words.contains(expected), qPrintable(words));
        QVERIFY(!words.contains("Lipid Profile"));

        // A receipt deleted meanwhile leaves the page as it was.
        delete_receipt(committed(db.conn()), later - 1);
        // The two receipts were added one after the other, so later - 1 is the id of the first.
        // Its entry is still in the list at position 2, but there is nothing left to load, and the
        // page keeps the receipt it showed.
        editor.sample_combo->setCurrentIndex(2);
        QVERIFY(editor.preview->_receipt == shown);

        editor.sample_combo->setCurrentIndex(0);
        QVERIFY(editor.preview->_receipt == InvoiceReceipt{});
        // Choosing a sample exchanges the data on the page and leaves the design alone, so no
        // change of settings is announced.
        QCOMPARE(changed.count(), 0);
    }

    void picked_pictures_are_copied_and_shown_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        // The keys an upload sets besides the path. A header picture has to switch the header's
        // mode to image as well; the other two just make their section visible.
        QTest::addColumn<QVariantMap>("also");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("section");
        QTest::newRow("header") << "Header Image"
                                << "header_img_path" << QVariantMap{{"header_mode", "image"}, {"show_header_img", true}}
                                << "Header Image"
                                << "header_img";
        QTest::newRow("footer") << "Footer Image"
                                << "footer_img_path" << QVariantMap{{"show_footer_img", true}} << "Footer Image"
                                << "footer_img";
        QTest::newRow("signature") << "Signature"
                                   << "sig_path" << QVariantMap{{"show_signature", true}} << "Signature"
                                   << "signature";
    }

    void picked_pictures_are_copied_and_shown()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QVariantMap, also);
        QFETCH(QString, tick);
        QFETCH(QString, section);
        ServedDatabase db;
        QTemporaryDir pictures;
        const QString picked = png_file(pictures, "Lab Photo (1).png", Qt::red);
        InvoiceTemplateEditor editor(nullptr, &db.services);
        // At full opacity the signature picture is painted without blending, so its pixel can be
        // compared with pure red at the end.
        editor.preview->_settings.insert("sig_opacity", 100);
        for (auto it = also.constBegin(); it != also.constEnd(); ++it) {
            // Hides the section beforehand, so that the upload has something to switch on. A key
            // that was already true would not appear among the changed keys below.
            if (it.value().typeId() == QMetaType::Bool) editor.preview->_settings.insert(it.key(), false);
        }
        // The values above went straight into the design without a signal, so the bar has to be
        // told to read them.
        editor.layout_bar->show_visibility(editor.preview->_settings);
        QVERIFY(!editor.layout_bar->visibility_entry(tick)->isChecked());

        ScriptedFileDialogs files;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        QPushButton* upload = nullptr;
        for (QPushButton* candidate : editor.layout_bar->findChildren<QPushButton*>()) {
            if (candidate->text() == button) upload = candidate;
        }
        QVERIFY(upload);
        const QVariantMap before = editor.preview->_settings.values();
        // No answer is queued yet, so the dialog counts as cancelled and must leave no trace in
        // the design.
        QTest::mouseClick(upload, Qt::LeftButton);  // cancelled
        QCOMPARE(editor.preview->_settings.values(), before);
        QCOMPARE(changed.count(), 0);

        files.file_answers << picked;
        QTest::mouseClick(upload, Qt::LeftButton);
        QCOMPARE(files.questions.last(), QStringList({"Select Image", "Images (*.png *.jpg *.jpeg *.bmp)"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<DesignSettings>(), editor.preview->_settings);
        const QString stored = editor.preview->_settings.value(key).toString();
        QVERIFY2(lies_in_uploads(stored, "invoices"), qPrintable(stored));
        QVERIFY(QFileInfo(stored).isRelative());
        // The path and its companion keys together are all that may change. The list is sorted to
        // match the order in which changed_keys() reports.
        QStringList expected_keys = also.keys();
        expected_keys << key;
        expected_keys.sort();
        QCOMPARE(changed_keys(before, editor.preview->_settings.values()), expected_keys);
        for (auto it = also.constBegin(); it != also.constEnd(); ++it)
            QCOMPARE(editor.preview->_settings.value(it.key()), it.value());
        QVERIFY(editor.layout_bar->visibility_entry(tick)->isChecked());
        // The copy is what the page shows; the picked file may go.
        QVERIFY(QFile::remove(picked));
        const QImage page = editor.preview->grab().toImage();
        const QRect drawn = editor.preview->_section_rects.value(section);
        QVERIFY2(!drawn.isEmpty(), qPrintable(editor.preview->_section_rects.keys().join(',')));
        QCOMPARE(page.pixelColor(drawn.center()), QColor(Qt::red));
    }

    void a_picture_that_cannot_be_copied_changes_nothing()
    {
        ServedDatabase db;
        QTemporaryDir pictures;
        // A file where the uploads folder should be.
        write_file(uploads_root(), "not a folder");
        InvoiceTemplateEditor editor(nullptr, &db.services);
        ScriptedFileDialogs files;
        files.file_answers << png_file(pictures, "logo.png", Qt::green);
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        // The box opens while the click is being handled, so the answer has to be prepared before
        // it. The returned record is read afterwards to see what was shown.
        auto shown = answer_box();
        QTest::mouseClick(editor.layout_bar->header_btn, Qt::LeftButton);
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY(!shown->message.isEmpty());
        QCOMPARE(editor.preview->_settings.values(), default_invoice_settings());
        QCOMPARE(changed.count(), 0);
    }

    // Every picker of the designer refuses a file that is no picture and copies nothing.
    void files_that_are_no_pictures_are_refused_data()
    {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        // Three places to pick from and three kinds of file give nine rows. The noise is refused
        // for its size, over the limit of 5 MB, although it is no picture either; the two small
        // files are refused for their content.
        for (const char* picker : {"Header Image", "thumbnail", "panel"}) {
            QTest::addRow("%s, 50 MB of noise", picker) << picker << "noise"
                                                        << "The picture must be under 5MB.";
            QTest::addRow("%s, text named .png", picker) << picker << "text"
                                                         << "is not a picture that can be read.";
            QTest::addRow("%s, shell script", picker) << picker << "script"
                                                      << "is not a picture that can be read.";
        }
    }
    void files_that_are_no_pictures_are_refused()
    {
        QFETCH(QString, picker);
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        ServedDatabase db;
        QTemporaryDir pictures;
        InvoiceTemplateEditor editor(nullptr, &db.services);
        ScriptedFileDialogs files;
        files.file_answers << hostile_file(pictures, kind);
        const QVariantMap before = editor.preview->_settings.values();
        const auto shown = answer_box();
        if (picker == "thumbnail") {
            QTest::mouseClick(editor.thumb_btn, Qt::LeftButton);
        } else if (picker == "panel") {
            PropertiesPopup* panel = right_click(editor, centre_of(editor, "signature"));
            QVERIFY(panel);
            QTest::mouseClick(panel_button(panel, QStringLiteral("Browse...")), Qt::LeftButton);
            // The refusal comes straight after picking, before anything is applied. Apply is
            // clicked all the same, to show that the refused file left no path in the panel that
            // could still reach the design.
            QTRY_VERIFY(shown->labels.contains(QStringLiteral("Invalid Image")));
            QTest::mouseClick(panel_button(panel, QStringLiteral("✅ Apply")), Qt::LeftButton);
        } else {
            for (QPushButton* button : editor.layout_bar->findChildren<QPushButton*>()) {
                if (button->text() == picker) QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Invalid Image")));
        // Compares the end of the message, since other text may stand before it.
        QVERIFY2(shown->message.endsWith(refusal), qPrintable(shown->message));
        QCOMPARE(editor.preview->_settings.values(), before);
        // A refusal must come before the copy: not even a file that no design refers to may remain
        // in the folder.
        QVERIFY(QDir(uploads_dir(QStringLiteral("invoices"))).isEmpty());
    }

    void a_thumbnail_is_kept_without_a_repaint()
    {
        ServedDatabase db;
        QTemporaryDir pictures;
        InvoiceTemplateEditor editor(nullptr, &db.services);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        ScriptedFileDialogs files;
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);
        QTest::mouseClick(editor.thumb_btn, Qt::LeftButton);  // cancelled
        // The default design has no such key, so its absence shows that a cancelled dialog wrote
        // nothing.
        QVERIFY(!editor.preview->_settings.contains("card_logo_path"));
        QVERIFY(!toast_texts().contains("Thumbnail image selected."));

        files.file_answers << png_file(pictures, "card.png", Qt::darkCyan);
        QTest::mouseClick(editor.thumb_btn, Qt::LeftButton);
        // The thumbnail has a title and a filter of its own, which also admits webp and svg,
        // unlike the pictures of the page.
        QCOMPARE(files.questions.last(),
                 QStringList({"Select Thumbnail Image", "Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)"}));
        const QString stored = editor.preview->_settings.value("card_logo_path").toString();
        QVERIFY2(lies_in_uploads(stored, "invoices"), qPrintable(stored));
        QVERIFY(toast_texts().contains("Thumbnail image selected."));
        // The thumbnail is not drawn on the page, so the path goes into the design without an
        // announcement.
        QCOMPARE(changed.count(), 0);
    }

    void the_upload_sends_the_design_without_its_picture_paths_data()
    {
        QTest::addColumn<QVariant>("cloud_id");  // invalid: no current template
        QTest::addColumn<ExpectedUpload>("expected");
        QTest::addColumn<QString>("message");
        // Lists what the request must look like: method, path, form fields, name and template
        // type. An update of an existing template sends no template type, so its last value stays
        // empty.
        const ExpectedUpload upload = {"POST",
                                       "/api/templates/upload/",
                                       {"name", "template_type", "settings_json", "thumbnail"},
                                       "Clinic A",
                                       "invoice"};
        const ExpectedUpload update = {
            "PUT", "/api/templates/c-42/update/", {"name", "settings_json", "thumbnail"}, "Clinic A", {}};
        const QString uploaded = "Template 'Clinic A' uploaded successfully!";
        QTest::newRow("a new design") << QVariant() << upload << uploaded;
        // This is a valid variant holding a null string, which stands for a current template
        // without a cloud id. The row above is an invalid variant and means that there is no
        // current template at all. Both must lead to a new upload, as must an id of blanks.
        QTest::newRow("a row of this computer") << QVariant(QMetaType::fromType<QString>()) << upload << uploaded;
        QTest::newRow("a row with a blank cloud id") << QVariant("  ") << upload << uploaded;
        QTest::newRow("a row from the cloud")
            << QVariant("c-42") << update << "Template 'Clinic A' updated successfully!";
    }

    void the_upload_sends_the_design_without_its_picture_paths()
    {
        QFETCH(QVariant, cloud_id);
        QFETCH(ExpectedUpload, expected);
        QFETCH(QString, message);
        UploadBackend backend(expected);
        QTemporaryDir pictures;
        InvoiceTemplateEditor editor;
        editor.show();
        if (cloud_id.isValid()) editor.current_template = template_design_from_record({{"id", 3}, {"cloud_id", cloud_id}});
        ScriptedFileDialogs files;
        files.file_answers << png_file(pictures, "card.png", Qt::darkCyan);
        // The thumbnail is picked through the button, so card_logo_path is set to a real copy
        // whose bytes can be compared with the ones sent.
        QTest::mouseClick(editor.thumb_btn, Qt::LeftButton);
        // A reference to the live design, so the lines below edit what the upload will read. They
        // mix empty paths, an absolute path and a relative one with a key the designer does not
        // know.
        DesignSettings& live = editor.preview->_settings;
        live.insert("header_img_path", "");
        live.insert("footer_img_path", png_file(pictures, "footer.png", Qt::gray));
        live.insert("sig_path", "uploads/invoices/sig_0badcafe.png");
        live.insert("logo_path", "");
        live.insert("lab_motto", "Kept as it is");
        const QVariantMap before = live.values();
        QVariantMap expected_design = before;
        // All five picture paths are left out of the upload, the empty ones included. They name
        // files on this computer, and the thumbnail travels as a file of its own. The unknown key
        // lab_motto has to be sent along.
        for (const char* key : {"header_img_path", "footer_img_path", "sig_path", "logo_path", "card_logo_path"})
            expected_design.remove(key);
        QSignalSpy changed(&editor, &InvoiceTemplateEditor::settingsChanged);

        // The blanks around the name must be trimmed, because the request is expected to say
        // "Clinic A".
        CloudUploadAnswers answers("  Clinic A  ");
        QTest::mouseClick(editor.cloud_btn, Qt::LeftButton);
        // The answer of the server arrives through the event loop, so the test waits for the
        // closing message and does not check right after the click.
        QTRY_VERIFY(!answers.shown->message.isEmpty());

        QCOMPARE(
            answers.asked->labels.mid(answers.asked->labels.size() - 3),
            QStringList({"Upload to Cloud", "Enter a name for this cloud invoice template:", "My Invoice Template"}));
        QCOMPARE(answers.shown->kind, QStringLiteral("info"));
        QVERIFY(answers.shown->labels.contains("Success"));
        QCOMPARE(answers.shown->message, message);
        QVERIFY(sent_one_upload(backend.server, expected));
        const QList<LoopbackHttpServer::Request> sent = backend.server.requests();
        // Both sides are compared as parsed JSON, so the order of the keys and the spacing of the
        // text do not matter.
        QCOMPARE(Json::parse(sent_field(sent[0], "settings_json").toStdString()), variant_to_json(expected_design));
        QCOMPARE(sent_field(sent[0], "thumbnail"),
                 read_file(resolve_stored_path(before.value("card_logo_path").toString())));
        // Nothing of the answer is kept: the design and the row are as they were.
        QCOMPARE(live.values(), before);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(editor.current_template.has_value(), cloud_id.isValid());
        if (cloud_id.isValid()) QCOMPARE(editor.current_template->cloud_id, cloud_id.toString());
    }

    void a_cancelled_or_blank_name_sends_nothing_data()
    {
        QTest::addColumn<QString>("name");
        // A null string stands for a cancelled prompt, as against a name that was confirmed but
        // consists of blanks.
        QTest::newRow("cancelled") << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ");
    }

    void a_cancelled_or_blank_name_sends_nothing()
    {
        QFETCH(QString, name);
        FakeVendorBackend backend;
        // The server would accept any request gladly. An upload sent by mistake is thus not hidden
        // by an error but shows in the list of requests.
        backend.set_reply(LoopbackHttpServer::json(200, "{}"));
        BackendFixture fixture(backend.base_url());
        InvoiceTemplateEditor editor;
        editor.show();
        CloudUploadAnswers answers(name);
        QTest::mouseClick(editor.cloud_btn, Qt::LeftButton);
        QVERIFY(!answers.asked->labels.isEmpty());
        // An upload would be sent through the event loop. The short wait gives it time to arrive
        // before the test concludes that there was none.
        QTest::qWait(50);
        QVERIFY(backend.requests().isEmpty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void a_refused_upload_says_why_and_keeps_the_design_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("reason");  // empty: any text
        // The reason is the readable text of the page's body: the title is dropped, the tags are
        // stripped, and the line break between heading and paragraph becomes a space.
        QTest::newRow("an error page") << "page"
                                       << "Server Error (500) Please try later.";
        QTest::newRow("a refusal in JSON") << "json"
                                           << "A template with this name already exists.";
        QTest::newRow("an expired sign-in") << "expired"
                                            << "Given token not valid for any token type";
        QTest::newRow("no server configured") << "unconfigured" << kBackendNotConfigured;
        // What a refused connection is called depends on the system, so this row accepts any text
        // that is not blank.
        QTest::newRow("no server answering") << "closed" << QString();
    }

    void a_refused_upload_says_why_and_keeps_the_design()
    {
        QFETCH(QString, peer);
        QFETCH(QString, reason);
        const QString secret = QStringLiteral("acc-SECRET-77");
        FakeVendorBackend backend;
        // In the expired row the server accepts a different token than the one stored below, so
        // the request is turned away before the route's own answer comes into play.
        backend.accept_access(peer == "expired" ? "another" : secret.toUtf8());
        backend.guarded_route(
            "POST", "/api/templates/upload/",
            peer == "page"
                ? LoopbackHttpServer::text(500,
                                           "<html><head><title>Oops</title></head><body><h1>Server "
                                           "Error (500)</h1>\n<p>Please try later.</p></body></html>",
                                           "text/html")
                : LoopbackHttpServer::json(400, R"({"detail": "A template with this name already exists."})"));
        BackendFixture fixture(backend.base_url());
        TokenStore::set_tokens(secret, QStringLiteral("ref-SECRET-78"));
        // Writes an empty configuration over the one made by the fixture, which leaves the program
        // without a server address.
        if (peer == "unconfigured") fixture.write_config(Json::object());
        QTcpServer closing;
        if (peer == "closed") {
            // Listening without a port number makes the system pick a free one. Closing it again
            // gives an address on this computer where nothing answers, so the connection fails
            // quickly.
            closing.listen(QHostAddress::LocalHost);
            const quint16 port = closing.serverPort();
            closing.close();
            fixture.write_config({{"base_url", QStringLiteral("http://127.0.0.1:%1").arg(port).toStdString()}});
        }
        // Opened before the editor so that it covers all that is logged during the upload.
        CapturedLog log;
        InvoiceTemplateEditor editor;
        editor.show();
        const QVariantMap before = editor.preview->_settings.values();

        CloudUploadAnswers answers("Clinic A");
        QTest::mouseClick(editor.cloud_btn, Qt::LeftButton);
        QTRY_VERIFY(!answers.shown->message.isEmpty());

        QCOMPARE(answers.shown->kind, QStringLiteral("error"));
        QVERIFY(answers.shown->labels.contains("Upload Failed"));
        const QStringList lines = answers.shown->message.split('\n');
        // The message is a fixed first line and one line with the reason. A reason with line
        // breaks of its own would fail here, which is why the error page has to be flattened.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("Could not sync template to cloud:"));
        if (reason.isEmpty())
            QVERIFY(!lines[1].trimmed().isEmpty());
        else
            QCOMPARE(lines[1], reason);
        QCOMPARE(editor.preview->_settings.values(), before);
        for (const QString& text : {answers.shown->message, log.text()}) {
            // Both stored tokens contain this word, so one search covers the two of them. Neither
            // the user's message nor the log may carry a token.
            QVERIFY(!text.contains("SECRET"));
        }
    }

    void screenshots()
    {
        // Shot as the program shows it, under the application sheet.
        style_as_the_program(QStringLiteral("light"));
        ServedDatabase db;
        const qint64 patient = db.add_patient();
        add_receipt(db, patient, "Meera Iyer", "2026-03-01 09:00:00", {"Lipid Profile", "Thyroid Panel", "CBC"});
        ShotWindow window;
        auto* editor = new InvoiceTemplateEditor(nullptr, &db.services);
        window.stack(editor, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.save("invoice_editor_default"));

        editor->preset_combo->setCurrentText("Classic");
        editor->sample_combo->setCurrentIndex(1);
        // Checking the button has the same effect as clicking it and opens the layout bar for the
        // picture.
        editor->layout_btn->setChecked(true);
        QCoreApplication::processEvents();
        QVERIFY(window.save("invoice_editor_classic"));

        PropertiesPopup* panel = right_click(*editor, centre_of(*editor, "patient_info"));
        QVERIFY(panel);
        panel->move(window.mapToGlobal(QPoint(700, 180)));
        QVERIFY(QTest::qWaitForWindowExposed(panel));
        // Grabbing a window leaves out other windows above it. The panel is one of those, so it is
        // grabbed by itself and painted over the shot at its offset from the window's corner.
        QImage shot = window.grab().toImage();
        {
            // The braces end the painter before the image is saved, as an image should not be used
            // elsewhere while it is being painted on.
            QPainter over(&shot);
            over.drawPixmap(panel->pos() - window.mapToGlobal(QPoint(0, 0)), panel->grab());
        }
        QVERIFY(shot.save(shot_path("invoice_editor_panel")));
        panel->close();

        // Ten steps of 10% lead from 100% to 200%, and the seventeen steps down after the next
        // shot end at the lower limit of 30%.
        for (int i = 0; i < 10; ++i) editor->zoom_in();
        QCoreApplication::processEvents();
        QVERIFY(window.save("invoice_editor_zoom_200"));
        for (int i = 0; i < 17; ++i) editor->zoom_out();
        QCoreApplication::processEvents();
        // The page stands in the middle of the grey area.
        const QPoint page_left = editor->preview->mapTo(editor->scroll_area->viewport(), QPoint(0, 0));
        const int viewport_w = editor->scroll_area->viewport()->width();
        // At 30% the page is 238 pixels wide. When it is centred, twice its left edge plus its
        // width equals the width of the viewport: 1000 pixels would put the edge at 381, and 762 +
        // 238 is 1000. The tolerance of 2 allows for an odd remainder.
        QVERIFY2(qAbs(page_left.x() * 2 + 238 - viewport_w) <= 2, qPrintable(QString::number(page_left.x())));
        QVERIFY(window.save("invoice_editor_zoom_30"));
        // The style sheet was set for the whole application, so it is taken off again at the end.
        drop_program_style();
    }
};

QTEST_MAIN(TestInvoiceTemplateEditor)
#include "test_invoice_template_editor.moc"
