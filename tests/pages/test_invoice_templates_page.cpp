/*
 * Checks the invoice templates page: its grid of cards, the designer behind it, the image settings
 * and preview dialogs, and the rows they write. A test adds templates through the desk, opens the
 * page, presses card buttons or calls the page's slots, then reads back the stored row, the toasts
 * and the messages. A template's look lives in a JSON styling text, while three image paths also
 * have columns of their own, and many checks concern how the two are kept in step. Modal dialogs
 * and message boxes block their caller, so their answers are set up before the action that opens
 * them. Refused or failed actions are checked by comparing snapshots of the database taken before
 * and after.
 */
#include "core/uploads.h"
#include "data/json_text.h"
#include "operations/invoice_templates/invoice_design_keys.h"
#include "operations/report_templates/template_design.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "pages/template_library/image_settings_dialog.h"
#include "support/database_snapshot.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "template_library_desk.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Must match the page's text character for character, including the full-width plus sign.
const QString kEmptyText =
    QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first invoice layout.");

// Parses the styling column of a stored row, so the checks can read single keys with their JSON
// types.
Json styling_of(const Record& row) { return json_loads(row.value(QStringLiteral("styling")).toString()); }

// Returns the names in the order of the rows. Comparing the whole list shows both which template
// is the default and that no second one is marked.
QStringList default_names(const Records& rows)
{
    QStringList names;
    for (const Record& row : rows) {
        if (row.value(QStringLiteral("is_default")).toInt() == 1) names << row.value(QStringLiteral("name")).toString();
    }
    return names;
}

// Writes a plain 120 by 40 picture; QImage::save() picks the format from the suffix of the name.
// The file lasts as long as the temporary directory, so the caller has to keep that alive.
QString write_picture(const QTemporaryDir& dir, const QString& name)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Runs the image settings of `id`, letting `answer` work the dialog before it is closed.
void run_image_settings(InvoiceTemplatesPage& page, qint64 id, std::function<void(ImageSettingsDialog*)> answer)
{
    // Set up before the dialog is opened below, since that call does not return until the dialog
    // closes. The answer itself has to close it, by saving or rejecting.
    answer_next_modal([answer](QDialog* dialog) {
        auto* settings = qobject_cast<ImageSettingsDialog*>(dialog);
        // Inside the lambda a failed QVERIFY marks the test as failed but returns from the lambda
        // only, so the dialog is not answered.
        QVERIFY(settings);
        answer(settings);
    });
    page._open_image_settings(id);
}

// Updates the settings row already present and adds none. The designer and the preview take their
// company name from here, so call it before opening either.
void set_billing_company(Db& conn, const QString& name)
{
    conn.execute(QStringLiteral("UPDATE system_settings SET billing_company_name = ?, billing_tagline = 'Tag', "
                                "billing_address = 'Road 1'"),
                 {name});
    conn.commit();
}

}  // namespace

