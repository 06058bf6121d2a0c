// Pictures of the header and footer designer in both themes, for review: written into the
// build folder's screenshots/, never compared.
#include "core/uploads.h"
#include "support/preview_load.h"
#include "support/repo_database.h"
#include "support/shot_path.h"
#include "support/shot_window.h"
#include "unwired/operations/report_templates/header_footer_service.h"
#include "unwired/pages/page_design/header_footer/header_footer_settings_widget.h"
#include "unwired/pages/page_design/header_footer/lab_info_section.h"
#include "unwired/pages/page_design/header_footer/section_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QtTest>

// Fills the designer with a picture footer and a text header, waits for its preview, and saves the
// whole page in pieces, then the window at a smaller size, then the lab details form alone. The
// test fails when a preview does not load or a picture cannot be written, not when a picture looks
// different.
class HeaderFooterScreenshotsTest : public QObject {
    Q_OBJECT

private slots:
    void designer_data() { add_theme_rows(); }

    void designer()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        RepoDatabase db;
        QImage letterhead(600, 120, QImage::Format_RGB32);
        letterhead.fill(QColor(0x0D, 0x94, 0x88));
        // The temporary painter is destroyed at the end of this statement, so the painting has
        // ended before the image is saved.
        QPainter(&letterhead).drawText(letterhead.rect(), Qt::AlignCenter, QStringLiteral("CITY LAB"));
        // The source picture lies beside the test's own database file.
        const QString source = QFileInfo(db.path()).dir().filePath(QStringLiteral("letterhead.png"));
        letterhead.save(source);

        HeaderFooterService service(db.conn());
        HeaderFooterSettingsWidget window(service);
        // The config stores the path that copy_into_uploads returns, not that of the source
        // picture.
        window.footer_section->set_type_and_config(
            QStringLiteral("image"),
            {{"image_path",
              copy_into_uploads(source, QStringLiteral("header_footer"), QStringLiteral("footer")).toStdString()}});
        window.header_section->set_type_and_config(QStringLiteral("text"), {{"layout", "Centered Design"}});
        QWidget* page = window.findChild<QScrollArea*>()->widget();
        // The window takes the full size hint of the scrolled page, so that the page is laid out
        // at its whole length before it is grabbed.
        window.resize(page->sizeHint());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The page of the last edit, shown.
        QTRY_VERIFY(!window._update_timer->isActive());
        // The refresh is called directly, inside the helper, once the timer has stopped; a refresh
        // still pending could replace the page while it loads.
        QVERIFY(load_preview_page(*window.preview, [&window] { window._do_preview_update(); }));
        // The long page in pieces of a readable height.
        const QPixmap whole = page->grab();
        // A page 3000 px high gives pieces from 0, 1200 and 2400. The last copy is cut to the
        // pixmap's edge and is 600 high.
        for (int top = 0, piece = 1; top < whole.height(); top += 1200, ++piece) {
            const QString name = QStringLiteral("header_footer_designer_%1_%2").arg(theme).arg(piece);
            QVERIFY(whole.copy(0, top, whole.width(), 1200).save(shot_path(name)));
        }
        window.resize(900, 700);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("header_footer_window_") + theme)));

        LabInfoSection form;
        form.set_data({{"name", "City Lab"}, {"address", "12 Main Road\nPune"}});
        ShotWindow shot;
        shot.stack(&form);
        shot.layout()->setContentsMargins(16, 16, 16, 16);
        shot.resize(560, shot.sizeHint().height());
        shot.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shot));
        QVERIFY(shot.save(QStringLiteral("header_footer_lab_info_") + theme));
        // The form is a local object declared before the window, so the window is destroyed first.
        // A form still its child then would be deleted by it, and once more at the end of its own
        // scope.
        shot.unstack(&form);
    }
};

QTEST_MAIN(HeaderFooterScreenshotsTest)
#include "test_header_footer_screenshots.moc"
