/*
 * Renders the invoice template page and its dialogs once per theme and saves a picture of each
 * state: empty grid, filled grid, designer, image settings, preview, and the preview of a template
 * with broken styling. Each picture builds on the desk left by the step before it, so the order of
 * the blocks matters. A picture that can't be saved fails the test, but what it looks like is not
 * compared with anything.
 */
#include "invoice_templates_desk.h"
#include "pages/invoice_templates/invoice_image_settings_dialog.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "support/shot_path.h"
#include "support/shot_window.h"

#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The returned path lies inside `dir`, so the picture lasts only as long as that temporary folder.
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

class InvoiceTemplatesScreenshots : public QObject {
    Q_OBJECT

private slots:
    // Runs after each theme row, even when a failed check has left the test early, so a theme
    // can't leak into the next one.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void grid_designer_and_dialogs_data() { add_theme_rows(); }

    void grid_designer_and_dialogs()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        // Declared before the desk and the windows, so the picture files outlive the widgets that
        // may read them.
        QTemporaryDir pictures;
        const QString banner = write_picture(pictures, QStringLiteral("banner.png"), {794, 100}, Qt::darkBlue);
        const QString card = write_picture(pictures, QStringLiteral("card.png"), {120, 120}, Qt::darkCyan);

        InvoiceTemplatesDesk desk;
        {
            ShotWindow window;
            window.stack(&desk.ribbon);
            desk.open();
            window.stack(desk.page.get(), 1);
            window.show();
            QTest::qWait(50);
            QVERIFY(window.save(QStringLiteral("invoice_templates_%1_empty").arg(theme)));
            // The desk holds the page by smart pointer. It is taken out before the window dies,
            // since a Qt parent deletes its children.
            window.unstack(desk.page.get());
            window.unstack(&desk.ribbon);
        }

        // The positions matter: the loop below gives index 0 the banner, 2 the `true` flag and 3
        // the card picture, so the 300-letter name also has an image.
        const QStringList names{QStringLiteral("Clinic Invoice Purple"),
                                QStringLiteral("x'); DROP TABLE invoice_templates; --"),
                                QStringLiteral("ಚಿತ್ರಾ ಲ್ಯಾಬ್ Ünïcode 🧪"),
                                QString(300, QLatin1Char('W')), QStringLiteral("Thermal receipt")};
        for (int i = 0; i < names.size(); ++i) {
            const QString styling =
                i == 0
                    ? QStringLiteral(R"({"primary_color": "#7C3AED", "header_img_path": "%1", "header_img_height": 0})")
                          .arg(banner)
                    : QStringLiteral("{}");
            QVariantMap columns;
            if (i == 3) columns.insert(QStringLiteral("feature_img_path"), card);
            desk.add(names.at(i), i == 2, styling, QStringLiteral("2026-03-0%1 10:00:00").arg(i + 1), columns);
        }
        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page->on_page_shown(*desk.ribbon.nav_bar);
        window.stack(desk.page.get(), 1);
        window.show();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("invoice_templates_%1_grid").arg(theme)));

        ReportTemplatesDesk::press(desk.card_named(names.at(0)), QStringLiteral("Edit"));
        QCOMPARE(desk.page->_stack->currentIndex(), 1);
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("invoice_templates_%1_designer").arg(theme)));
        desk.page->_back_to_grid();

        const Record tmpl = *desk.stored(desk.card_named(names.at(0))->template_id());
        // This dialog and the two previews are locals with `window` as parent. Declared after it,
        // they are destroyed first and the window never deletes them itself.
        InvoiceImageSettingsDialog settings(tmpl, &window);
        settings.show();
        QTest::qWait(50);
        QVERIFY(settings.grab().save(shot_path(QStringLiteral("invoice_templates_%1_image_settings").arg(theme))));
        settings.close();

        InvoicePreviewDialog preview(tmpl, desk.conn(), &window);
        preview.show();
        QTest::qWait(100);
        QVERIFY(preview.grab().save(shot_path(QStringLiteral("invoice_templates_%1_preview").arg(theme))));
        preview.close();

        // The JSON stops after the colon, so it can't be parsed.
        const qint64 broken_id = desk.add(QStringLiteral("Broken"), false, QStringLiteral("{\"primary_color\": "));
        InvoicePreviewDialog broken(*desk.stored(broken_id), desk.conn(), &window);
        broken.show();
        QTest::qWait(50);
        QVERIFY(broken.grab().save(shot_path(QStringLiteral("invoice_templates_%1_preview_error").arg(theme))));
        broken.close();
        window.unstack(desk.page.get());
        window.unstack(&desk.ribbon);
    }
};

QTEST_MAIN(InvoiceTemplatesScreenshots)
#include "test_invoice_templates_screenshots.moc"