// The tests reach into the page's own members where a button would not give access. The page's
// stack has the grid at index 0 and the designer at index 1.
class InvoiceTemplatesPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test and each data row. Theme and toasts are shared by the
    // whole program, and several tests compare the complete toast list, so leftovers would make
    // them fail.
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    void the_grid_shows_three_cards_a_row_default_first()
    {
        InvoiceTemplatesDesk desk;
        InvoiceTemplatesPage& page = desk.open();
        QCOMPARE(page._stack->currentIndex(), 0);
        // With no templates the first item of the grid layout is a label and not a card.
        auto* empty = qobject_cast<QLabel*>(page._grid_layout->itemAt(0)->widget());
        QVERIFY(empty);
        QCOMPARE(empty->text(), kEmptyText);
        int row = -1, column = -1, row_span = 0, column_span = 0;
        page._grid_layout->getItemPosition(0, &row, &column, &row_span, &column_span);
        // The label spans the three card columns.
        QCOMPARE(column_span, 3);

        // The default gets the oldest date, so it can come first only because of its mark; the
        // others follow from newest to oldest.
        desk.add(QStringLiteral("Oldest default"), true, QStringLiteral("{}"), QStringLiteral("2026-01-01 10:00:00"));
        desk.add(QStringLiteral("B"), false, QStringLiteral("{}"), QStringLiteral("2026-01-02 10:00:00"));
        desk.add(QStringLiteral("C"), false, QStringLiteral("{}"), QStringLiteral("2026-01-03 10:00:00"));
        desk.add(QStringLiteral("D"), false, QStringLiteral("{}"), QStringLiteral("2026-01-04 10:00:00"));
        // Loading twice shows that a load replaces the cards: the count below stays at 4 and does
        // not become 8.
        page._load();
        page._load();
        const QStringList expected{QStringLiteral("Oldest default"), QStringLiteral("D"), QStringLiteral("C"),
                                   QStringLiteral("B")};
        QCOMPARE(desk.cards().size(), 4);
        for (int i = 0; i < expected.size(); ++i) {
            TemplateLibraryCard* card = desk.card_named(expected.at(i));
            QVERIFY(card);
            page._grid_layout->getItemPosition(page._grid_layout->indexOf(card), &row, &column, &row_span,
                                               &column_span);
            // The fourth card, at i = 3, starts the second row: row 1, column 0.
            QCOMPARE(row, i / 3);
            QCOMPARE(column, i % 3);
            QCOMPARE(card->size(), QSize(270, 215));
        }
        // The default card offers no Set Default button, while the other cards do.
        QVERIFY(!InvoiceTemplatesDesk::button_of(desk.card_named(expected.at(0)), QStringLiteral("Set Default")));
        QVERIFY(InvoiceTemplatesDesk::button_of(desk.card_named(QStringLiteral("B")), QStringLiteral("Set Default")));
        QVERIFY(InvoiceTemplatesDesk::button_of(desk.card_named(QStringLiteral("B")), QStringLiteral("Settings")));
    }

    void saving_stores_the_design_keys_in_order_data()
    {
        // Chooses which of the two save buttons is clicked; both must store the same row.
        QTest::addColumn<bool>("toolbar_save");
        QTest::newRow("Save Template") << false;
        QTest::newRow("the designer's own Save") << true;
    }

    // The page opens on its cards; the designer is built when it first opens, and only then.
    void the_designer_is_built_at_its_first_opening()
    {
        InvoiceTemplatesDesk desk;
        desk.add(QStringLiteral("House"), true);
        InvoiceTemplatesPage& page = desk.open();
        QVERIFY(!page._editor);
        QTest::mouseClick(page._new_btn, Qt::LeftButton);
        // A QPointer turns null when its widget is destroyed, so the comparison after the second
        // opening proves that the first designer survived and was used again.
        const QPointer<InvoiceTemplateEditor> built = page._editor;
        QVERIFY(built);
        QVERIFY(built->isVisible());
        page._back_to_grid();
        QTest::mouseClick(page._new_btn, Qt::LeftButton);
        QCOMPARE(page._editor, built.data());
        // Counts the designers in the page's widget tree, which would reveal a second one left
        // behind.
        QCOMPARE(page.findChildren<InvoiceTemplateEditor*>().size(), 1);
    }

    void saving_stores_the_design_keys_in_order()
    {
        QFETCH(bool, toolbar_save);
        InvoiceTemplatesDesk desk;
        set_billing_company(desk.conn(), QStringLiteral("Corvun Diagnostics"));
        desk.add(QStringLiteral("House"), true);
        InvoiceTemplatesPage& page = desk.open();
        QTest::mouseClick(page._new_btn, Qt::LeftButton);
        QCOMPARE(page._stack->currentIndex(), 1);
        // The company name comes from the billing settings and is present in the live design
        // before anything is typed.
        QCOMPARE(page._editor->preview->_settings.value(QStringLiteral("company_name")).toString(),
                 QStringLiteral("Corvun Diagnostics"));
        // The paths go straight into the live settings, without a file chooser. The card logo has
        // another name in the table: it is stored in the feature_img_path column.
        page._editor->preview->_settings.insert(QStringLiteral("card_logo_path"), QStringLiteral("/pictures/card.png"));
        page._editor->preview->_settings.insert(QStringLiteral("header_img_path"), QStringLiteral("/pictures/h.png"));
        page._name_input->setText(QStringLiteral("  Purple  "));
        QTest::mouseClick(toolbar_save ? page._editor->save_btn : page._save_btn, Qt::LeftButton);

        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template saved successfully.")});
        QCOMPARE(page._stack->currentIndex(), 0);
        const Records rows = desk.stored_rows();
        QCOMPARE(rows.size(), 2);
        // House was added first, so the new template is the second row.
        const Record saved = rows.at(1);
        QCOMPARE(saved.value(QStringLiteral("name")).toString(), QStringLiteral("Purple"));
        QCOMPARE(saved.value(QStringLiteral("is_default")).toInt(), 0);
        // Saving a new template leaves the default mark with House.
        QCOMPARE(default_names(rows), QStringList{QStringLiteral("House")});
        QCOMPARE(saved.value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("/pictures/card.png"));
        QCOMPARE(saved.value(QStringLiteral("header_img_path")).toString(), QStringLiteral("/pictures/h.png"));
        QCOMPARE(saved.value(QStringLiteral("footer_img_path")).toString(), QString());

        const QString text = saved.value(QStringLiteral("styling")).toString();
        // Fixes the beginning of the stored text, so the key order, the spacing after colons and
        // commas, and the default colour are part of the check.
        QVERIFY(text.startsWith(QStringLiteral("{\"primary_color\": \"#0067C0\", \"text_color\": ")));
        QVERIFY(text.contains(QStringLiteral("\"currency_symbol\": \"₹\"")));
        QVERIFY(!text.contains(QStringLiteral("\\u")));
        // These keys stay out of the stored styling: the company's details belong to the billing
        // settings, and the card logo has its column.
        QVERIFY(!text.contains(QStringLiteral("company_")));
        QVERIFY(!text.contains(QStringLiteral("card_logo_path")));
        QVERIFY(!text.contains(QStringLiteral("table_row_alt_color")));
        QVERIFY(!text.contains(QStringLiteral("page_width_mm")));
        QStringList keys;
        const Json styling = styling_of(saved);
        for (const auto& item : styling.items()) keys << QString::fromStdString(item.key());
        // The fixed count catches a key added to or dropped from the shared list, which the
        // comparison with that list alone would let pass.
        QCOMPARE(keys.size(), 107);
        // List comparison is sensitive to order, so the keys must be written in the sequence the
        // list gives.
        QCOMPARE(keys, invoice_design_keys());
    }

    void an_edit_keeps_the_default_mark_data()
    {
        QTest::addColumn<bool>("is_default");
        QTest::newRow("the default") << true;
        QTest::newRow("another") << false;
    }

    void an_edit_keeps_the_default_mark()
    {
        QFETCH(bool, is_default);
        InvoiceTemplatesDesk desk;
        // The other template takes the mark when the edited one does not, so there is exactly one
        // default in both data rows.
        desk.add(QStringLiteral("Other"), !is_default);
        // The header path differs between styling and column so that the test can tell which one
        // is used; "extra" is a key the designer does not store.
        const qint64 id = desk.add(
            QStringLiteral("Edited"), is_default,
            QStringLiteral(R"({"primary_color": "#112233", "header_img_path": "/styled.png", "extra": 1})"), {},
            {{QStringLiteral("header_img_path"), QStringLiteral("/column.png")},
             {QStringLiteral("feature_img_path"), QStringLiteral("/card.png")}});
        InvoiceTemplatesPage& page = desk.open();
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("Edited")), QStringLiteral("Edit"));
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(page._name_input->text(), QStringLiteral("Edited"));
        // A reference, not a copy: it reads whatever the designer holds at that moment.
        const DesignSettings& live = page._editor->preview->_settings;
        QCOMPARE(live.value(QStringLiteral("primary_color")).toString(), QStringLiteral("#112233"));
        // The row's column beats the styling's key.
        QCOMPARE(live.value(QStringLiteral("header_img_path")).toString(), QStringLiteral("/column.png"));
        QCOMPARE(live.value(QStringLiteral("card_logo_path")).toString(), QStringLiteral("/card.png"));
        QVERIFY(page._editor->current_template.has_value());

        page._name_input->setText(QStringLiteral("Renamed"));
        QTest::mouseClick(page._save_btn, Qt::LeftButton);
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template updated successfully.")});
        const std::optional<Record> saved = desk.stored(id);
        QCOMPARE(saved->value(QStringLiteral("name")).toString(), QStringLiteral("Renamed"));
        // The mark is expected back as it was, although the designer's save rewrites the styling.
        QCOMPARE(saved->value(QStringLiteral("is_default")).toInt(), is_default ? 1 : 0);
        QCOMPARE(saved->value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("/card.png"));
        const Json styling = styling_of(*saved);
        // Saving brings the two places together: the column's path, which won on loading, replaces
        // the older one in the styling.
        QCOMPARE(QString::fromStdString(styling["header_img_path"]), QStringLiteral("/column.png"));
        // A designer save writes its own set of keys, so unknown ones are dropped; the image
        // settings, tested further down, keep them.
        QVERIFY(!styling.contains("extra"));
        QCOMPARE(default_names(desk.stored_rows()).size(), 1);
    }

    void an_edit_of_a_broken_design_stays_on_the_grid()
    {
        InvoiceTemplatesDesk desk;
        desk.add(QStringLiteral("Broken"), false, QStringLiteral("{not json"));
        InvoiceTemplatesPage& page = desk.open();
        // The box has to be answered from the start, because the failed load raises it during the
        // press.
        const auto shown = answer_box();
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("Broken")), QStringLiteral("Edit"));
        // The wording after the first line comes from the underlying error, so only the beginning
        // is compared.
        QVERIFY(shown->message.startsWith(QStringLiteral("Failed to load template:\n")));
        QCOMPARE(page._stack->currentIndex(), 0);
    }

    void a_failed_save_keeps_the_name_and_the_design()
    {
        InvoiceTemplatesDesk desk;
        InvoiceTemplatesPage& page = desk.open();
        page._open_new_designer();
        page._editor->preview->_settings.insert(QStringLiteral("primary_color"), QStringLiteral("#AA0000"));
        page._name_input->setText(QStringLiteral("Kept"));
        // The trigger makes the insert fail inside SQLite with a known text, while the rest of the
        // database keeps working.
        desk.conn().execute(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON invoice_templates "
                           "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        desk.conn().commit();
        // Taken after the trigger is committed, so any difference found later would come from the
        // save.
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        QTest::mouseClick(page._save_btn, Qt::LeftButton);
        // Takes the first line of the message; the database's own reason follows and is checked
        // next.
        QCOMPARE(shown->message.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Failed to save:"));
        QVERIFY(shown->message.contains(QStringLiteral("disk is full")));
        QCOMPARE(database_snapshot(desk.conn()), before);
        // The designer stays open with the name and colour as entered, so the user can try again.
        QCOMPARE(page._stack->currentIndex(), 1);
        QCOMPARE(page._name_input->text(), QStringLiteral("Kept"));
        QCOMPARE(page._editor->preview->_settings.value(QStringLiteral("primary_color")).toString(),
                 QStringLiteral("#AA0000"));
        QVERIFY(toast_messages().isEmpty());
    }

    void a_blank_name_is_refused()
    {
        InvoiceTemplatesDesk desk;
        InvoiceTemplatesPage& page = desk.open();
        page._open_new_designer();
        // Blanks alone count as no name, since the name is trimmed before it is checked.
        page._name_input->setText(QStringLiteral("   "));
        const auto shown = answer_box();
        QTest::mouseClick(page._save_btn, Qt::LeftButton);
        QCOMPARE(shown->message, QStringLiteral("Please enter a template name."));
        QCOMPARE(desk.stored_rows().size(), 0);
        QCOMPARE(page._stack->currentIndex(), 1);
    }

    void set_default_leaves_exactly_one()
    {
        InvoiceTemplatesDesk desk;
        desk.add(QStringLiteral("A"), true);
        const qint64 b = desk.add(QStringLiteral("B"));
        desk.add(QStringLiteral("C"));
        InvoiceTemplatesPage& page = desk.open();
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("B")), QStringLiteral("Set Default"));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("This template is now the default.")});
        QCOMPARE(default_names(desk.stored_rows()), QStringList{QStringLiteral("B")});
        // The new default has moved to the front, which shows that the grid was loaded again after
        // the change.
        QCOMPARE(desk.cards().first()->template_id(), b);

        clear_toasts();
        const auto shown = answer_box();
        // No template has this id. The existing mark must survive, so the old default may not be
        // lost when the new one cannot be found.
        page._set_default(9999);
        QCOMPARE(shown->message, QStringLiteral("Template not found."));
        QCOMPARE(default_names(desk.stored_rows()), QStringList{QStringLiteral("B")});
        QVERIFY(toast_messages().isEmpty());
    }

    void delete_asks_with_the_name()
    {
        InvoiceTemplatesDesk desk;
        desk.add(QStringLiteral("Keep"));
        // The apostrophe and the angle brackets must appear in the question as they are, neither
        // escaped nor read as markup.
        const qint64 gone = desk.add(QStringLiteral("O'Brien <Lab>"), true);
        InvoiceTemplatesPage& page = desk.open();

        const auto refused = answer_box(QStringLiteral("No"));
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("O'Brien <Lab>")), QStringLiteral("Delete"));
        QCOMPARE(refused->message, QStringLiteral("Delete template 'O'Brien <Lab>'?\nThis cannot be undone."));
        // Answering No leaves the row in place, so the same card can be pressed again for the Yes
        // case.
        QVERIFY(desk.stored(gone));

        const auto confirmed = answer_box(QStringLiteral("Yes"));
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("O'Brien <Lab>")), QStringLiteral("Delete"));
        QCOMPARE(confirmed->labels.contains(QStringLiteral("Confirm Delete")), true);
        QVERIFY(!desk.stored(gone));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template deleted.")});
        QCOMPARE(desk.cards().size(), 1);
        // Deleting the default does not pass the mark on: the remaining template stays unmarked.
        QVERIFY(default_names(desk.stored_rows()).isEmpty());
        // The page's own list has to shrink together with the grid, because the delete question
        // takes its name from there.
        QCOMPARE(page._templates.size(), 1);
    }

    void deleting_an_unlisted_template_asks_without_a_name_and_deletes_by_id()
    {
        InvoiceTemplatesDesk desk;
        desk.add(QStringLiteral("Keep"));
        InvoiceTemplatesPage& page = desk.open();
        // Stored after the grid was loaded, so not among the page's templates.
        const qint64 later = desk.add(QStringLiteral("Later"));
        const auto confirmed = answer_box(QStringLiteral("Yes"));
        // The name is looked up in the page's loaded list, which lacks this template, so the
        // question shows empty quotes; the delete works on the id and still succeeds.
        page._delete(later);
        QCOMPARE(confirmed->message, QStringLiteral("Delete template ''?\nThis cannot be undone."));
        QVERIFY(!desk.stored(later));
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Template deleted.")});
    }

    void image_settings_builders_make_a_path_field_and_a_captioned_spin_box()
    {
        // The builder returns a field without a parent, so the test has to own it.
        std::unique_ptr<QLineEdit> path(ImageSettingsDialog::_path_input());
        QCOMPARE(path->placeholderText(), QStringLiteral("Path to image file..."));
        QVERIFY(path->text().isEmpty());
        QCOMPARE(path->height(), 40);
        QCOMPARE(path->objectName(), QStringLiteral("InvoiceImagePath"));
        // The object name is what ties the field to its rule in the application style sheet;
        // renaming one without the other would lose the focus border.
        QVERIFY(build_global_style_sheet(current_theme)
                    .contains(QStringLiteral("QLineEdit#InvoiceImagePath:focus { border: 2px solid ")
                              + current_theme.primary));
        std::unique_ptr<QLineEdit> given(ImageSettingsDialog::_path_input(QStringLiteral("/img/ü.png")));
        QCOMPARE(given->text(), QStringLiteral("/img/ü.png"));

        QWidget holder;
        // The holder takes over the layout and its widgets and frees them at the end of the test.
        // The value 900 lies above the range of 20 to 600, so the box settles on 600.
        holder.setLayout(ImageSettingsDialog::_spin(QStringLiteral("Height"), 900, 20, 600));
        auto* column = qobject_cast<QVBoxLayout*>(holder.layout());
        QCOMPARE(column->spacing(), 4);
        QCOMPARE(qobject_cast<QLabel*>(column->itemAt(0)->widget())->text(), QStringLiteral("Height"));
        auto* box = qobject_cast<QSpinBox*>(column->itemAt(1)->widget());
        QCOMPARE(box->minimum(), 20);
        QCOMPARE(box->maximum(), 600);
        QCOMPARE(box->value(), 600);
        QCOMPARE(box->size(), QSize(130, 38));
    }

    void image_settings_show_stored_sizes_data()
    {
        QTest::addColumn<QString>("styling");
        // The six numbers are height and width of the header, then of the footer, then of the
        // signature, in the order the test collects them.
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("header_height_text");
        // With no keys stored, the dialog's defaults show.
        QTest::newRow("empty design") << "{}" << QList<int>{80, 100, 60, 100, 60, 150} << "80 px";
        // Zero is kept as a value of its own for header and footer and shown as "auto"; the
        // signature sizes have no key here and take their defaults.
        QTest::newRow("zero is auto")
            << R"({"header_img_height": 0, "header_img_width": 0, "footer_img_height": 0, "footer_img_width": 0})"
            << QList<int>{0, 0, 0, 0, 60, 150} << "auto";
        // 80.7 loses its fraction and becomes 80, a width of 150 is held to 100, the text "120" is
        // read as a number, and a signature height of 500 is held to 300.
        QTest::newRow("out of range and text")
            << R"({"header_img_height": 80.7, "header_img_width": 150, "footer_img_height": "120", "sig_height": 500})"
            << QList<int>{80, 100, 120, 100, 300, 150} << "80 px";
    }

    void image_settings_show_stored_sizes()
    {
        QFETCH(QString, styling);
        QFETCH(QList<int>, shown);
        QFETCH(QString, header_height_text);
        // Built straight from a record, so neither the page nor the database takes part.
        ImageSettingsDialog dialog(TemplateKind::invoice,
                                   template_design_from_record(Record{{QStringLiteral("name"), QStringLiteral("T")},
                                                                      {QStringLiteral("styling"), styling}}));
        const QList<int> values{dialog.header_height_sp->value(), dialog.header_width_sp->value(),
                                dialog.footer_height_sp->value(), dialog.footer_width_sp->value(),
                                dialog.sig_height_sp->value(),    dialog.sig_width_sp->value()};
        QCOMPARE(values, shown);
        QCOMPARE(dialog.header_height_sp->text(), header_height_text);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Image Settings — T"));
        // An empty path is shown as this text in the field itself, so saving has to recognise it
        // and not store it as a path.
        QCOMPARE(dialog.header_path_input->text(), QStringLiteral("No file selected"));
        QCOMPARE(dialog.sig_preview->text(), QStringLiteral("No preview"));
        // Stepping up from auto reaches the range's minimum, never the gap below it.
        if (dialog.header_height_sp->value() == 0) {
            // One step up from 0 gives 20, not 1, and one step down from 20 goes back to 0, not
            // 19.
            dialog.header_height_sp->stepUp();
            QCOMPARE(dialog.header_height_sp->value(), 20);
            dialog.header_height_sp->stepDown();
            QCOMPARE(dialog.header_height_sp->text(), QStringLiteral("auto"));
        }
    }

    void untouched_image_settings_keep_auto_sizes()
    {
        InvoiceTemplatesDesk desk;
        // Holds values that a careless save would replace: two zeros, a flag that is off, a header
        // mode other than image, and a key the dialog does not know.
        const QString styling = QStringLiteral(
            R"({"header_img_height": 0, "footer_img_width": 0, "show_header_img": false, "header_mode": "logo", "keep": "me"})");
        const qint64 id = desk.add(QStringLiteral("Auto"), true, styling, {},
                                   {{QStringLiteral("feature_img_path"), QStringLiteral("/card.png")}});
        InvoiceTemplatesPage& page = desk.open();
        // Saves without touching a field, so whatever differs afterwards was changed by the save
        // itself.
        run_image_settings(page, id, [](ImageSettingsDialog* dialog) { dialog->_on_save(); });
        QCOMPARE(toast_messages(), QStringList{QStringLiteral("Image settings updated successfully.")});
        const std::optional<Record> saved = desk.stored(id);
        const Json stored = styling_of(*saved);
        QCOMPARE(stored["header_img_height"].get<int>(), 0);
        QCOMPARE(stored["footer_img_width"].get<int>(), 0);
        QCOMPARE(stored["show_header_img"].get<bool>(), false);
        QCOMPARE(QString::fromStdString(stored["header_mode"]), QStringLiteral("logo"));
        QCOMPARE(QString::fromStdString(stored["keep"]), QStringLiteral("me"));
        // The text shown for a missing file is turned back into an empty path, in the styling as
        // well as in the columns.
        QCOMPARE(QString::fromStdString(stored["header_img_path"]), QString());
        QCOMPARE(saved->value(QStringLiteral("header_img_path")).toString(), QString());
        QCOMPARE(saved->value(QStringLiteral("footer_img_path")).toString(), QString());
        // The dialog has no part in the card logo, the default mark or the name, so these columns
        // must come through unchanged.
        QCOMPARE(saved->value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("/card.png"));
        QCOMPARE(saved->value(QStringLiteral("is_default")).toInt(), 1);
        QCOMPARE(saved->value(QStringLiteral("name")).toString(), QStringLiteral("Auto"));
    }

    void a_picked_header_turns_the_header_image_on()
    {
        QTemporaryDir pictures;
        const QString picked = write_picture(pictures, QStringLiteral("head.png"));
        // Created before the desk, and therefore destroyed after it.
        TempAppData data;
        InvoiceTemplatesDesk desk;
        const qint64 id =
            desk.add(QStringLiteral("Pictures"), false,
                     QStringLiteral(R"({"header_mode": "logo", "show_header_img": false, "show_footer_img": false})"),
                     {}, {{QStringLiteral("footer_img_path"), QStringLiteral("/old_footer.png")}});
        InvoiceTemplatesPage& page = desk.open();
        ScriptedFileDialogs chooser;
        // The scripted chooser hands out this path when the dialog asks for a file.
        chooser.file_answers << picked;
        run_image_settings(page, id, [](ImageSettingsDialog* dialog) {
            QCOMPARE(dialog->footer_path_input->text(), QStringLiteral("/old_footer.png"));
            // Stands in for the browse button of the header; the chosen path ends in the field,
            // and the preview shows the picture at once.
            dialog->_pick_file(dialog->header_path_input);
            QVERIFY(!dialog->header_preview->pixmap().isNull());
            // Putting the "no file" text back is how a path is cleared.
            dialog->footer_path_input->setText(QStringLiteral("No file selected"));
            dialog->_on_save();
        });
        const std::optional<Record> saved = desk.stored(id);
        const Json stored = styling_of(*saved);
        const QString header = saved->value(QStringLiteral("header_img_path")).toString();
        // The stored path is relative and points to a copy under the uploads folder, not to the
        // picked file; resolve_stored_path() turns it into a real location.
        QVERIFY(header.startsWith(QStringLiteral("uploads/templates/")));
        QVERIFY(QFileInfo(resolve_stored_path(header)).isFile());
        QCOMPARE(QString::fromStdString(stored["header_img_path"]), header);
        // Choosing a header picture switches the mode from logo to image and turns the header on,
        // as the picture would otherwise stay hidden.
        QCOMPARE(QString::fromStdString(stored["header_mode"]), QStringLiteral("image"));
        QCOMPARE(stored["show_header_img"].get<bool>(), true);
        // An emptied footer clears its path and leaves its flag.
        QCOMPARE(saved->value(QStringLiteral("footer_img_path")).toString(), QString());
        QCOMPARE(stored["show_footer_img"].get<bool>(), false);
    }

    void cancelled_image_settings_write_nothing()
    {
        InvoiceTemplatesDesk desk;
        const qint64 id = desk.add(QStringLiteral("Same"));
        InvoiceTemplatesPage& page = desk.open();
        const QStringList before = database_snapshot(desk.conn());
        run_image_settings(page, id, [](ImageSettingsDialog* dialog) {
            // A value is changed first, so the test would notice a dialog that writes before it is
            // accepted.
            dialog->header_height_sp->setValue(300);
            dialog->reject();
        });
        QCOMPARE(database_snapshot(desk.conn()), before);
        QVERIFY(toast_messages().isEmpty());
    }

    void image_settings_of_a_broken_design_are_refused()
    {
        InvoiceTemplatesDesk desk;
        // This is valid JSON, but a list and not an object, so it cannot serve as a design.
        const qint64 id = desk.add(QStringLiteral("Broken"), false, QStringLiteral("[1, 2]"));
        InvoiceTemplatesPage& page = desk.open();
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        // The refusal comes as a message box, so no answer for the settings dialog is set up.
        page._open_image_settings(id);
        QVERIFY(shown->message.startsWith(QStringLiteral("Failed to save image settings:\n")));
        QCOMPARE(database_snapshot(desk.conn()), before);
        const auto gone = answer_box();
        // An id that is not stored gets its own message, apart from the one for a design that
        // cannot be read.
        page._open_image_settings(4242);
        QCOMPARE(gone->message, QStringLiteral("Template not found."));
    }

    void staff_without_update_change_nothing_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // Setting the default and changing the image settings count as editing and share its
        // message; delete is checked as a permission of its own.
        QTest::newRow("set default") << "Set Default"
                                     << "You don't have local staff permission to edit in Invoice Templates.";
        QTest::newRow("settings") << "Settings"
                                  << "You don't have local staff permission to edit in Invoice Templates.";
        QTest::newRow("edit") << "Edit"
                              << "You don't have local staff permission to edit in Invoice Templates.";
        QTest::newRow("delete") << "Delete"
                                << "You don't have local staff permission to delete in Invoice Templates.";
    }

    void staff_without_update_change_nothing()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        // A staff account with read permission alone: the page opens and shows its cards, but may
        // change nothing.
        InvoiceTemplatesDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"invoice_templates": ["read"]})"));
        desk.add(QStringLiteral("Plain"));
        InvoiceTemplatesPage& page = desk.open();
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        // The buttons are present for such an account too; the refusal comes when one is pressed.
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("Plain")), action);
        QVERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(shown->message, message);
        QCOMPARE(database_snapshot(desk.conn()), before);
        QVERIFY(toast_messages().isEmpty());
        // For the Edit row this proves that the designer did not open behind the message.
        QCOMPARE(page._stack->currentIndex(), 0);
    }

    void preview_paints_the_stored_design_on_the_sample()
    {
        InvoiceTemplatesDesk desk;
        set_billing_company(desk.conn(), QStringLiteral("Corvun Diagnostics"));
        const qint64 id = desk.add(QStringLiteral("Shown"), false, QStringLiteral(R"({"primary_color": "#123456"})"));
        // The dialog is built directly from the stored row, and the desk's services give it access
        // to the billing settings.
        InvoicePreviewDialog dialog(template_design_from_record(*desk.stored(id)), desk.services);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Preview — Shown"));
        QVERIFY(dialog._editor);
        QVERIFY(dialog._editor->preview_mode);
        const DesignSettings& settings = dialog._editor->preview->_settings;
        QCOMPARE(settings.value(QStringLiteral("primary_color")).toString(), QStringLiteral("#123456"));
        // The stored design holds one colour and no company, so this name was merged in from the
        // settings.
        QCOMPARE(settings.value(QStringLiteral("company_name")).toString(), QStringLiteral("Corvun Diagnostics"));
        // The receipt equals a default-constructed one, which is the sample the preview paints.
        QVERIFY(dialog._editor->preview->_receipt == InvoiceReceipt{});
    }

    void preview_of_a_styling_that_is_not_json()
    {
        InvoiceTemplatesDesk desk;
        // The text breaks off after the colon, so parsing fails.
        desk.add(QStringLiteral("Broken"), false, QStringLiteral("{\"primary_color\": "));
        InvoiceTemplatesPage& page = desk.open();
        // Shared with the lambda, which runs later while the dialog is open; the text is read once
        // the press has returned.
        auto error_text = std::make_shared<QString>();
        answer_next_modal([error_text](QDialog* dialog) {
            QVERIFY(qobject_cast<InvoicePreviewDialog*>(dialog));
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                // The error is shown in a label inside the dialog, not in a message box, so the
                // labels are searched for its first line.
                if (label->text().startsWith(QStringLiteral("Preview error:\n"))) *error_text = label->text();
            }
            // Closes the dialog; without this the press below would not return.
            dialog->reject();
        });
        InvoiceTemplatesDesk::press(desk.card_named(QStringLiteral("Broken")), QStringLiteral("Preview"));
        // Longer than the heading alone, so a reason follows it; the exact wording is left open.
        QVERIFY(error_text->size() > QStringLiteral("Preview error:\n").size());

        const auto shown = answer_box();
        page._preview_template(777);
        QCOMPARE(shown->message, QStringLiteral("Template not found."));
    }
};

// Creates the application object that widgets need, then runs the slots of the class.
QTEST_MAIN(InvoiceTemplatesPageTest)
#include "test_invoice_templates_page.moc"
