/*
 * Saves pictures of the pathologists page, first the list and then the edit form, once for each
 * theme row. The theme is set before the widgets are built, and three pathologists are stored and
 * committed before the page is shown. The page fills its list while events run, so the test waits
 * before it takes a picture.
 */
#include "data/connection.h"
#include "data/repositories/pathologists.h"
#include "operations/pathologists/pathologists_service.h"
#include "pages/pathologists/file_upload_widget.h"
#include "pages/pathologists/pathologist_form_widget.h"
#include "pages/pathologists/pathologists_page.h"
#include "permissions/guards.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

class PathologistsScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after a failed row too, so a theme set by one row does not carry over.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void list_and_form_data() { add_theme_rows(); }

    void list_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        // Declared before the window, so the signature files in it outlive the page that may read
        // them.
        QTemporaryDir scratch;
        const QString wide = scratch.filePath(QStringLiteral("wide.png"));
        QImage signature(300, 60, QImage::Format_RGB32);
        signature.fill(Qt::white);
        // Draws a sawtooth stroke: (x % 40) / 4 runs from 0 to 9, so y stays between 30 and 39 in
        // the 60-pixel height.
        for (int x = 10; x < 290; ++x) signature.setPixelColor(x, 30 + (x % 40) / 4, Qt::darkBlue);
        QVERIFY(signature.save(wide, "PNG"));
        // Has a PNG name but plain text inside, so it cannot be decoded as an image.
        const QString text_file = scratch.filePath(QStringLiteral("x.png"));
        QFile fake(text_file);
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("not an image");
        fake.close();
        create_pathologist(committed(db.conn()), {{"name", "Dr. Anil Kumar"},
                                                  {"education", "MBBS, MD (Pathology)"},
                                                  {"designation", "Consultant Pathologist"},
                                                  {"signature", wide},
                                                  {"is_default", true}});
        create_pathologist(committed(db.conn()), {{"name", "Dr. ಚಿತ್ರಾ <b>Rao</b>"}, {"signature", text_file}});
        create_pathologist(committed(db.conn()), {{"name", "Dr. Bina"}, {"designation", "Head"}, {"is_default", true}});
        db.conn().commit();

        PathologistsService pathologists(db.conn());
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new PathologistsPage(pathologists);
        set_auth_manager(page, user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        // Waits up to five seconds for loading to end with the three rows created above.
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->list_table->row_count() == 3; }, 5000));
        page->list_table->set_row_checked(1, true);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("pathologists_%1_list").arg(theme)));

        // Column 0 holds the record id as text.
        page->edit_pathologist(page->list_table->text(2, 0).toLongLong());
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("pathologists_%1_form").arg(theme)));
    }
};

QTEST_MAIN(PathologistsScreenshots)
#include "test_pathologists_screenshots.moc"
