/*
 * Drives the sample collectors page end to end on a test database and checks what its list, form,
 * message boxes, tables and uploads folder show afterwards. A test builds a Desk, inserts its
 * rows, then opens the page; helpers above the class write those rows, type into the form and read
 * cells or pixels back. Saved results are mostly read through a second database connection, so a
 * write the page had not committed would not pass. Message boxes and file dialogs are scripted
 * before the click that raises them, and settle() comes before checks on work that ends after the
 * click.
 */
#include "core/config.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/collector_photo_delegate.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "pages/sample_collectors/upload_choice.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/picture_bytes.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QBrush>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Desk = PageDesk<SampleCollectorsPage>;
// Column numbers of the list's source model. cell_of() and desk.visible() take the same numbers,
// so a column moved in the page has to be moved here too.
constexpr int kName = 1;
constexpr int kAge = 2;
constexpr int kGender = 3;
constexpr int kAddress = 4;
constexpr int kCenter = 5;
constexpr int kPhoto = 6;
// The dash the list shows where a text, an age or a gender is missing. A missing centre reads "Not
// Assigned" instead.
const QString kNone = QStringLiteral("\u2014");

// Inserts a row from a map of column name to value and returns its id. Columns left out of the map
// get the table's default, which is how tests make a collector without an age or a centre. The map
// must not be empty, as the SQL would then have no columns.
qint64 add_full_collector(Desk& desk, const QVariantMap& values)
{
    QStringList columns;
    QVariantList params;
    // Names and values are collected in one pass, so the n-th placeholder belongs to the n-th
    // column whatever order the map keeps. {age: 0, first_name: "Zubin"} becomes "(age,first_name)
    // VALUES (?,?)" with 0 and "Zubin" bound.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << it.value();
    }
    desk.conn().execute(QStringLiteral("INSERT INTO sample_collectors (%1) VALUES (%2)")
                            .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), "?").join(',')),
                        params);
    // Without the commit the row would be invisible to the second connection that the checks read
    // through.
    desk.conn().commit();
    return desk.conn().last_insert_id();
}

// Replaces the text by real key events, so the input's own handling of typing runs as it does for
// a user. An empty text just leaves the input cleared.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// A trigger that makes the database refuse `event` on `table` (when `when` holds).
void refuse(Desk& desk, const QString& table, const QString& event, const QString& when = {})
{
    // The condition is pasted as it is between the table name and BEGIN, so a caller has to pass
    // the word WHEN with it. ABORT undoes the refused statement and hands its text back as the
    // database error, which a test can then look for in the message box.
    desk.conn().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, "
                                       "'refused by the test'); END")
                            .arg(event, table, when));
    desk.conn().commit();
}

// Reads the row through another connection, so it holds what was committed and not what the page's
// connection has pending. The row must exist, because the result is dereferenced directly.
Record stored_collector(Desk& desk, qint64 id)
{
    return *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM sample_collectors WHERE id = ?"), {id});
}

// Bare file names in the collectors' upload folder. A folder that was never made gives an empty
// list too, so "nothing was copied" reads the same in both cases.
QStringList uploaded_files() { return QDir(uploads_dir(QStringLiteral("collectors"))).entryList(QDir::Files); }

// A picture of three bands, green | red | blue, the red one its centre square.
QString write_banded_png(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    // For 200 x 100 the band is (200 - 100) / 2 = 50: columns 0 to 49 turn green, 150 to 199 blue,
    // and the 100 columns between stay red. A square picture has a band of 0 and is red all over.
    const int band = (size.width() - size.height()) / 2;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < band; ++x) {
            image.setPixelColor(x, y, Qt::green);
            image.setPixelColor(size.width() - 1 - x, y, Qt::blue);
        }
    }
    // Saving an image does not create missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
}

// Takes a row of the source model, not of the filtered view, so it names the same collector
// whatever the search box hides.
QModelIndex cell_of(const Desk& desk, int row, int column) { return desk.page->list_table->rows()->index(row, column); }

// The thumbnail as the model holds it. The image is null when the cell has no pixmap, which is how
// tests tell a missing or not yet decoded photo from a loaded one.
QImage thumbnail_of(const Desk& desk, int row)
{
    return cell_of(desk, row, kPhoto).data(Qt::DecorationRole).value<QPixmap>().toImage();
}

// The colour the table shows `dx` left of the middle of a photo cell.
QColor shown_in_photo_cell(const Desk& desk, int row, int dx)
{
    ListTable* table = desk.page->list_table;
    // The view knows the filter's indexes only, so the source index is mapped before asking for
    // its rectangle. The row has to be on screen, since the colour is read from a grab of the
    // viewport.
    const QRect cell = table->visualRect(table->filter()->mapFromSource(cell_of(desk, row, kPhoto)));
    return table->viewport()->grab().toImage().pixelColor(cell.center() - QPoint(dx, 0));
}

