// The collection centres and sample collectors pages, their forms and their chain dialogs, in
// both themes, for review by eye.
#include "core/config.h"
#include "data/connection.h"
#include "operations/common/services.h"
#include "pages/collection_centers/collection_center_form_widget.h"
#include "pages/collection_centers/collection_centers_page.h"
#include "pages/collection_centers/new_collection_center_dialog.h"
#include "pages/sample_collectors/collector_form_widget.h"
#include "pages/sample_collectors/new_collector_dialog.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "pages/sample_collectors/upload_choice.h"
#include "permissions/guards.h"
#include "support/clinical_rows.h"
#include "support/cut_hints.h"
#include "support/modal_answer.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

namespace {

// Shows a page in the window under a ribbon and returns it once it has stopped loading. Page is
// named by the caller and Service is deduced, so one page can take the whole Services and another
// only services.sample_collectors. The database rows have to be in place before this call, because
// the tests read the page's list as soon as it returns.
template <typename Page, typename Service>
Page* open_page(ShotWindow& window, Service& service, SignedInUser& user)
{
    auto* ribbon = new RibbonToolbar;
    window.stack(ribbon);
    auto* page = new Page(service);
    // Set before on_page_shown, so that the signed-in user is known by the time the page is told
    // it is on show.
    set_auth_manager(page, user.auth());
    window.stack(page, 1);
    window.show();
    page->on_page_shown(ribbon->nav_bar.get());
    QTest::qWait(50);
    // On failure QVERIFY does a bare return, which would not compile in a function that returns a
    // pointer, hence the void lambda. The return leaves only the lambda: after 5000 ms of loading
    // the test is marked as failed, yet the page is still returned.
    [page] { QVERIFY(QTest::qWaitFor([page] { return !page->is_loading(); }, 5000)); }();
    QTest::qWait(50);
    return page;
}

QString write_portrait(const QString& relative, const QColor& colour)
{
    const QString path = QDir(data_dir()).filePath(relative);
    // QImage::save does not create directories, so the parents are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage photo(300, 200, QImage::Format_RGB32);
    photo.fill(colour);
    QPainter painter(&photo);
    painter.setBrush(QColor(250, 220, 190));
    painter.setPen(Qt::NoPen);
    // The radii are 50 and 60 about (150, 90), so the face spans x 100 to 200 and y 30 to 150 of
    // the 300 x 200 picture.
    painter.drawEllipse(QPoint(150, 90), 50, 60);
    // Ends painting before the save; the painter's destructor would do so only after it.
    painter.end();
    photo.save(path, "PNG");
    return relative;
}

}  // namespace

