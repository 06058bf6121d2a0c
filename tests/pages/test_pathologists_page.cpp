/*
 * Runs the pathologists page against a real database and a real uploads folder, from listing and
 * searching to adding, editing and deleting. Each test builds its own Desk, so rows, ticks and
 * copied files do not pass from one test to another. Rows that the list should show from the start
 * are committed before open(), and settle() comes between a successful save or delete and the
 * checks on its result. Failures are provoked with a database trigger or a missing file, and then
 * both the database and the form are checked for leftovers.
 */
#include "core/uploads.h"
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "pages/pathologists/file_upload_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/pathologists_page.h"
#include "support/committed.h"
#include "support/page_desk.h"
#include "support/program_style.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/theme.h"
#include "ui/widgets/badges.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Desk = PageDesk<PathologistsPage>;
// These must follow the order of the table's columns. Column 0 is left out here; it holds the
// record id, which the add test reads from there.
constexpr int kName = 1;
constexpr int kEducation = 2;
constexpr int kDesignation = 3;
constexpr int kDefault = 4;
constexpr int kSignature = 5;

// Writes straight through the repository, without the form, so a signature path is stored exactly
// as given. The name is inserted last and replaces any "name" in extra.
qint64 add_pathologist(Desk& desk, const QString& name, const QVariantMap& extra = {})
{
    QVariantMap data = extra;
    data.insert(QStringLiteral("name"), name);
    const qint64 id = create_pathologist(committed(desk.conn()), data);
    desk.conn().commit();
    return id;
}

// Clearing first matters on a form that already holds a record, where typed keys would otherwise
// add to the old text.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// Creates the folder if needed and hands the path back, so that a call can stand directly inside a
// list of values.
QString write_png(const QString& path, const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
}

// The badge is the only widget this column gets, so a null cell widget means that the pathologist
// is not a default one.
bool has_badge(const Desk& desk, int row) { return desk.page->list_table->cell_widget(row, kDefault) != nullptr; }

// Gives null both when the cell has no widget and when the widget holds no thumbnail label.
QLabel* thumbnail(const Desk& desk, int row)
{
    QWidget* cell = desk.page->list_table->cell_widget(row, kSignature);
    return cell ? cell->findChild<QLabel*>(QStringLiteral("SignatureThumbnail")) : nullptr;
}

QString stored_signature(Desk& desk, qint64 id)
{
    return desk.conn().scalar(QStringLiteral("SELECT signature FROM pathologists WHERE id = ?"), {id}).toString();
}

// Counts the files in the signatures folder, which shows whether a save left a copy behind or made
// a second one.
int signature_copies() { return QDir(uploads_dir(QStringLiteral("signatures"))).entryList(QDir::Files).size(); }

// A trigger that makes the database refuse a write on the pathologist called `name`.
void refuse(Desk& desk, const QString& when, const QString& name)
{
    // SQLite takes no bound parameters in CREATE TRIGGER, so the name is pasted into the SQL and
    // must not contain a quote. A DELETE has only an OLD row, and an INSERT has only a NEW one.
    // For INSERT and "Refused" the condition reads NEW.name = 'Refused', and ABORT passes the
    // given text on as the error message.
    desk.conn().execute(
        QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON pathologists WHEN %2.name = '%3' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END")
            .arg(when, when == QStringLiteral("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW"), name));
    desk.conn().commit();
}

}  // namespace

class PathologistsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Under the program's sheet each row is tall enough for the signature's 90 x 40 frame, its
    // bottom line included, whether it holds a picture or the missing-file icon.
    void a_signature_frame_shows_whole_in_its_row()
    {
        style_as_the_program(QStringLiteral("light"));
        QTemporaryDir scratch;
        Desk desk;
        add_pathologist(
            desk, QStringLiteral("Anil"),
            {{"signature", write_png(scratch.filePath(QStringLiteral("wide.png")), QSize(300, 60), Qt::darkBlue)},
             {"is_default", true}});
        // Bina has no signature, so the two rows cover both the picture and the icon.
        add_pathologist(desk, QStringLiteral("Bina"));
        desk.open();
        QVERIFY(QTest::qWaitForWindowExposed(desk.page.get()));
        for (int row = 0; row < 2; ++row) {
            QLabel* frame = thumbnail(desk, row);
            QVERIFY(frame);
            QCOMPARE(frame->size(), QSize(90, 40));
            // visibleRegion() leaves out whatever a parent clips, so it equals the full rectangle
            // only when the row cuts nothing off. The check is repeated for a while because layout
            // may still be under way.
            QTRY_COMPARE(frame->visibleRegion().boundingRect(), frame->rect());
        }
        drop_program_style();
    }

    void listed_newest_first_with_placeholders_and_badges()
    {
        Desk desk;
        add_pathologist(desk, QStringLiteral("Anil"), {{"education", "MD"}, {"designation", "Head"}});
        // Anil is the only row at this point, so an UPDATE without WHERE touches nobody else. The
        // old date fixes the order even if both inserts fall within the same second.
        desk.conn().execute(QStringLiteral("UPDATE pathologists SET created_at = '2026-01-01 00:00:00'"));
        desk.conn().commit();
        add_pathologist(desk, QStringLiteral("Bina"), {{"is_default", true}});
        desk.open();
        QCOMPARE(desk.visible(kName), (QStringList{"Bina", "Anil"}));
        QCOMPARE(desk.visible(kEducation), (QStringList{"Not Provided", "MD"}));
        QCOMPARE(desk.visible(kDesignation), (QStringList{"Not Provided", "Head"}));
        const ListTableModel* rows = desk.page->list_table->rows();
        // The placeholder is drawn in the secondary text colour, which sets it apart from a real
        // value.
        QCOMPARE(rows->index(0, kEducation).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(current_theme.text_secondary));
        auto* badge = desk.page->list_table->cell_widget(0, kDefault)->findChild<StatusBadge*>();
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("Default"));
        QVERIFY(!has_badge(desk, 1));
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("blanks and case") << "  ANIL " << QStringList{"Anil Kumar"};
        // Placeholders are searched as shown. Bina has no education or designation and so matches,
        // while Anil Kumar has both and does not.
        QTest::newRow("placeholder in any case") << "not PROVIDED" << QStringList{"Bina"};
        QTest::newRow("designation") << "consult" << QStringList{"Anil Kumar"};
        // The text is matched literally: neither the percent sign nor the quote gets a special
        // meaning, so no row is found.
        QTest::newRow("quote and percent") << "%' OR 1=1 --" << QStringList{};
        QTest::newRow("empty shows all") << "" << QStringList{"Bina", "Anil Kumar"};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        add_pathologist(desk, QStringLiteral("Anil Kumar"), {{"education", "MD"}, {"designation", "Consultant"}});
        desk.conn().execute(QStringLiteral("UPDATE pathologists SET created_at = '2026-01-01 00:00:00'"));
        desk.conn().commit();
        add_pathologist(desk, QStringLiteral("Bina"));
        desk.open();
        desk.search(text);
        QCOMPARE(desk.visible(kName), names);
    }

    // A row the search hid and shows again draws its badge and signature as before.
    void rows_shown_again_keep_their_cells()
    {
        Desk desk;
        add_pathologist(desk, QStringLiteral("Anil"), {{"is_default", true}});
        desk.open();
        desk.search(QStringLiteral("nobody"));
        QCOMPARE(desk.visible(kName), QStringList{});
        // With all rows hidden, row 0 does not exist and has no cell widget. The later check
        // therefore shows that the badge was drawn again, not merely left in place.
        QVERIFY(!has_badge(desk, 0));
        desk.search(QString());
        QCOMPARE(desk.visible(kName), QStringList{"Anil"});
        QVERIFY(has_badge(desk, 0));
        QVERIFY(thumbnail(desk, 0));
    }

    void add_through_the_form_copies_the_signature()
    {
        Desk desk;
        QTemporaryDir scratch;
        const QString original = write_png(scratch.filePath(QStringLiteral("sig.png")), {200, 50}, Qt::blue);
        ScriptedFileDialogs files;
        files.file_answers << original;
        desk.open();
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        PathologistFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        // The search box belongs to the list, so it is hidden while the form is open.
        QVERIFY(!desk.ribbon.nav_bar->search_input->isVisible());
        type_into(form->name_input, QStringLiteral("  Chitra  "));
        QTest::mouseClick(form->signature_input->browse_button, Qt::LeftButton);
        form->default_checkbox->setChecked(true);
        // Enter moves from name to designation to education, and the third one saves, so the save
        // button is not needed here.
        QTest::keyClick(form->name_input, Qt::Key_Return);
        QTest::keyClick(form->designation_input, Qt::Key_Return);
        QTest::keyClick(form->education_input, Qt::Key_Return);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Pathologist added successfully")));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.visible(kName), QStringList{"Chitra"});
        QVERIFY(has_badge(desk, 0));
        const qint64 id = desk.text(0, 0).toLongLong();
        const QString stored = stored_signature(desk, id);
        // The database keeps a path relative to the app's data, under a generated name, and
        // resolve_stored_path turns it into a real file path.
        QVERIFY2(stored.startsWith(QStringLiteral("uploads/signatures/signature_")), qPrintable(stored));
        QVERIFY(stored.endsWith(QStringLiteral(".png")));
        QVERIFY(QFileInfo::exists(resolve_stored_path(stored)));

        // The original may go: the list still shows the copy.
        QVERIFY(QFile::remove(original));
        desk.page->refresh_data();
        desk.settle();
        // The 90 x 40 frame leaves 88 x 38 for the picture. A 200 x 50 signature is limited by its
        // width: 50 * 88 / 200 = 22.
        QCOMPARE(thumbnail(desk, 0)->pixmap().size(), QSize(88, 22));

        // Saving again without a new pick copies nothing more.
        desk.press(0, QStringLiteral("Edit"));
        // The form now holds the stored path instead of a freshly picked one. The save has to
        // recognise it, or each edit would add another copy.
        QCOMPARE(form->signature_input->get_file_path(), stored);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(stored_signature(desk, id), stored);
        QCOMPARE(signature_copies(), 1);
    }

    void edit_updates_and_new_after_it_is_empty()
    {
        Desk desk;
        const qint64 id = add_pathologist(desk, QStringLiteral("Anil"), {{"is_default", true}});
        desk.open();
        desk.press(0, QStringLiteral("Edit"));
        PathologistFormWidget* form = desk.page->form_widget;
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Pathologist"));
        QCOMPARE(form->record_id, std::optional<qint64>(id));
        QVERIFY(form->default_checkbox->isChecked());
        type_into(form->designation_input, QStringLiteral("Consultant"));
        form->default_checkbox->setChecked(false);
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Pathologist updated successfully")));
        QCOMPARE(desk.visible(kDesignation), QStringList{"Consultant"});
        // The cleared flag leaves an empty cell after the reload.
        QVERIFY(!has_badge(desk, 0));
        QCOMPARE(desk.text(0, kDefault), QString());

        // The page reuses one form widget, so what the edit left in it must be cleared before a
        // new entry. A kept record_id would turn the add into an update of Anil.
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Pathologist"));
        QVERIFY(!form->record_id);
        QVERIFY(form->name_input->text().isEmpty());
        QVERIFY(form->designation_input->text().isEmpty());
        QVERIFY(form->signature_input->get_file_path().isEmpty());
        QVERIFY(!form->default_checkbox->isChecked());
        QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(desk.ribbon.nav_bar->search_input->text().isEmpty());
    }

    // The default flag is not exclusive: setting it on a later pathologist leaves the earlier ones
    // set, and the repository returns all three.
    void several_pathologists_stay_default()
    {
        Desk desk;
        desk.open();
        PathologistFormWidget* form = desk.page->form_widget;
        for (const char* name : {"Anil", "Bina", "Chitra"}) {
            desk.page->add_pathologist();
            type_into(form->name_input, QString::fromLatin1(name));
            form->default_checkbox->setChecked(true);
            QTest::mouseClick(form->btn_save, Qt::LeftButton);
            desk.settle();
        }
        QCOMPARE(desk.row_count(), 3);
        for (int row = 0; row < 3; ++row) QVERIFY(has_badge(desk, row));
        QCOMPARE(get_default_pathologists(desk.conn()).size(), 3);
    }

    void delete_tells_how_many_reports_were_signed()
    {
        Desk desk;
        const qint64 id = add_pathologist(desk, QStringLiteral("Anil"));
        const qint64 patient = desk.db.add_patient();
        const qint64 test = desk.db.add_test(QStringLiteral("CBC"), 100);
        // Two reports carry this signature, which gives the "2" in the question below.
        for (int i = 0; i < 2; ++i) {
            desk.conn().execute(
                QStringLiteral("INSERT INTO report_pathologists (report_id, pathologist_id) VALUES (?, ?)"),
                {desk.db.add_report(patient, test), id});
        }
        desk.conn().commit();
        desk.open();
        const auto no = answer_box(QStringLiteral("No"));
        desk.press(0, QStringLiteral("Delete"));
        QCOMPARE(no->message, QStringLiteral("Are you sure you want to delete this pathologist?\n\n"
                                             "They signed 2 report(s); those reports will print without their "
                                             "signature.\n\nThis action cannot be undone."));
        // Answering No must leave the row in place; the second round depends on it still being
        // there.
        QCOMPARE(desk.db.count(QStringLiteral("pathologists")), 1);

        answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        desk.settle();
        QCOMPARE(desk.row_count(), 0);
        // Deleting the pathologist also removes the links to the reports, while both reports stay.
        QCOMPARE(desk.db.count(QStringLiteral("report_pathologists")), 0);
        QCOMPARE(desk.db.count(QStringLiteral("reports")), 2);
        QVERIFY(toast_texts().contains(QStringLiteral("Pathologist deleted successfully")));
    }

    // With no signed reports, the paragraph about them is left out entirely instead of naming a
    // count of 0.
    void an_unsigning_pathologist_gets_the_plain_question()
    {
        Desk desk;
        add_pathologist(desk, QStringLiteral("Anil"));
        desk.open();
        const auto no = answer_box(QStringLiteral("No"));
        desk.press(0, QStringLiteral("Delete"));
        QCOMPARE(no->message,
                 QStringLiteral("Are you sure you want to delete this pathologist?\n\nThis action cannot be undone."));
    }

    void a_refused_save_leaves_the_database_and_the_uploads_as_they_were()
    {
        Desk desk;
        QTemporaryDir scratch;
        ScriptedFileDialogs files;
        files.file_answers << write_png(scratch.filePath(QStringLiteral("sig.png")), {40, 20}, Qt::red);
        // The trigger rejects only the name "Refused", and only on insert, so the failure comes
        // from the database after the form has accepted its input.
        refuse(desk, QStringLiteral("INSERT"), QStringLiteral("Refused"));
        desk.open();
        desk.page->add_pathologist();
        PathologistFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Refused"));
        form->signature_input->browse_file();
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        QCOMPARE(desk.db.count(QStringLiteral("pathologists")), 0);
        // An open transaction here would hold half of the failed save and could be committed along
        // with the next write.
        QVERIFY(!desk.conn().in_transaction());
        // The signature is a file, which a database rollback does not touch, so its absence is
        // checked separately.
        QCOMPARE(signature_copies(), 0);
        // Page 1 is the form and page 0 the list. Staying on the form with the name kept lets the
        // user try again without retyping.
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        QCOMPARE(form->name_input->text(), QStringLiteral("Refused"));
    }

    void a_signature_that_cannot_be_copied_saves_nothing()
    {
        Desk desk;
        QTemporaryDir scratch;
        const QString missing = scratch.filePath(QStringLiteral("gone.png"));
        desk.open();
        desk.page->add_pathologist();
        PathologistFormWidget* form = desk.page->form_widget;
        type_into(form->name_input, QStringLiteral("Anil"));
        // Sets the path directly, without a dialog, because the file has never existed.
        form->signature_input->set_file_path(missing);
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY2(shown->message.startsWith(QStringLiteral("Failed to save:\n")), qPrintable(shown->message));
        // The message shows the path in the platform's own notation, so the expected text is
        // converted in the same way.
        QVERIFY(shown->message.contains(QDir::toNativeSeparators(missing)));
        QCOMPARE(desk.db.count(QStringLiteral("pathologists")), 0);
        QCOMPARE(form->signature_input->get_file_path(), missing);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }

    void bulk_delete_counts_only_visible_ticks()
    {
        Desk desk;
        for (const char* name : {"Anil", "Arun", "Bina"}) add_pathologist(desk, QString::fromLatin1(name));
        desk.open();
        for (int row = 0; row < 3; ++row) desk.page->list_table->set_row_checked(row, true);
        // All three names contain "a", but only Arun contains "ar". Three rows are ticked and one
        // stays visible, so the question says 1 and two pathologists remain. A hidden tick must
        // not count, or rows the user cannot see would be deleted.
        desk.search(QStringLiteral("a"));
        desk.search(QStringLiteral("ar"));
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.page->_delete_selected_pathologists();
        QCOMPARE(question->message, QStringLiteral("Delete 1 selected pathologist(s)?\n\nThis cannot be undone."));
        desk.settle();
        QCOMPARE(desk.db.count(QStringLiteral("pathologists")), 2);
        QVERIFY(toast_texts().contains(QStringLiteral("1 pathologist(s) deleted")));
    }

    void signature_cells_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("pixmap");
        // Pictures shrink to fit 88 x 38 and keep their shape. 400 x 50 is limited by width, 50 *
        // 88 / 400 = 11, and 20 x 95 by height, 20 * 38 / 95 = 8.
        QTest::newRow("wide png") << "wide.png" << QByteArray("png 400x50") << QSize(88, 11);
        QTest::newRow("tall png") << "tall.png" << QByteArray("png 20x95") << QSize(8, 38);
        // A file that exists but cannot be read as a picture gets a 20 x 20 pixmap, while a
        // missing file or an empty path gets one of 22 x 22. The size tells the two cases apart.
        QTest::newRow("text named png") << "x.png" << QByteArray("not an image") << QSize(20, 20);
        QTest::newRow("missing file") << "gone.png" << QByteArray() << QSize(22, 22);
        QTest::newRow("empty path") << "" << QByteArray() << QSize(22, 22);
    }
    void signature_cells()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QSize, pixmap);
        Desk desk;
        QTemporaryDir scratch;
        const QString path = file.isEmpty() ? QString() : scratch.filePath(file);
        // The content column is either a recipe or raw bytes: "png 400x50" draws a picture of that
        // size, and other text is written as it is. Empty content writes nothing, which leaves the
        // path pointing at a missing file.
        if (content.startsWith("png ")) {
            const QStringList size = QString::fromLatin1(content.mid(4)).split(QLatin1Char('x'));
            write_png(path, {size.at(0).toInt(), size.at(1).toInt()}, Qt::darkGreen);
        } else if (!content.isEmpty()) {
            write_file(path, content);
        }
        add_pathologist(desk, QStringLiteral("Anil"), {{"signature", path}});
        desk.open();
        QLabel* label = thumbnail(desk, 0);
        QVERIFY(label);
        // The frame keeps its size whatever it holds, so rows with and without a picture line up.
        QCOMPARE(label->size(), QSize(90, 40));
        QCOMPARE(label->pixmap().size(), pixmap);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
    }
};

QTEST_MAIN(PathologistsPageTest)
#include "test_pathologists_page.moc"
