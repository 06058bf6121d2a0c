/*
 * Drives the template form dialog with clicks and key strokes and checks what it hands back. A
 * stored record goes through template_design_from_record into the dialog, the tests change some
 * fields and press Save, and get_data() then gives the new values with the design as JSON under
 * "styling". Until a save is accepted get_data() is empty, which is how the refused, cancelled and
 * declined cases are told apart. Tests that expect a message box prepare its answer before the
 * click that opens it.
 */
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"
#include "unwired/pages/template_settings_base/template_form_dialog.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using template_settings::TemplateFormDialog;

namespace {

// Handed to each dialog as its default colour. The expected values below spell it out as #0D9488,
// so the two must change together.
const QString kAccent = QStringLiteral("#0D9488");

// Finds a button by its exact text and gives null if there is none. The callers pass the result
// straight to a click, so the texts must follow the dialog's labels.
QPushButton* button_of(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// The Browse button beside `field`.
QPushButton* browse_beside(TemplateFormDialog& dialog, QWidget* field)
{
    QPushButton* nearest = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() != QLatin1String("Browse")) continue;
        // The Browse buttons have the same text, so the row tells them apart: the centres of
        // button and field must be at the same height. Both positions are relative to the parent,
        // so the two need a common parent and a finished layout, which means showing the dialog
        // first.
        if (button->geometry().center().y() == field->geometry().center().y()) nearest = button;
    }
    return nearest;
}

// Enters the text key by key, as a user would, after removing the old one. With an empty `text`
// the field ends up empty.
void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

void click_save(TemplateFormDialog& dialog) { QTest::mouseClick(button_of(dialog, "Save Template"), Qt::LeftButton); }

QString write_picture(const QString& path, QSize size)
{
    // A new QImage has undefined pixels until it is filled. Only its size matters to the preview
    // tests.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

// A design with entries of its own besides the three the form edits.
const char* kRichStyling =
    R"({"patient": {"layout": "grid", "fontSize": 11}, )"
    R"("colors": {"tableHeader": "#1E3A8A", "rowStripe": "#F1F5F9"}, )"
    R"("table": {"zebra": true, "borderWidth": 1.0}, )"
    R"("title": {"color": "#111827", "size": 18}, )"
    R"("images": {"signature": {"path": "/sig/dr.png", "width": 120}, "logo": {"path": "l.png"}}})";

}  // namespace

class TemplateFormDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the dark theme of a screenshot row does not
    // carry over.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_new_template_starts_empty_with_the_default_colours()
    {
        TemplateFormDialog dialog({}, QStringLiteral("New Report Template"), kAccent);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New Report Template"));
        QStringList labels;
        for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("New Report Template")));
        for (ModernInput* field : {dialog.name_input, dialog.header_input, dialog.footer_input, dialog.signature_input,
                                   dialog.thumbnail_input})
            QVERIFY(field->text().isEmpty());
        QCOMPARE(dialog.header_color_input->text(), QStringLiteral("#0D9488"));
        QCOMPARE(dialog.title_color_input->text(), QStringLiteral("#0D9488"));
        QCOMPARE(dialog.header_preview->text(), QStringLiteral("No preview"));
        // isHidden() is used because this dialog is never shown: isVisible() would be false for
        // any of its widgets and prove nothing.
        QVERIFY(dialog.unreadable_notice->isHidden());
        QVERIFY(!dialog.get_data());
    }

    void saving_a_new_template_gives_exactly_the_form()
    {
        TemplateFormDialog dialog({}, QStringLiteral("New Template Template"), kAccent);
        dialog.show();
        // The blanks around the name are there to be trimmed; the expected data holds "Blue".
        QTest::keyClicks(dialog.name_input, QStringLiteral("  Blue  "));
        click_save(dialog);
        QVERIFY(dialog.get_data());
        // Fields left empty are still written, as empty strings, down to the signature's path
        // inside the styling.
        const Json expected = json_loads(
            QStringLiteral(R"({"name": "Blue", "header_img_path": "", "footer_img_path": "", )"
                           R"("styling": {"colors": {"tableHeader": "#0D9488"}, "title": {"color": "#0D9488"}, )"
                           R"("images": {"signature": {"path": ""}}}, "feature_img_path": ""})"));
        // Comparing the whole text catches a missing or an extra entry as well as a wrong value.
        QCOMPARE(json_dumps(*dialog.get_data()), json_dumps(expected));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void an_edit_keeps_the_rest_of_the_design()
    {
        // The thumbnail field is filled from feature_img_path, while the signature and both
        // colours come from inside the styling text.
        const Record tmpl{{"id", 4},
                          {"name", "Blue"},
                          {"header_img_path", "/img/header.png"},
                          {"footer_img_path", "/img/footer.png"},
                          {"feature_img_path", "/img/thumb.svg"},
                          {"styling", QString::fromUtf8(kRichStyling)}};
        TemplateFormDialog dialog(template_design_from_record(tmpl), QStringLiteral("Edit — Blue"), kAccent);
        dialog.show();
        QCOMPARE(dialog.name_input->text(), QStringLiteral("Blue"));
        QCOMPARE(dialog.header_input->text(), QStringLiteral("/img/header.png"));
        QCOMPARE(dialog.footer_input->text(), QStringLiteral("/img/footer.png"));
        QCOMPARE(dialog.thumbnail_input->text(), QStringLiteral("/img/thumb.svg"));
        QCOMPARE(dialog.signature_input->text(), QStringLiteral("/sig/dr.png"));
        QCOMPARE(dialog.header_color_input->text(), QStringLiteral("#1E3A8A"));
        QCOMPARE(dialog.title_color_input->text(), QStringLiteral("#111827"));

        retype(dialog.header_color_input, QStringLiteral("#FF0000"));
        retype(dialog.signature_input, QStringLiteral(" /sig/new.png "));
        click_save(dialog);
        QVERIFY(dialog.get_data());
        // Starts from the whole stored design and changes just the two retyped entries. Everything
        // else must survive the save, such as the row stripe, the logo and the signature's width
        // of 120 beside its changed path.
        Json expected = json_loads(QString::fromUtf8(kRichStyling));
        expected["colors"]["tableHeader"] = "#FF0000";
        expected["images"]["signature"]["path"] = "/sig/new.png";
        QCOMPARE(json_dumps(dialog.get_data()->at("styling")), json_dumps(expected));
        QCOMPARE(QString::fromStdString(dialog.get_data()->at("header_img_path")), QStringLiteral("/img/header.png"));
    }

    void emptied_colours_save_the_default_colour_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
    }
    void emptied_colours_save_the_default_colour()
    {
        QFETCH(QString, entered);
        TemplateFormDialog dialog(
            template_design_from_record({{"id", 1}, {"name", "Blue"}, {"styling", QString::fromUtf8(kRichStyling)}}),
            QStringLiteral("Edit — Blue"), kAccent);
        dialog.show();
        // The stored colours are #1E3A8A and #111827, so getting #0D9488 back shows that an
        // emptied field falls to the default and not to the stored colour.
        retype(dialog.header_color_input, entered);
        retype(dialog.title_color_input, entered);
        click_save(dialog);
        QVERIFY(dialog.get_data());
        const Json& styling = dialog.get_data()->at("styling");
        QCOMPARE(styling["colors"]["tableHeader"], Json("#0D9488"));
        QCOMPARE(styling["title"]["color"], Json("#0D9488"));
        // The size beside the title colour is still 18, so the colour was changed inside the title
        // entry and the entry was not replaced.
        QCOMPARE(styling["title"]["size"], Json(18));
    }

    void a_blank_name_is_refused_and_the_form_stays_open_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks and a tab") << " \t  ";
    }
    void a_blank_name_is_refused_and_the_form_stays_open()
    {
        QFETCH(QString, name);
        TemplateFormDialog dialog({}, QStringLiteral("New Template Template"), kAccent);
        dialog.show();
        QTest::keyClicks(dialog.name_input, name);
        // Typed so that the end of the test can show that a refusal leaves the other fields as
        // they were.
        QTest::keyClicks(dialog.footer_input, QStringLiteral("/img/f.png"));
        // Must come before the click, since the warning opens and is answered while the click is
        // being handled.
        const auto shown = answer_box();
        click_save(dialog);
        QCOMPARE(shown->kind, QStringLiteral("warning"));
        QVERIFY(shown->labels.contains(QStringLiteral("Validation")));
        QCOMPARE(shown->message, QStringLiteral("Template name is required."));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.get_data());
        QCOMPARE(dialog.footer_input->text(), QStringLiteral("/img/f.png"));
    }

    void cancelling_or_closing_gives_nothing_data()
    {
        QTest::addColumn<bool>("close_window");
        QTest::newRow("Cancel") << false;
        QTest::newRow("window closed") << true;
    }
    void cancelling_or_closing_gives_nothing()
    {
        QFETCH(bool, close_window);
        TemplateFormDialog dialog({}, QStringLiteral("New Template Template"), kAccent);
        dialog.show();
        QTest::keyClicks(dialog.name_input, QStringLiteral("Blue"));
        if (close_window)
            dialog.close();
        else
            QTest::mouseClick(button_of(dialog, QStringLiteral("Cancel")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Rejected is 0, which is also the result of a dialog nobody has closed, so the hidden
        // window and the empty data are checked as well.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.get_data());
    }

    void browse_fills_a_field_and_the_header_preview_follows()
    {
        QTemporaryDir dir;
        const QString header = write_picture(dir.filePath(QStringLiteral("header.png")), QSize(1000, 200));
        const QString signature = write_picture(dir.filePath(QStringLiteral("sig.png")), QSize(50, 50));
        // Takes the place of the real file picker, which would wait for a user. It is declared
        // before the dialog and so outlives it.
        ScriptedFileDialogs files;
        TemplateFormDialog dialog({}, QStringLiteral("New Template Template"), kAccent);
        dialog.show();
        // browse_beside() compares positions, so the layout has to be done before it is called.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // One path answers one click. The second click on this button finds none left, which
        // counts as a cancelled picker.
        files.file_answers = {header};
        QTest::mouseClick(browse_beside(dialog, dialog.header_input), Qt::LeftButton);
        QCOMPARE(dialog.header_input->text(), header);
        // The picture keeps its proportions: 1000 x 200 scaled by 0.28 is 280 x 56.
        QCOMPARE(dialog.header_preview->pixmap().size(), QSize(280, 56));
        QCOMPARE(files.questions.last(),
                 (QStringList{"Select Image", "Images (*.png *.jpg *.jpeg *.bmp *.webp *.svg)"}));

        // A cancelled picker leaves the field as it was.
        QTest::mouseClick(browse_beside(dialog, dialog.header_input), Qt::LeftButton);
        QCOMPARE(dialog.header_input->text(), header);

        files.file_answers = {signature};
        QTest::mouseClick(browse_beside(dialog, dialog.signature_input), Qt::LeftButton);
        QCOMPARE(dialog.signature_input->text(), signature);
        QCOMPARE(dialog.header_input->text(), header);
        // Two questions for the header, one of them cancelled, and one for the signature.
        QCOMPARE(files.questions.size(), 3);

        // Typed, not browsed: the preview follows the field's text, and a path with no picture
        // behind it takes the old image away.
        retype(dialog.header_input, dir.filePath(QStringLiteral("missing.png")));
        QVERIFY(dialog.header_preview->pixmap().isNull());
        QCOMPARE(dialog.header_preview->text(), QStringLiteral("No preview"));
    }

    void a_stored_header_image_is_previewed_at_once()
    {
        QTemporaryDir dir;
        const QString header = write_picture(dir.filePath(QStringLiteral("tall.png")), QSize(100, 400));
        TemplateFormDialog dialog(
            template_design_from_record({{"id", 1}, {"name", "Tall"}, {"header_img_path", header}}),
            QStringLiteral("Edit — Tall"), kAccent);
        // The dialog is not shown here, so the preview must come from its construction. Height is
        // the limit this time: 100 x 400 scaled by 0.14 is 14 x 56.
        QCOMPARE(dialog.header_preview->pixmap().size(), QSize(14, 56));
    }

    void a_design_given_as_a_map_is_edited_in_place()
    {
        // The styling is a map here instead of JSON text, and it must be read as a design all the
        // same. The form has no field for the page margin, so finding it after the save shows that
        // the rest of the map was kept.
        const QVariantMap styling{{"colors", QVariantMap{{"tableHeader", "#123456"}}},
                                  {"page", QVariantMap{{"margin", 20}}}};
        TemplateFormDialog dialog(template_design_from_record({{"id", 1}, {"name", "Mapped"}, {"styling", styling}}),
                                  QStringLiteral("Edit — Mapped"), kAccent);
        dialog.show();
        QCOMPARE(dialog.header_color_input->text(), QStringLiteral("#123456"));
        QVERIFY(dialog.unreadable_notice->isHidden());
        click_save(dialog);
        QVERIFY(dialog.get_data());
        QCOMPARE(dialog.get_data()->at("styling")["page"]["margin"], Json(20));
    }

    // A design the form cannot read is not dropped without a word: the form says so, and
    // saving asks before the design is replaced.
    void an_unreadable_design_is_replaced_only_when_the_user_agrees_data()
    {
        // `kept` names a stored entry that must outlive the replacement; it is empty where nothing
        // of the old design can be used.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kept");
        QTest::newRow("text that does not parse") << R"({"colors": {"tableHeader": "#1E3A8A")"
                                                  << "";
        // Valid JSON, but a list has no named entries to read colours from, so it counts as
        // unreadable just like broken text.
        QTest::newRow("a list") << R"([1, 2])"
                                << "";
        // Only the colours are of the wrong kind here. The design still counts as unreadable, yet
        // its page entry is carried over.
        QTest::newRow("colours that are no map") << R"({"colors": "navy", "page": {"margin": 20}})"
                                                 << "page";
        QTest::newRow("a signature that is no map") << R"({"images": {"signature": "s.png"}, "page": {}})"
                                                    << "page";
    }
    void an_unreadable_design_is_replaced_only_when_the_user_agrees()
    {
        QFETCH(QString, stored);
        QFETCH(QString, kept);
        TemplateFormDialog dialog(template_design_from_record({{"id", 9}, {"name", "Old"}, {"styling", stored}}),
                                  QStringLiteral("Edit — Old"), kAccent);
        dialog.show();
        // The dialog has been shown by now, so isVisible() is a real test of the notice.
        QVERIFY(dialog.unreadable_notice->isVisible());
        QCOMPARE(dialog.header_color_input->text(), QStringLiteral("#0D9488"));
        QCOMPARE(dialog.title_color_input->text(), QStringLiteral("#0D9488"));
        QVERIFY(dialog.signature_input->text().isEmpty());

        // Declining comes first, on the same dialog that is saved below: it must stay open and
        // give no data, so that the user can still cancel or try again.
        auto shown = answer_box(QStringLiteral("No"));
        click_save(dialog);
        QCOMPARE(shown->kind, QStringLiteral("question"));
        QVERIFY(shown->labels.contains(QStringLiteral("Replace Design")));
        QVERIFY(shown->message.startsWith(QStringLiteral("The stored design of this template cannot be read.")));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.get_data());

        // The second save asks again, so it needs an answer of its own.
        shown = answer_box(QStringLiteral("Yes"));
        click_save(dialog);
        QVERIFY(dialog.get_data());
        Json expected =
            json_loads(QStringLiteral(R"({"colors": {"tableHeader": "#0D9488"}, "title": {"color": "#0D9488"}, )"
                                      R"("images": {"signature": {"path": ""}}})"));
        const Json& styling = dialog.get_data()->at("styling");
        if (!kept.isEmpty()) {
            QVERIFY(styling.contains(kept.toStdString()));
            // The expected design has three entries: colours, title and images. With the kept page
            // that makes four, so nothing else of the old design may remain at the top level.
            QCOMPARE(styling.size(), expected.size() + 1);
        } else {
            QCOMPARE(json_dumps(styling), json_dumps(expected));
        }
    }

    void screenshots_data() { add_theme_rows(); }
    void screenshots()
    {
        QFETCH(QString, theme);
        // Set before the dialogs are built, so that both are drawn in the row's theme.
        use_theme(theme);
        TemplateFormDialog fresh({}, QStringLiteral("New Report Template"), kAccent);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(fresh.grab().save(shot_path(QStringLiteral("template_form_new_") + theme)));
        // "{broken" does not parse, so this picture shows the form with its notice.
        TemplateFormDialog unreadable(template_design_from_record({{"id", 1}, {"name", "Old"}, {"styling", "{broken"}}),
                                      QStringLiteral("Edit — Old"), kAccent);
        unreadable.show();
        QVERIFY(QTest::qWaitForWindowExposed(&unreadable));
        QVERIFY(unreadable.grab().save(shot_path(QStringLiteral("template_form_unreadable_") + theme)));
    }
};

QTEST_MAIN(TemplateFormDialogTest)
#include "test_template_form_dialog.moc"