// Opens the form for a new collector with a first name and the centre chosen.
// A scanned card as a PDF writer makes it: one page with a filled box.
QByteArray scanned_card_pdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter first and the writer after it, as locals go in reverse
        // order. The PDF is complete only then, so the bytes are returned after the block and not
        // from inside it.
        QPdfWriter writer(&buffer);
        // Set before the painter starts, because a page size changed later would not apply to the
        // page already begun.
        writer.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 800, 500), Qt::darkBlue);
    }
    return bytes;
}

// Leaves the form ready to pass its checks, so a test changes just the field it is about. The form
// belongs to the page and is not to be deleted by the caller.
CollectorFormWidget* open_new_form(Desk& desk, qint64 center)
{
    desk.page->add_collector();
    CollectorFormWidget* form = desk.page->form_widget;
    type_into(form->fname_input, QStringLiteral("Ravi"));
    // Picks the centre by the id stored with the entry, not by its text. An id the box does not
    // hold gives -1, which would leave no entry chosen.
    form->center_combo->setCurrentIndex(form->center_combo->findData(center));
    return form;
}

}  // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Test bodies make their own Desk, so no rows carry
// over from one run to the next. A failed QCOMPARE or QVERIFY returns from the slot at once, and
// the locals clean up after it.
class SampleCollectorsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Inserted as Ravi, Anita, Zubin and expected as Anita, Ravi, Zubin, so the order cannot come
    // from the ids. The three rows between them cover a full record, missing values and empty
    // strings.
    void listed_by_name_with_placeholders()
    {
        Desk desk;
        const qint64 north = add_center(desk.conn(), QStringLiteral("North Hub"));
        const qint64 gone = add_center(desk.conn(), QStringLiteral("Closed"));
        add_full_collector(desk, {{"first_name", "Ravi"},
                                  {"last_name", "Kumar"},
                                  {"age", 30},
                                  {"gender", "Male"},
                                  {"address", "1 Hill Rd"},
                                  {"center_id", north}});
        // An empty gender has to show the same dash as one never set. The centre given here is
        // deleted below, before the page opens.
        add_full_collector(desk, {{"first_name", "Anita"}, {"gender", ""}, {"center_id", gone}});
        // An age of 0 is a value and shows as "0", not as the dash. The empty last name must not
        // leave a blank after "Zubin".
        add_full_collector(desk, {{"first_name", "Zubin"}, {"last_name", ""}, {"age", 0}});
        desk.conn().execute(QStringLiteral("DELETE FROM collection_centers WHERE id = ?"), {gone});
        desk.conn().commit();
        desk.open();
        QCOMPARE(desk.visible(kName), (QStringList{"Anita", "Ravi Kumar", "Zubin"}));
        QCOMPARE(desk.visible(kAge), (QStringList{kNone, "30", "0"}));
        QCOMPARE(desk.visible(kGender), (QStringList{kNone, "Male", kNone}));
        QCOMPARE(desk.visible(kAddress), (QStringList{kNone, "1 Hill Rd", kNone}));
        QCOMPARE(desk.visible(kCenter), (QStringList{"Not Assigned", "North Hub", "Not Assigned"}));
        // Row 0 is Anita, who has neither an age nor a centre, so both cells hold placeholders and
        // are drawn in the muted text colour.
        for (const int column : {kAge, kCenter}) {
            QCOMPARE(cell_of(desk, 0, column).data(Qt::ForegroundRole).value<QBrush>().color(),
                     QColor(current_theme.text_secondary));
        }
        QCOMPARE(desk.page->list_table->rowHeight(0), SampleCollectorsPage::ROW_HEIGHT);
        QCOMPARE(desk.ribbon.nav_bar->search_input->placeholderText(), QStringLiteral("Search collectors..."));
    }

    void a_photo_shows_round_and_a_missing_one_as_a_figure()
    {
        Desk desk;
        const QString photo =
            write_banded_png(QDir(data_dir()).filePath(QStringLiteral("uploads/collectors/wide.png")), QSize(200, 100));
        // The three cases are a picture on disk, a path whose file is gone, and no path at all.
        // The names sort in that order, so they are rows 0, 1 and 2.
        add_full_collector(desk, {{"first_name", "Anita"}, {"photo_path", "uploads/collectors/wide.png"}});
        add_full_collector(desk, {{"first_name", "Bela"}, {"photo_path", "uploads/collectors/gone.png"}});
        add_full_collector(desk, {{"first_name", "Chand"}});
        desk.open();
        QVERIFY(QFileInfo::exists(photo));
        const QImage thumbnail = thumbnail_of(desk, 0);
        QCOMPARE(thumbnail.size(), QSize(36, 36));
        // Round: the corner is see-through; the ring is the primary colour.
        QCOMPARE(thumbnail.pixelColor(0, 0).alpha(), 0);
        // The middle of the top edge of a 36 pixel circle, where the ring runs. Up to 39 steps per
        // channel are let through, because smoothing blends the ring with what lies next to it.
        const QColor ring = thumbnail.pixelColor(18, 1);
        const QColor primary(current_theme.primary);
        QVERIFY2(qAbs(ring.red() - primary.red()) < 40 && qAbs(ring.blue() - primary.blue()) < 40,
                 qPrintable(ring.name()));
        // The centre square of the wide picture, so red near the left edge inside the ring.
        for (const QPoint& inside : {QPoint(5, 18), QPoint(18, 18), QPoint(30, 18)}) {
            // Had the whole 200 pixel width been squeezed into 36, each side band would take 50 /
            // 200 * 36 = 9 pixels, and x = 5 would be green and x = 30 blue. Red at all three
            // points shows the sides were cut off.
            const QColor seen = thumbnail.pixelColor(inside);
            QVERIFY2(seen.red() > 200 && seen.green() < 60 && seen.blue() < 60, qPrintable(seen.name()));
        }
        // On screen too; without a file the cell shows the round placeholder.
        QVERIFY(shown_in_photo_cell(desk, 0, 10).red() > 200);
        for (int row : {1, 2}) {
            // The model holds no pixmap for these rows, so the placeholder is painted by the view.
            // 14 pixels left of the middle is still inside its disc but beside the figure, so the
            // plain fill colour is seen there.
            QVERIFY(thumbnail_of(desk, row).isNull());
            QCOMPARE(shown_in_photo_cell(desk, row, 14), QColor(current_theme.input_bg));
        }
        QCOMPARE(CollectorPhotoDelegate::PLACEHOLDER, QStringLiteral("\U0001F464"));
    }

    // The rows past the first screen get their photos once they are decoded after the list shows,
    // also when the list was loaded again meanwhile.
    void the_photos_past_the_first_screen_follow()
    {
        Desk desk;
        write_banded_png(QDir(data_dir()).filePath(QStringLiteral("uploads/collectors/wide.png")), QSize(200, 100));
        // 15 more than the number decoded before the list shows, so there are rows that depend on
        // the later loading.
        const int collectors = static_cast<int>(COLLECTOR_PHOTOS_FIRST) + 15;
        for (int i = 0; i < collectors; ++i) {
            // Three digits with leading zeros keep the order by name equal to the order by number:
            // C002 comes before C010, while C10 would sort before C2.
            add_full_collector(desk, {{"first_name", QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0'))},
                                      {"photo_path", "uploads/collectors/wide.png"}});
        }
        desk.open();
        QCOMPARE(desk.page->list_table->row_count(), collectors);
        // Checked without waiting: the first rows must have their photos as soon as the page is
        // open.
        QVERIFY(!thumbnail_of(desk, 0).isNull());
        // Loads the list again while photos of the first load may still be on their way, so late
        // results must not get lost or leave rows of the new list empty.
        desk.page->refresh_data();
        desk.settle();
        // The macro keeps the event loop turning while it waits, which lets the decoded photos
        // arrive. The row number is printed on failure to show where loading stopped.
        for (int row = 0; row < collectors; ++row)
            QTRY_VERIFY2(!thumbnail_of(desk, row).isNull(), qPrintable(QString::number(row)));
        QVERIFY(thumbnail_of(desk, collectors - 1).pixelColor(18, 18).red() > 200);
    }

    // Expected names stand in list order. The cases show that the search looks at the text in the
    // cells, placeholders included, and that case does not matter.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("no centre, any case") << "not ASSIGNED" << QStringList{"Zubin"};
        // Mira has no age and no address, so hers is the only row with a dash. Zubin lacks just
        // the centre, which shows as words.
        QTest::newRow("a placeholder") << QStringLiteral("\u2014") << QStringList{"Mira Das"};
        QTest::newRow("centre name") << "north" << QStringList{"Mira Das", "Ravi Kumar"};
        QTest::newRow("gender") << "female" << QStringList{"Mira Das"};
        // "#id" is a marker that the test swaps for 7777, Zubin's id. No shown cell contains these
        // digits, so any hit would mean the id itself was searched.
        QTest::newRow("an id is not searched") << "#id" << QStringList{};
        QTest::newRow("blanks only show all") << "  " << QStringList{"Mira Das", "Ravi Kumar", "Zubin"};
        // Matched as plain text, it is found in no row. Pasted into a query it could match them
        // all.
        QTest::newRow("injection text is text") << "%' OR 1=1 --" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        Desk desk;
        const qint64 north = add_center(desk.conn(), QStringLiteral("North Hub"));
        add_full_collector(desk, {{"first_name", "Ravi"},
                                  {"last_name", "Kumar"},
                                  {"age", 30},
                                  {"gender", "Male"},
                                  {"address", "Lake Rd"},
                                  {"center_id", north}});
        add_full_collector(desk,
                           {{"first_name", "Mira"}, {"last_name", "Das"}, {"gender", "Female"}, {"center_id", north}});
        // The id is fixed here so that the search for it can be written down beforehand.
        add_full_collector(
            desk, {{"id", 7777}, {"first_name", "Zubin"}, {"age", 41}, {"gender", "Male"}, {"address", "Fort"}});
        desk.open();
        // Typed keys cannot carry the dash; the box takes it pasted.
        desk.ribbon.nav_bar->search_input->setText(text == QStringLiteral("#id") ? QStringLiteral("7777") : text);
        QCOMPARE(desk.visible(kName), names);
    }

    // Rows with a message must be refused with exactly that one; rows without a message must be
    // saved. An empty QVariant stands for an age stored as NULL and is not looked at in refused
    // rows.
    void the_form_checks_in_order_data()
    {
        QTest::addColumn<QString>("first_name");
        QTest::addColumn<QString>("age");
        QTest::addColumn<bool>("with_center");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("stored_age");
        // Both the name and the age are wrong, so the message tells which check runs first. A name
        // of one blank counts as empty.
        QTest::newRow("first name before age") << " "
                                               << "abc" << true << "First Name is required." << QVariant();
        QTest::newRow("letters") << "Ravi"
                                 << "abc" << true << "Age must be a valid number." << QVariant();
        QTest::newRow("a decimal") << "Ravi"
                                   << "12.5" << true << "Age must be a valid number." << QVariant();
        QTest::newRow("above the range") << "Ravi"
                                         << "151" << true << "Age must be between 0 and 150." << QVariant();
        QTest::newRow("below the range") << "Ravi"
                                         << "-1" << true << "Age must be between 0 and 150." << QVariant();
        // Age and centre are both wrong here, and the age has to be reported first.
        QTest::newRow("age before centre") << "Ravi"
                                           << "151" << false << "Age must be between 0 and 150." << QVariant();
        QTest::newRow("no centre") << "Ravi"
                                   << "30" << false << "Please select a center" << QVariant();
        // 0 and 150 are both accepted, so the range includes its ends; the rows with -1 and 151
        // stand just outside it.
        QTest::newRow("zero") << "Ravi"
                              << "0" << true << "" << QVariant(0);
        QTest::newRow("the top") << "Ravi"
                                 << "150" << true << "" << QVariant(150);
        QTest::newRow("leading zeros") << "Ravi"
                                       << "007" << true << "" << QVariant(7);
        QTest::newRow("no age") << "Ravi"
                                << "" << true << "" << QVariant();
    }
    void the_form_checks_in_order()
    {
        QFETCH(QString, first_name);
        QFETCH(QString, age);
        QFETCH(bool, with_center);
        QFETCH(QString, message);
        QFETCH(QVariant, stored_age);
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        // Replaces the "Ravi" that the helper typed.
        type_into(form->fname_input, first_name);
        type_into(form->age_input, age);
        // Entry 0 of the box stands for no centre chosen.
        if (!with_center) form->center_combo->setCurrentIndex(0);
        // Prepared before the click because the box opens, and is answered, while the click is
        // still being handled. When a save is expected to pass, no answer is prepared.
        const auto shown = message.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, message);
            // Page 1 of the stack is the form and page 0 the list, so a refused save leaves the
            // user on the form, and nothing is stored.
            QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
            QCOMPARE(desk.db.count(QStringLiteral("sample_collectors")), 0);
            return;
        }
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Sample collector added successfully")));
        const Record stored = *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM sample_collectors"));
        // NULL is compared on its own because toInt() turns it into 0: a lost age would otherwise
        // pass for the row that stores 0.
        QCOMPARE(stored.value(QStringLiteral("age")).isNull(), stored_age.isNull());
        if (!stored_age.isNull()) QCOMPARE(stored.value(QStringLiteral("age")).toInt(), stored_age.toInt());
        // What the form left empty is stored as nothing.
        for (const char* column : {"last_name", "address", "photo_path", "id_card_path"})
            QVERIFY2(stored.value(QString::fromLatin1(column)).isNull(), column);
        // The test never touches the gender, so this is the choice a new form starts with.
        QCOMPARE(stored.value(QStringLiteral("gender")).toString(), QStringLiteral("Male"));
    }

    // Typing only filters the centre list: the text must name a centre, or the save says so.
    void the_centre_box_takes_only_a_centre_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("refusal");
        const QString none_named = QStringLiteral("No center is named \"%1\". Choose one from the Center list.");
        QTest::newRow("a part of a name") << "Nor"
                                          << "" << none_named.arg("Nor");
        // North Hub was chosen before the typing, so a save that still used the old choice would
        // store a centre the user no longer sees.
        QTest::newRow("typed over the chosen centre") << "Lake View"
                                                      << "" << none_named.arg("Lake View");
        QTest::newRow("a whole name in other case") << "south hub"
                                                    << "South Hub"
                                                    << "";
        QTest::newRow("the chosen centre") << ""
                                           << "North Hub"
                                           << "";
        // An emptied box gets the message for no choice, not the one that quotes a name.
        QTest::newRow("emptied") << "-"
                                 << ""
                                 << "Please select a center";
    }
    void the_centre_box_takes_only_a_centre()
    {
        QFETCH(QString, typed);
        QFETCH(QString, centre);
        QFETCH(QString, refusal);
        Desk desk;
        const qint64 north = add_center(desk.conn(), QStringLiteral("North Hub"));
        add_center(desk.conn(), QStringLiteral("South Hub"));
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, north);
        QLineEdit* text = form->center_combo->lineEdit();
        if (!typed.isEmpty()) {
            text->clear();
            if (typed != QLatin1String("-")) QTest::keyClicks(text, typed);
        }
        const auto shown = refusal.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        if (shown) {
            QVERIFY(shown->labels.contains(QStringLiteral("Validation Error")));
            QCOMPARE(shown->message, refusal);
            QCOMPARE(desk.db.count(QStringLiteral("sample_collectors")), 0);
            return;
        }
        desk.settle();
        const Record stored = *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM sample_collectors"));
        // The expected id is looked up by name, so the check does not depend on the order the
        // centres were added in.
        QCOMPARE(stored.value(QStringLiteral("center_id")).toLongLong(),
                 desk.conn()
                     .scalar(QStringLiteral("SELECT id FROM collection_centers WHERE name = ?"), {centre})
                     .toLongLong());
    }

    // The stored name is made of a prefix, eight hex digits and an extension, so the patterns
    // check its form and not a fixed name. An empty card name means no card is picked.
    void picked_images_are_copied_into_the_uploads_data()
    {
        QTest::addColumn<QString>("photo_name");
        QTest::addColumn<QString>("card_name");
        QTest::addColumn<QString>("photo_pattern");
        QTest::addColumn<QString>("card_pattern");
        // The names say JPG and BMP, yet both copies must end in .png: the extension follows the
        // content of the file and not its name.
        QTest::newRow("stored under the picture's own format") << "Me.JPG"
                                                               << "a.bmp"
                                                               << R"(^uploads/collectors/photo_[0-9a-f]{8}\.png$)"
                                                               << R"(^uploads/collectors/idcard_[0-9a-f]{8}\.png$)";
        QTest::newRow("no extension") << "portrait"
                                      << ""
                                      << R"(^uploads/collectors/photo_[0-9a-f]{8}\.png$)"
                                      << "";
        // This path begins with the text of the collectors' folder but leads to its parent. A
        // check that only compared the start of the path would take the picture for one already
        // stored and not copy it.
        QTest::newRow("out of the uploads folder through ..") << "<uploads>/../x.png"
                                                              << ""
                                                              << R"(^uploads/collectors/photo_[0-9a-f]{8}\.png$)"
                                                              << "";
    }
    void picked_images_are_copied_into_the_uploads()
    {
        QFETCH(QString, photo_name);
        QFETCH(QString, card_name);
        QFETCH(QString, photo_pattern);
        QFETCH(QString, card_pattern);
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        QTemporaryDir elsewhere;
        // The folder must exist before a path that goes through it and back out by ".." can be
        // opened.
        QDir().mkpath(uploads_dir(QStringLiteral("collectors")));
        const auto place = [&elsewhere](const QString& name) {
            QString path = name;
            if (path.contains(QStringLiteral("<uploads>"))) {
                path.replace(QStringLiteral("<uploads>"), uploads_dir(QStringLiteral("collectors")));
            } else {
                path = elsewhere.filePath(name);
            }
            write_file(path, picture_bytes());
            return path;
        };
        ScriptedFileDialogs files;
        const QString photo = place(photo_name);
        // Answers are handed out in the order they were queued, so the photo comes first here and
        // its button is clicked first below.
        files.file_answers << photo;
        const QString card = card_name.isEmpty() ? QString() : place(card_name);
        if (!card.isEmpty()) files.file_answers << card;
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        QTest::mouseClick(form->photo_choice->button, Qt::LeftButton);
        QCOMPARE(form->photo_choice->label->text(), QFileInfo(photo).fileName());
        if (!card.isEmpty()) QTest::mouseClick(form->idcard_choice->button, Qt::LeftButton);
        QCOMPARE(files.questions.first(),
                 (QStringList{"Select Photo", "Images (*.png *.jpg *.jpeg *.bmp *.webp);;All Files (*)"}));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        const Record stored = *desk.db.other_connection()->query_one(QStringLiteral("SELECT * FROM sample_collectors"));
        const QString stored_photo = stored.value(QStringLiteral("photo_path")).toString();
        QVERIFY2(QRegularExpression(photo_pattern).match(stored_photo).hasMatch(), qPrintable(stored_photo));
        // The copy has to equal the picked file byte for byte, so a picture that was decoded and
        // saved anew would fail here.
        QCOMPARE(read_file(resolve_stored_path(stored_photo)), picture_bytes());
        QVERIFY(QFileInfo::exists(photo));  // the picked file stays where it was
        if (card.isEmpty()) {
            QVERIFY(stored.value(QStringLiteral("id_card_path")).isNull());
            return;
        }
        // The second question is the card's; its filter offers PDFs, which the photo's filter does
        // not.
        QCOMPARE(files.questions.at(1).at(1),
                 QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.webp *.pdf);;All Files (*)"));
        const QString stored_card = stored.value(QStringLiteral("id_card_path")).toString();
        QVERIFY2(QRegularExpression(card_pattern).match(stored_card).hasMatch(), qPrintable(stored_card));
        QVERIFY(QFileInfo::exists(card));
    }

    // The ID card's picker offers PDFs: a real one is taken and stored as it is; a file that
    // only bears the name, or a PDF above the limit, is refused at the pick and stores nothing.
    void an_id_card_may_be_a_pdf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a real PDF") << "pdf"
                                    << "";
        QTest::newRow("text named .pdf") << "text"
                                         << "\"%1\" is not a picture or PDF that can be read.";
        QTest::newRow("shell script") << "script"
                                      << "\"%1\" is not a picture or PDF that can be read.";
        QTest::newRow("PDF above 5 MB") << "large pdf"
                                        << "The picture must be under 5MB.";
    }
    void an_id_card_may_be_a_pdf()
    {
        QFETCH(QString, kind);
        QFETCH(QString, refusal);
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        QTemporaryDir elsewhere;
        const QByteArray pdf = scanned_card_pdf();
        // Makes sure the helper gave a real PDF, so that a later refusal or acceptance says
        // something about the form.
        QVERIFY(pdf.startsWith("%PDF-"));
        QString card = elsewhere.filePath(kind == "script" ? "card.sh" : "card.pdf");
        // The blanks alone are 5 * 1024 * 1024 = 5242880 bytes, so together with the PDF in front
        // of them the file is over the limit while it still starts like a PDF.
        write_file(card, kind == "pdf"         ? pdf
                         : kind == "large pdf" ? pdf + QByteArray(5 * 1024 * 1024, ' ')
                         : kind == "text"      ? QByteArray("Aadhaar 1234 5678\n")
                                               : QByteArray("#!/bin/sh\nrm -rf \"$HOME\"\n"));
        ScriptedFileDialogs files;
        files.file_answers << card;
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        // The refusal is expected at the pick, so the answer is prepared before the picker's
        // button is clicked and not before the save.
        const auto shown = refusal.isEmpty() ? nullptr : answer_box();
        QTest::mouseClick(form->idcard_choice->button, Qt::LeftButton);
        if (!refusal.isEmpty()) {
            // Waits, as the message may come after the click has returned.
            QTRY_VERIFY(shown->labels.contains(QStringLiteral("Invalid Image")));
            // Two of the messages quote the path and one does not; arg() is called only where
            // there is a place to fill, as Qt warns otherwise. The path is quoted with the
            // platform's own separators.
            QCOMPARE(shown->message, refusal.contains("%1") ? refusal.arg(QDir::toNativeSeparators(card)) : refusal);
            QCOMPARE(form->idcard_choice->label->text(), QStringLiteral("No file selected (Optional)"));
            QVERIFY(form->idcard_choice->path().isEmpty());
            QVERIFY(QDir(uploads_dir(QStringLiteral("collectors"))).isEmpty());
            return;
        }
        QCOMPARE(form->idcard_choice->label->text(), QStringLiteral("card.pdf"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        const QString stored_card =
            desk.db.other_connection()->scalar(QStringLiteral("SELECT id_card_path FROM sample_collectors")).toString();
        QVERIFY2(QRegularExpression(R"(^uploads/collectors/idcard_[0-9a-f]{8}\.pdf$)").match(stored_card).hasMatch(),
                 qPrintable(stored_card));
        QCOMPARE(read_file(resolve_stored_path(stored_card)), pdf);
    }

    // The same bytes that pass as an ID card are refused as a photo, so the two pickers differ in
    // what they accept and not just in the filter they show.
    void a_photo_is_no_pdf()
    {
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        QTemporaryDir elsewhere;
        const QString photo = elsewhere.filePath("me.pdf");
        write_file(photo, scanned_card_pdf());
        ScriptedFileDialogs files;
        files.file_answers << photo;
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        const auto shown = answer_box();
        QTest::mouseClick(form->photo_choice->button, Qt::LeftButton);
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Invalid Image")));
        QVERIFY(form->photo_choice->path().isEmpty());
    }

    void an_edit_empties_fields_and_keeps_what_the_form_shows()
    {
        Desk desk;
        const qint64 north = add_center(desk.conn(), QStringLiteral("North Hub"));
        // Stored relative to the data folder, in the form a saved upload has, so the page can see
        // that the picture is already its own.
        const QString photo = QStringLiteral("uploads/collectors/photo_1a2b3c4d.png");
        write_banded_png(QDir(data_dir()).filePath(photo), QSize(40, 40));
        const qint64 mira = add_full_collector(desk, {{"first_name", "Mira"},
                                                      {"last_name", "Das"},
                                                      {"gender", "Female"},
                                                      {"address", "Lake Rd"},
                                                      {"photo_path", photo},
                                                      {"center_id", north}});
        // "M" is not an entry of the gender box and the age is 0: two values an edit could easily
        // change without the user touching them.
        const qint64 zubin = add_full_collector(desk, {{"first_name", "Zubin"}, {"age", 0}, {"gender", "M"}});
        desk.open();
        // The one form is used for both edits and for the new entry after them, so anything left
        // from the record before would show up in the next.
        CollectorFormWidget* form = desk.page->form_widget;

        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(form->header_label->text(), QStringLiteral("Edit Sample Collector"));
        QCOMPARE(form->gender_combo->currentText(), QStringLiteral("Female"));
        QCOMPARE(form->photo_choice->label->text(), QStringLiteral("photo_1a2b3c4d.png"));
        QCOMPARE(form->idcard_choice->label->text(), QStringLiteral("No file selected (Optional)"));
        QCOMPARE(form->center_combo->currentData().toLongLong(), north);
        form->lname_input->clear();
        form->address_input->clear();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Sample collector updated successfully")));
        Record stored = stored_collector(desk, mira);
        // Emptied fields go back to NULL and not to an empty string, as with a new record.
        QVERIFY(stored.value(QStringLiteral("last_name")).isNull());
        QVERIFY(stored.value(QStringLiteral("address")).isNull());
        // The photo already in the uploads is kept as it is: nothing copied.
        QCOMPARE(stored.value(QStringLiteral("photo_path")).toString(), photo);
        QCOMPARE(uploaded_files(), QStringList{"photo_1a2b3c4d.png"});
        QCOMPARE(desk.visible(kName).first(), QStringLiteral("Mira"));

        // A gender the list lacks shows none, not the one shown before, and is saved as none;
        // an age of 0 shows and stays.
        desk.press(desk.row_where(kName, QStringLiteral("Zubin")), QStringLiteral("Edit"));
        QCOMPARE(form->gender_combo->currentIndex(), -1);
        QCOMPARE(form->age_input->text(), QStringLiteral("0"));
        QCOMPARE(form->center_combo->currentIndex(), 0);
        // Zubin came without a centre and the form does not save without one, so one is chosen
        // before the save.
        form->center_combo->setCurrentIndex(form->center_combo->findData(north));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        stored = stored_collector(desk, zubin);
        QVERIFY(stored.value(QStringLiteral("gender")).isNull());
        QCOMPARE(stored.value(QStringLiteral("age")).toInt(), 0);
        // Needed beside the line above, since a NULL age would read as 0 there too.
        QVERIFY(!stored.value(QStringLiteral("age")).isNull());

        // New after an edit starts empty.
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        QCOMPARE(form->header_label->text(), QStringLiteral("Add New Sample Collector"));
        QVERIFY(!form->record_id);
        QVERIFY(form->fname_input->text().isEmpty());
        // A new entry starts with "Male" again, although the edit before it left the box with no
        // choice.
        QCOMPARE(form->gender_combo->currentText(), QStringLiteral("Male"));
        QCOMPARE(form->center_combo->currentIndex(), 0);
        QCOMPARE(form->photo_choice->label->text(), QStringLiteral("No file selected"));
        QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
    }

    void a_failed_copy_names_the_file_and_saves_nothing()
    {
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        QTemporaryDir elsewhere;
        const QString photo = elsewhere.filePath(QStringLiteral("Me.JPG"));
        // The picture itself is good, so the pick goes through and the failure comes only when the
        // save tries to copy it.
        write_file(photo, picture_bytes());
        // A file where the uploads folder should be.
        write_file(QDir(data_dir()).filePath(QStringLiteral("uploads")), QByteArrayLiteral("in the way"));
        ScriptedFileDialogs files;
        files.file_answers << photo;
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        QTest::mouseClick(form->photo_choice->button, Qt::LeftButton);
        // Prepared after the pick, which is expected to raise no box, so the message caught here
        // is the one from the save.
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QVERIFY2(shown->message.startsWith(QStringLiteral("Failed to save:\nCannot save the photo \"")),
                 qPrintable(shown->message));
        QVERIFY(shown->message.contains(QDir::toNativeSeparators(photo)));
        QCOMPARE(desk.db.count(QStringLiteral("sample_collectors")), 0);
        // A transaction left open would hold up or swallow later writes on this connection.
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
        // What was entered stays in the form, with the picked file, so the user can try again
        // without starting over.
        QCOMPARE(form->fname_input->text(), QStringLiteral("Ravi"));
        QCOMPARE(form->photo_choice->path(), photo);
    }

    void a_refused_write_leaves_no_copy_behind()
    {
        Desk desk;
        const qint64 center = add_center(desk.conn(), QStringLiteral("North Hub"));
        // The picture can be copied but its row cannot be inserted, so the save has to undo its
        // work on disk as well as in the database.
        refuse(desk, QStringLiteral("sample_collectors"), QStringLiteral("INSERT"));
        QTemporaryDir elsewhere;
        ScriptedFileDialogs files;
        files.file_answers << elsewhere.filePath(QStringLiteral("me.png"));
        // The path is read back from the queue here, before the click on the picker uses it up.
        write_file(files.file_answers.first(), picture_bytes());
        desk.open();
        CollectorFormWidget* form = open_new_form(desk, center);
        QTest::mouseClick(form->photo_choice->button, Qt::LeftButton);
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        // The trigger's own text has to reach the user unchanged after the prefix.
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        QCOMPARE(desk.db.count(QStringLiteral("sample_collectors")), 0);
        QCOMPARE(uploaded_files(), QStringList());
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 1);
    }

    void deleting_keeps_the_files_and_unlinks_patients_and_samples()
    {
        Desk desk;
        const QString photo = QStringLiteral("uploads/collectors/photo_00000000.png");
        // The content is no real picture; the test only asks whether the file is still there after
        // the delete.
        write_file(QDir(data_dir()).filePath(photo), QByteArrayLiteral("picture"));
        const qint64 id = add_full_collector(desk, {{"first_name", "Ravi"}, {"photo_path", photo}});
        const qint64 patient = add_patient(desk.conn(), QStringLiteral("Asha"));
        const qint64 sample = add_sample(desk.conn(), patient, QStringLiteral("S-1"));
        // No WHERE is needed, as there is just one patient and one sample. Both point at the
        // collector, so the delete has links to clear.
        desk.conn().execute(QStringLiteral("UPDATE patients SET collector_id = ?"), {id});
        desk.conn().execute(QStringLiteral("UPDATE samples SET collector_id = ?"), {id});
        desk.conn().commit();
        desk.open();
        // The answer is prepared before the click, since the question has to be answered "Yes" for
        // the delete to go on.
        const auto question = answer_box(QStringLiteral("Yes"));
        desk.press(0, QStringLiteral("Delete"));
        QCOMPARE(question->message, QStringLiteral("Are you sure you want to delete this sample collector?\n\n"
                                                   "This action cannot be undone."));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("Sample collector deleted successfully")));
        QCOMPARE(desk.page->list_table->row_count(), 0);
        const std::unique_ptr<Db> other = desk.db.other_connection();
        // The patient and the sample must outlive the collector and lose only the link to it.
        QVERIFY(other->scalar(QStringLiteral("SELECT collector_id FROM patients WHERE id = ?"), {patient}).isNull());
        QVERIFY(other->scalar(QStringLiteral("SELECT collector_id FROM samples WHERE id = ?"), {sample}).isNull());
        QVERIFY(QFileInfo::exists(resolve_stored_path(photo)));
    }
};

// Provides main() with the application object that widgets need, and runs the slots. The class is
// declared in a .cpp file, so its generated meta-object code has to be included after it.
QTEST_MAIN(SampleCollectorsPageTest)
#include "test_sample_collectors_page.moc"
