/*
 * Takes pictures of the report templates page in the theme of the current data row: the empty
 * grid, a filled grid, the designer, and the two dialogs opened for one template. A single slot
 * walks through these states in order, because the later pictures need the templates added after
 * the first. One desk supplies the ribbon and page to two windows in turn, so they are unstacked
 * from the first before the second takes them. The checks are chiefly that the pictures were
 * saved.
 */
#include "pages/report_templates/image_settings_dialog.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "report_templates_desk.h"
#include "support/lab_reports.h"
#include "support/shot_window.h"

#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Saves a flat picture with one white line across its middle row (y = 50 for the 100 high banner,
// y = 60 for the logo) and returns its path. The file lives only as long as the temporary folder.
QString write_picture(const QTemporaryDir& dir, const QString& name, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, size.height() / 2, Qt::white);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

}  // namespace

class ReportTemplatesScreenshots : public QObject {
    Q_OBJECT

private slots:
    // The theme is shared by the whole process. Qt Test runs this after a row that stopped early
    // too, so a dark row does not colour what follows.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void grid_designer_and_dialogs_data() { add_theme_rows(); }

    void grid_designer_and_dialogs()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        QTemporaryDir pictures;
        const QString banner = write_picture(pictures, QStringLiteral("banner.png"), {794, 100}, Qt::darkBlue);
        const QString logo = write_picture(pictures, QStringLiteral("logo.png"), {120, 120}, Qt::darkCyan);

        ReportTemplatesDesk desk;
        {
            ShotWindow window;
            window.stack(&desk.ribbon);
            desk.open();
            window.stack(desk.page.get(), 1);
            window.show();
            QTest::qWait(50);
            QVERIFY(window.save(QStringLiteral("report_templates_%1_empty").arg(theme)));
            // Both widgets belong to the desk, which outlives this window, and both are stacked
            // again in the second one, so they are taken out before the scope ends.
            window.unstack(desk.page.get());
            window.unstack(&desk.ribbon);
        }

        // The order counts: the loop below gives the banner to index 0, the flag to index 2 and
        // the logo to index 3, and later steps find their card by the name at index 0.
        const QStringList names{QStringLiteral("Clinic Blue Header"),
                                QStringLiteral("x'); DROP TABLE report_templates; --"),
                                QStringLiteral("ಚಿತ್ರಾ ಲ್ಯಾಬ್ Ünïcode 🧪"),
                                QString(500, QLatin1Char('W')),
                                QStringLiteral("A long template name that wraps onto a second line of the card"),
                                QStringLiteral("<b>Markup</b> stays text"),
                                QStringLiteral("Pre-printed letterhead")};
        for (int i = 0; i < names.size(); ++i) {
            const QString styling = i == 0   ? QStringLiteral(R"({"images": {"header": {"path": "%1"}}})").arg(banner)
                                    : i == 3 ? QStringLiteral(R"({"images": {"card_logo": {"path": "%1"}}})").arg(logo)
                                             : QStringLiteral("{}");
            // The day is i + 1, so the seven dates run from 2026-03-01 to 2026-03-07. The single
            // digit after the zero holds for up to nine names.
            desk.add(names.at(i), i == 2, styling, QStringLiteral("2026-03-0%1 10:00:00").arg(i + 1));
        }
        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page->on_page_shown(*desk.ribbon.nav_bar);
        window.stack(desk.page.get(), 1);
        window.show();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("report_templates_%1_grid").arg(theme)));

        desk.press(desk.card_named(names.at(0)), QStringLiteral("Edit"));
        QCOMPARE(desk.page->_stack->currentIndex(), 1);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("report_templates_%1_designer").arg(theme)));
        desk.page->_back_to_grid();

        // The record is copied out of the store, and both dialogs work on this copy of the
        // template with the banner.
        Record tmpl = *desk.stored(desk.card_named(names.at(0))->template_id());
        ImageSettingsDialog settings(tmpl, &window);
        settings.show();
        QTest::qWait(50);
        QVERIFY(settings.grab().save(shot_path(QStringLiteral("report_templates_%1_image_settings").arg(theme))));
        settings.close();

        LabReports lab;
        const qint64 report = lab.referred_report();
        // One result below its range and flagged abnormal, one inside its range, so the preview
        // shows both kinds in one test.
        lab.add_result(report, {{"parameter_name", "Haemoglobin"},
                                {"result_value", "10.1"},
                                {"unit", "g/dL"},
                                {"reference_range", "12 - 16"},
                                {"test_name", "CBC"},
                                {"is_abnormal", 1}});
        lab.add_result(report, {{"parameter_name", "Platelets"},
                                {"result_value", "250"},
                                {"unit", "10^3/uL"},
                                {"reference_range", "150 - 400"},
                                {"test_name", "CBC"}});
        lab.sign(report, {{{"name", "Dr. Anil Kumar"}, {"designation", "Consultant Pathologist"}}});
        TemplatePreviewDialog preview(tmpl, lab.db.conn(), &window);
        preview.show();
        QTest::qWait(100);
        QVERIFY(preview.grab().save(shot_path(QStringLiteral("report_templates_%1_preview").arg(theme))));
        preview.close();
        window.unstack(desk.page.get());
        window.unstack(&desk.ribbon);
    }
};

QTEST_MAIN(ReportTemplatesScreenshots)
#include "test_report_templates_screenshots.moc"