// Qt Test pairs each test slot with the slot of the same name plus _data and runs the test once
// per row. Each run builds its own database, user and window, so no rows carry over from one run
// to the next.
class TestCollectionNetworkScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Runs after each data row, even when a check has returned early, so a dark run cannot colour
    // the next test.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void centers_data() { add_theme_rows(); }
    void centers()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        // The rows cover a full record, one with only a name (non-Latin script and markup
        // characters, the rest NULL), and one with a name long enough to strain its column.
        db.conn().execute(QStringLiteral(
            "INSERT INTO collection_centers (name, address, phone, email, manager_name) VALUES "
            "('North Hub', '12 Ring Road, Pune', '+91 98765 43210', 'north@lab.in', 'Mira Das'), "
            "('ದಕ್ಷಿಣ Centre <b>Two</b>', NULL, NULL, NULL, NULL), "
            "('Riverside Collection Point with a very long name indeed', 'Lake Road', '+91 88888 12345', NULL, "
            "'Ravi')"));
        db.conn().commit();
        Services services(db.conn());
        ShotWindow window;
        auto* page = open_page<CollectionCentersPage>(window, services, user);
        QCOMPARE(page->list_table->row_count(), 3);
        // Rows count from 0, so this ticks the second of the three.
        page->list_table->set_row_checked(1, true);
        QVERIFY(window.save(QStringLiteral("collection_centers_%1_list").arg(theme)));

        page->edit_collection_center(page->centers_list.at(0).id);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("collection_centers_%1_form").arg(theme)));

        // The answer is registered before the dialog is opened below, since it has to act while
        // that dialog is up. Rejecting closes the dialog without submitting the typed name.
        answer_next_modal([theme](QDialog* dialog) {
            auto* form = dialog->findChild<CollectionCenterFormWidget*>();
            QTest::keyClicks(form->name_input, QStringLiteral("East Wing"));
            QTest::qWait(50);
            QVERIFY(dialog->grab().save(shot_path(QStringLiteral("collection_centers_%1_dialog").arg(theme))));
            dialog->reject();
        });
        add_collection_center_in_dialog(services, page);
    }

    // Beside the open sidebar at 1920 and 1366 and the shut one at 1024, the forms' fields show their
    // hints whole.
    void the_forms_show_their_hints_whole_data()
    {
        QTest::addColumn<int>("width");
        // The width left for the page once the sidebar is taken off: 1670, 1116 and 952 for the
        // three rows.
        QTest::newRow("1920") << 1920 - 250;
        QTest::newRow("1366") << 1366 - 250;
        QTest::newRow("1024") << 1024 - 72;
    }
    void the_forms_show_their_hints_whole()
    {
        QFETCH(int, width);
        use_theme(QStringLiteral("light"));
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Services services(db.conn());
        {
            // The inner scope destroys the first window and its page before the second opens,
            // while the database, user and services serve both.
            ShotWindow window;
            // Sized before the page is opened, so the form is laid out at the width under test.
            window.resize(width, 768 - 40);
            auto* page = open_page<CollectionCentersPage>(window, services, user);
            page->add_collection_center();
            QTest::qWait(50);
            // Saved ahead of the check, so a failing run still leaves a picture of the cut hints.
            QVERIFY(window.save(QStringLiteral("centers_form_%1").arg(width)));
            QVERIFY2(cut_hints(page->form_widget).isEmpty(), qPrintable(cut_hints(page->form_widget).join(", ")));
        }
        ShotWindow window;
        window.resize(width, 768 - 40);
        auto* page = open_page<SampleCollectorsPage>(window, services.sample_collectors, user);
        page->add_collector();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("collectors_form_%1").arg(width)));
        QVERIFY2(cut_hints(page->form_widget).isEmpty(), qPrintable(cut_hints(page->form_widget).join(", ")));
    }

    // Beside the open sidebar of the window a 1366 x 768 screen opens with, and of a maximised
    // one: every header of the collectors' list reads whole ("Photo", not "Photc").
    void the_collectors_headers_read_whole_data()
    {
        QTest::addColumn<int>("page_width");
        // These are widths of the page itself, already without the sidebar, unlike the screen
        // width in the row's name.
        QTest::newRow("1366 as opened") << 842;
        QTest::newRow("1366 maximised") << 1126;
    }
    void the_collectors_headers_read_whole()
    {
        QFETCH(int, page_width);
        use_theme(QStringLiteral("light"));
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        db.conn().execute(
            QStringLiteral("INSERT INTO sample_collectors (first_name, gender) VALUES ('Mira', 'Female')"));
        db.conn().commit();
        Services services(db.conn());
        ShotWindow window;
        window.resize(page_width, 768);
        auto* page = open_page<SampleCollectorsPage>(window, services.sample_collectors, user);
        const ListTable* table = page->list_table;
        QCOMPARE(table->row_count(), 1);
        // Column 0 is left out. For the others the header's own size hint is the least width
        // allowed: with a hint of 60, a column of 59 fails and the message gives its header text.
        for (int col = 1; col < table->model()->columnCount(); ++col) {
            QVERIFY2(table->columnWidth(col) >= table->horizontalHeader()->sectionSizeHint(col),
                     qPrintable(table->model()->headerData(col, Qt::Horizontal).toString()));
        }
        // Wide enough columns could still run past the edge of the page; a hidden scroll bar shows
        // that they fit together.
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QVERIFY(window.save(QStringLiteral("sample_collectors_light_list_%1").arg(page_width)));
    }

    void collectors_data() { add_theme_rows(); }
    void collectors()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        const qint64 north = add_center(db.conn(), QStringLiteral("North Hub"));
        // Written before the page opens, so the file is there when the first collector's photo is
        // looked up.
        const QString photo =
            write_portrait(QStringLiteral("uploads/collectors/photo_0a1b2c3d.png"), QColor(60, 120, 200));
        // The photo cases are a file that exists, a path for which this test writes no file, and
        // NULL. Age likewise has a value, NULL and 0, which keeps zero apart from unknown. The
        // placeholders fill in order: Mira's photo, Mira's centre, then the last collector's
        // centre.
        db.conn().execute(
            QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, age, gender, address, photo_path, "
                           "id_card_path, center_id) VALUES "
                           "('Mira', 'Das', 34, 'Female', '4 Lake Road', ?, 'uploads/collectors/idcard_1.pdf', ?), "
                           "('Ravi', NULL, NULL, NULL, NULL, 'uploads/collectors/gone.png', NULL, NULL), "
                           "('ಚಿತ್ರಾ <i>Rao</i>', 'Iyer', 0, 'Other', 'Fort', NULL, NULL, ?)"),
            {photo, north, north});
        db.conn().commit();
        Services services(db.conn());
        ShotWindow window;
        auto* page = open_page<SampleCollectorsPage>(window, services.sample_collectors, user);
        QCOMPARE(page->list_table->row_count(), 3);
        QVERIFY(window.save(QStringLiteral("sample_collectors_%1_list").arg(theme)));

        page->edit_collector(page->collectors_list.at(0).id);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("sample_collectors_%1_form").arg(theme)));

        answer_next_modal([theme](QDialog* dialog) {
            auto* form = dialog->findChild<CollectorFormWidget*>();
            QTest::keyClicks(form->fname_input, QStringLiteral("Lata"));
            // Typed in lower case, "no" matches the start of "North Hub" only when case is
            // ignored.
            QTest::keyClicks(form->center_combo->lineEdit(), QStringLiteral("no"));
            QTest::qWait(100);
            QVERIFY(dialog->grab().save(shot_path(QStringLiteral("sample_collectors_%1_dialog").arg(theme))));
            dialog->reject();
        });
        add_collector_in_dialog(services.sample_collectors, page);
    }
};

// Supplies main with a QApplication, which widgets need. The .moc include follows because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCollectionNetworkScreenshots)
#include "test_collection_network_screenshots.moc"
