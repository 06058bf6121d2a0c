/*
 * Checks the image settings of a report template on two levels. Some tests build the dialog
 * directly from a stored record and read its widgets and its result, while others press Settings
 * on a template's card and compare the database row afterwards. In the second kind the answer to
 * the dialog is armed first, because the press returns after the dialog has closed. Both levels
 * rest on the same rules: gaps are filled with defaults, sizes are held to the range of their
 * boxes, and nothing is written unless the dialog is saved.
 */
#include "data/json_text.h"
#include "operations/report_templates/template_design.h"
#include "pages/template_library/image_settings_dialog.h"
#include "support/database_snapshot.h"
#include "support/scripted_seams.h"
#include "template_library_desk.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the order of the boxes, so tests can compare by position without repeating the keys.
QList<bool> states(const QList<QPair<QString, QCheckBox*>>& boxes)
{
    QList<bool> checked;
    for (const auto& [key, box] : boxes) checked << box->isChecked();
    return checked;
}

// The parentheses matter: they ask for `count` copies of `value`, while braces would list two
// elements. repeated(true, 6) + repeated(false, 9) gives the fifteen states of the patient boxes.
QList<bool> repeated(bool value, int count) { return QList<bool>(count, value); }

// The keys alone, in their stored order. The flags themselves are compared elsewhere through
// states().
QStringList keys_of(const QList<QPair<QString, bool>>& flags)
{
    QStringList keys;
    for (const auto& [key, shown] : flags) keys << key;
    return keys;
}

// Answers the next image settings dialog: `change` runs on it first, then Save Settings (or
// Cancel).
void answer_settings(std::function<void(ImageSettingsDialog&)> change, bool save = true)
{
    // Both arguments are captured by value, because the callback runs after answer_settings has
    // returned.
    answer_next_modal([change, save](QDialog* dialog) {
        auto* settings = qobject_cast<ImageSettingsDialog*>(dialog);
        // A wrong dialog is recorded as a failure and also rejected. Left open, it would keep the
        // press that opened it from returning.
        if (!settings) {
            QTest::qFail("the open dialog is no image settings dialog", __FILE__, __LINE__);
            dialog->reject();
            return;
        }
        // An empty function is allowed and stands for a user who changes nothing, as in
        // answer_settings({}).
        if (change) change(*settings);
        click_button(dialog, save ? QStringLiteral("Save Settings") : QStringLiteral("Cancel"));
    });
}

// The styling column holds JSON as text, so it is parsed before single keys can be compared.
Json styling_of(const Record& row) { return json_loads(row.value(QStringLiteral("styling")).toString()); }

}  // namespace

class ReportTemplateImageSettingsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. Theme and toasts outlive a single test, so a toast left by one would
    // otherwise be counted in the next.
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    void an_empty_template_starts_from_the_defaults()
    {
        // An empty styling string counts as a template without settings, not as broken JSON.
        ImageSettingsDialog dialog(TemplateKind::report,
                                   template_design_from_record(Record{{"id", 1}, {"name", "Plain"}, {"styling", ""}}));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Settings — Plain"));
        QCOMPARE(dialog.minimumWidth(), 820);
        QCOMPARE(dialog.maximumHeight(), 750);
        QCOMPARE(dialog.header_path_input->text(), QStringLiteral("No file selected"));
        QCOMPARE(dialog.footer_path_input->text(), QStringLiteral("No file selected"));
        QCOMPARE(dialog.header_preview->text(), QStringLiteral("No preview"));
        QCOMPARE(dialog.footer_preview->text(), QStringLiteral("No preview"));
        // Fifteen patient boxes, of which the first six are ticked: name, age, gender, doctor,
        // date and sample id. All four pathologist boxes are ticked.
        QCOMPARE(states(dialog._patient_checkboxes), repeated(true, 6) + repeated(false, 9));
        QCOMPARE(states(dialog._pathologist_checkboxes), repeated(true, 4));
        // There is no result until the dialog is saved, so a caller can tell a cancelled dialog
        // from one saved without changes.
        QVERIFY(!dialog.get_data());

        // Called directly, so the dialog is never shown. It still ends as accepted, just as after
        // a click on Save Settings.
        dialog._on_save();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const ImageSettingsResult result = *dialog.get_data();
        // "No file selected" is a text for the eye. The result holds an empty path instead, or the
        // words would be stored as a file name.
        QCOMPARE(result.header_img_path, QString());
        QCOMPARE(result.header_height, 100);
        QCOMPARE(result.header_width, 794);
        QCOMPARE(result.footer_img_path, QString());
        QCOMPARE(result.footer_height, 80);
        QCOMPARE(result.footer_width, 794);
        // The order is part of the check, because other tests address the flags by position: index
        // 6 is show_phone.
        QCOMPARE(keys_of(result.patient_fields),
                 (QStringList{"show_name", "show_age", "show_gender", "show_doctor", "show_date", "show_sample_id",
                              "show_phone", "show_email", "show_dob", "show_clinic", "show_lab", "show_test_name",
                              "show_collection_date", "show_collected_by", "show_center_name"}));
        QCOMPARE(keys_of(result.pathologist_fields),
                 (QStringList{"show_name", "show_designation", "show_education", "show_signature"}));
    }

    void stored_values_show_as_the_boxes_allow_data()
    {
        QTest::addColumn<Record>("tmpl");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header_path");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("phone");
        // Both header sizes lie outside the range of their boxes: the height 10 is raised to 20
        // and the width 1500 is lowered to 1200. The footer is missing and takes its defaults, 80
        // and 794.
        const QString sized =
            QStringLiteral(R"({"images": {"header": {"path": "styled.png", "height": 10, "width": 1500}}})");
        QTest::newRow("clamped sizes as text") << Record{{"name", "A"}, {"styling", sized}} << "Image Settings — A"
                                               << "styled.png" << QList<int>{20, 1200, 80, 794} << false;
        // The same styling as an already parsed map must give the same result as the text.
        QTest::newRow("clamped sizes as a map")
            << Record{{"name", "A"}, {"styling", json_to_variant(json_loads(sized))}} << "Image Settings — A"
            << "styled.png" << QList<int>{20, 1200, 80, 794} << false;
        // A path in the record's own column wins over the path in the styling, while the sizes
        // still come from the styling.
        QTest::newRow("the column before the styling")
            << Record{{"name", "B"}, {"header_img_path", "column.png"}, {"styling", sized}} << "Image Settings — B"
            << "column.png" << QList<int>{20, 1200, 80, 794} << false;
        // Settings may be partly filled. One patient flag leaves the others at their defaults, and
        // a footer height of 90 keeps the default width of 794. A record without a name is titled
        // "Template".
        QTest::newRow("no name, one patient flag")
            << Record{{"styling", R"({"patient": {"show_phone": true}, "images": {"footer": {"height": 90}}})"}}
            << "Image Settings — Template"
            << "No file selected" << QList<int>{100, 794, 90, 794} << true;
        // Built directly on a design that cannot be parsed, the dialog falls back to the defaults.
        // The page, tested further down, refuses such a design before it opens the dialog.
        QTest::newRow("not json") << Record{{"name", "C"}, {"styling", "{oops"}} << "Image Settings — C"
                                  << "No file selected" << QList<int>{100, 794, 80, 794} << false;
    }

    void stored_values_show_as_the_boxes_allow()
    {
        QFETCH(Record, tmpl);
        QFETCH(QString, title);
        QFETCH(QString, header_path);
        QFETCH(QList<int>, sizes);
        QFETCH(bool, phone);
        ImageSettingsDialog dialog(TemplateKind::report, template_design_from_record(tmpl));
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.header_path_input->text(), header_path);
        QCOMPARE((QList<int>{dialog.header_height_sp->value(), dialog.header_width_sp->value(),
                             dialog.footer_height_sp->value(), dialog.footer_width_sp->value()}),
                 sizes);
        // The default states with one change: position 6, show_phone, follows the data row.
        QList<bool> expected = repeated(true, 6) + repeated(false, 9);
        expected[6] = phone;
        QCOMPARE(states(dialog._patient_checkboxes), expected);
        // Saving without a change must give back the values on show, so a clamped size leaves the
        // dialog as 20 and not as the stored 10.
        dialog._on_save();
        QCOMPARE(dialog.get_data()->header_img_path, header_path == "No file selected" ? QString() : header_path);
        QCOMPARE(dialog.get_data()->header_height, sizes.at(0));
        QCOMPARE(dialog.get_data()->header_width, sizes.at(1));
        QCOMPARE(dialog.get_data()->patient_fields.at(6).second, phone);
    }

    void browse_shows_the_pick_and_a_cancel_keeps_it()
    {
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("head.png"));
        QImage image(272, 46, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(picture));
        ScriptedFileDialogs files;
        // The answers are used in order: the first pick returns the picture, and the second
        // returns an empty string, as a cancelled file dialog does.
        files.file_answers = {picture, QString()};
        ImageSettingsDialog dialog(TemplateKind::report, template_design_from_record(Record{{"name", "A"}}));
        dialog._pick_file(dialog.header_path_input);
        QCOMPARE(files.questions.first(), (QStringList{"Select Image", "Images (*.png *.jpg *.jpeg *.bmp *.webp)"}));
        QCOMPARE(dialog.header_path_input->text(), picture);
        // The preview is scaled with its proportions kept: 272 × 46 becomes 136 × 23, half of each
        // side.
        QCOMPARE(dialog.header_preview->pixmap().size(), QSize(136, 23));
        // The picker writes to the input it was handed, so a pick for the header leaves the footer
        // alone.
        QCOMPARE(dialog.footer_path_input->text(), QStringLiteral("No file selected"));
        // Takes the empty second answer. Writing that into the input would lose the earlier pick.
        dialog._pick_file(dialog.header_path_input);
        QCOMPARE(dialog.header_path_input->text(), picture);
        dialog._on_save();
        QCOMPARE(dialog.get_data()->header_img_path, picture);
    }

    void an_untouched_save_on_an_empty_template_stores_the_defaults()
    {
        ReportTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("Plain"), false, QString());
        desk.open();
        // Saved as it opened, so what is stored afterwards comes from the defaults alone.
        answer_settings({});
        desk.press(desk.card_named(QStringLiteral("Plain")), QStringLiteral("Settings"));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Image settings updated successfully.")});
        const Record row = *desk.stored(id);
        const Json styling = styling_of(row);
        QCOMPARE(row.value(QStringLiteral("header_img_path")).toString(), QString());
        QCOMPARE(row.value(QStringLiteral("footer_img_path")).toString(), QString());
        // The path is stored as an empty string rather than null, which get<std::string>() would
        // not accept.
        QCOMPARE(styling["images"]["header"]["path"].get<std::string>(), "");
        QCOMPARE(styling["images"]["header"]["height"].get<int>(), 100);
        QCOMPARE(styling["images"]["header"]["width"].get<int>(), 794);
        QCOMPARE(styling["images"]["footer"]["path"].get<std::string>(), "");
        QCOMPARE(styling["images"]["footer"]["height"].get<int>(), 80);
        QCOMPARE(styling["images"]["footer"]["width"].get<int>(), 794);
        // Flags that are off are written too: fifteen keys are stored and six of them are true.
        int shown = 0;
        for (const auto& [key, value] : styling["patient"].items()) shown += value.get<bool>() ? 1 : 0;
        QCOMPARE(styling["patient"].size(), std::size_t(15));
        QCOMPARE(shown, 6);
        QCOMPARE(styling["pathologist"].size(), std::size_t(4));
        for (const auto& [key, value] : styling["pathologist"].items()) QVERIFY(value.get<bool>());
    }

    void the_stored_sizes_come_back_clamped_and_other_keys_stay()
    {
        ReportTemplatesDesk desk;
        // The header sizes are out of range on purpose, and "notes" is a key that the image
        // settings dialog does not edit.
        const qint64 id = desk.add(
            QStringLiteral("Sized"), true,
            QStringLiteral(R"({"images": {"header": {"height": 10, "width": 1500}}, "notes": {"height": 66}})"));
        desk.open();
        // Position 3 is show_signature, the last of the four pathologist flags.
        answer_settings(
            [](ImageSettingsDialog& dialog) { dialog._pathologist_checkboxes.at(3).second->setChecked(false); });
        desk.press(desk.card_named(QStringLiteral("Sized")), QStringLiteral("Settings"));
        const Record row = *desk.stored(id);
        const Json styling = styling_of(row);
        // The sizes were not touched, yet 10 is stored as 20 and 1500 as 1200, because saving
        // writes what the boxes hold.
        QCOMPARE(styling["images"]["header"]["height"].get<int>(), 20);
        QCOMPARE(styling["images"]["header"]["width"].get<int>(), 1200);
        // The save merges into the existing styling. Replacing it whole would drop the height of
        // the notes.
        QCOMPARE(styling["notes"]["height"].get<int>(), 66);
        QCOMPARE(styling["pathologist"]["show_signature"].get<bool>(), false);
        // The row's other columns survive as well: the template stays the default one and keeps
        // its name.
        QCOMPARE(row.value(QStringLiteral("is_default")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Sized"));
    }

    void cancel_writes_nothing()
    {
        ReportTemplatesDesk desk;
        desk.add(QStringLiteral("Plain"));
        desk.open();
        // Taken after the page has opened, so that the comparison covers the dialog alone.
        const QStringList before = database_snapshot(desk.conn());
        // The height is changed first, so that Cancel has something to throw away.
        answer_settings([](ImageSettingsDialog& dialog) { dialog.header_height_sp->setValue(300); }, false);
        desk.press(desk.card_named(QStringLiteral("Plain")), QStringLiteral("Settings"));
        QCOMPARE(database_snapshot(desk.conn()), before);
        QVERIFY(toast_messages().isEmpty());
    }

    void a_design_that_cannot_be_read_is_refused_before_the_dialog()
    {
        ReportTemplatesDesk desk;
        // JSON that breaks off in the middle, so it cannot be parsed.
        const qint64 id = desk.add(QStringLiteral("Broken"), false, QStringLiteral("{\"images\": {"));
        ReportTemplatesPage& page = desk.open();
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        page._open_image_settings(id);
        QCOMPARE(shown->kind, QStringLiteral("error"));
        QVERIFY(shown->message.startsWith(QStringLiteral("Failed to save image settings:\n")));
        // Some reason must follow the prefix. Its wording is left open, since it comes from
        // whatever failed.
        QVERIFY(shown->message.size() > QStringLiteral("Failed to save image settings:\n").size());
        QCOMPARE(database_snapshot(desk.conn()), before);
        // The unreadable text stays in the row exactly as it was, and is not replaced by defaults.
        QCOMPARE(desk.stored(id)->value(QStringLiteral("styling")).toString(), QStringLiteral("{\"images\": {"));
    }

    void settings_of_a_gone_template()
    {
        ReportTemplatesDesk desk;
        ReportTemplatesPage& page = desk.open();
        const auto shown = answer_box();
        // The test adds no template, so the id 5150 finds no row and the page answers with a box
        // instead of a dialog.
        page._open_image_settings(5150);
        QCOMPARE(shown->message, QStringLiteral("Template not found."));
    }
};

QTEST_MAIN(ReportTemplateImageSettingsTest)
#include "test_report_template_image_settings.moc"
