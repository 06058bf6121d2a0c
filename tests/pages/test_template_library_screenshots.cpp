#include "operations/report_templates/template_design.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "pages/template_library/image_settings_dialog.h"
#include "support/lab_reports.h"
#include "support/shot_window.h"
#include "template_library_desk.h"

#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

QString write_picture(const QTemporaryDir& dir, const QString& name, QSize size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, size.height() / 2, Qt::white);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// The cards a library's grid shot shows: each name with its styling and the columns set on
// its row; the third is the default.
struct ShotCards {
    QStringList names;
    std::function<QString(int)> styling;
    std::function<QVariantMap(int)> columns = [](int) { return QVariantMap(); };
};

bool save_dialog(QDialog& dialog, const QString& name)
{
    dialog.show();
    QTest::qWait(100);
    const bool saved = dialog.grab().save(shot_path(name));
    dialog.close();
    return saved;
}

// Shoots the empty library, the grid of `cards` and the first card's designer under the
// ribbon, named `<prefix>_<theme>_…`; leaves the desk's page on its grid.
template <class Library>
void shoot_grid_and_designer(TemplateLibraryDesk<Library>& desk, const QString& prefix, const QString& theme,
                             const ShotCards& cards)
{
    {
        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.open();
        window.stack(desk.page.get(), 1);
        window.show();
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("%1_%2_empty").arg(prefix, theme)));
        window.unstack(desk.page.get());
        window.unstack(&desk.ribbon);
    }
    for (int i = 0; i < cards.names.size(); ++i)
        desk.add(cards.names.at(i), i == 2, cards.styling(i), QStringLiteral("2026-03-0%1 10:00:00").arg(i + 1),
                 cards.columns(i));
    ShotWindow window;
    window.stack(&desk.ribbon);
    desk.page->on_page_shown(*desk.ribbon.nav_bar);
    window.stack(desk.page.get(), 1);
    window.show();
    QTest::qWait(50);
    QVERIFY(window.save(QStringLiteral("%1_%2_grid").arg(prefix, theme)));

    desk.press(desk.card_named(cards.names.at(0)), QStringLiteral("Edit"));
    QCOMPARE(desk.page->_stack->currentIndex(), 1);
    QTest::qWait(50);
    QVERIFY(window.save(QStringLiteral("%1_%2_designer").arg(prefix, theme)));
    desk.page->_back_to_grid();
    window.unstack(desk.page.get());
    window.unstack(&desk.ribbon);
}

}  // namespace

class TemplateLibraryScreenshots : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void report_library_data() { add_theme_rows(); }

    void report_library()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        QTemporaryDir pictures;
        const QString banner = write_picture(pictures, QStringLiteral("banner.png"), {794, 100}, Qt::darkBlue);
        const QString logo = write_picture(pictures, QStringLiteral("logo.png"), {120, 120}, Qt::darkCyan);

        ReportTemplatesDesk desk;
        const ShotCards cards{
            .names = {QStringLiteral("Clinic Blue Header"), QStringLiteral("x'); DROP TABLE report_templates; --"),
                      QStringLiteral("ಚಿತ್ರಾ ಲ್ಯಾಬ್ Ünïcode 🧪"),
                      QString(500, QLatin1Char('W')),
                      QStringLiteral("A long template name that wraps onto a second line of the card"),
                      QStringLiteral("<b>Markup</b> stays text"), QStringLiteral("Pre-printed letterhead")},
            .styling =
                [&](int i) {
                    return i == 0   ? QStringLiteral(R"({"images": {"header": {"path": "%1"}}})").arg(banner)
                           : i == 3 ? QStringLiteral(R"({"images": {"card_logo": {"path": "%1"}}})").arg(logo)
                                    : QStringLiteral("{}");
                },
        };
        shoot_grid_and_designer(desk, QStringLiteral("report_templates"), theme, cards);
        if (QTest::currentTestFailed()) return;

        const TemplateDesign tmpl =
            template_design_from_record(*desk.stored(desk.card_named(cards.names.at(0))->template_id()));
        ImageSettingsDialog settings(TemplateKind::report, tmpl);
        QVERIFY(save_dialog(settings, QStringLiteral("report_templates_%1_image_settings").arg(theme)));

        LabReports lab;
        const qint64 report = lab.referred_report();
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
        Services lab_services(lab.db.conn());
        TemplatePreviewDialog preview(tmpl, lab_services);
        QVERIFY(save_dialog(preview, QStringLiteral("report_templates_%1_preview").arg(theme)));
    }

    void invoice_library_data() { add_theme_rows(); }

    void invoice_library()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        QTemporaryDir pictures;
        const QString banner = write_picture(pictures, QStringLiteral("banner.png"), {794, 100}, Qt::darkBlue);
        const QString card = write_picture(pictures, QStringLiteral("card.png"), {120, 120}, Qt::darkCyan);

        InvoiceTemplatesDesk desk;
        const ShotCards cards{
            .names = {QStringLiteral("Clinic Invoice Purple"), QStringLiteral("x'); DROP TABLE invoice_templates; --"),
                      QStringLiteral("ಚಿತ್ರಾ ಲ್ಯಾಬ್ Ünïcode 🧪"),
                      QString(300, QLatin1Char('W')), QStringLiteral("Thermal receipt")},
            .styling =
                [&](int i) {
                    return i == 0
                               ? QStringLiteral(
                                     R"({"primary_color": "#7C3AED", "header_img_path": "%1", "header_img_height": 0})")
                                     .arg(banner)
                               : QStringLiteral("{}");
                },
            .columns =
                [&](int i) {
                    return i == 3 ? QVariantMap{{QStringLiteral("feature_img_path"), card}} : QVariantMap();
                },
        };
        shoot_grid_and_designer(desk, QStringLiteral("invoice_templates"), theme, cards);
        if (QTest::currentTestFailed()) return;

        const TemplateDesign tmpl =
            template_design_from_record(*desk.stored(desk.card_named(cards.names.at(0))->template_id()));
        ImageSettingsDialog settings(TemplateKind::invoice, tmpl);
        QVERIFY(save_dialog(settings, QStringLiteral("invoice_templates_%1_image_settings").arg(theme)));
        InvoicePreviewDialog preview(tmpl, desk.services);
        QVERIFY(save_dialog(preview, QStringLiteral("invoice_templates_%1_preview").arg(theme)));

        const qint64 broken_id = desk.add(QStringLiteral("Broken"), false, QStringLiteral("{\"primary_color\": "));
        InvoicePreviewDialog broken(template_design_from_record(*desk.stored(broken_id)), desk.services);
        QVERIFY(save_dialog(broken, QStringLiteral("invoice_templates_%1_preview_error").arg(theme)));
    }
};

QTEST_MAIN(TemplateLibraryScreenshots)
#include "test_template_library_screenshots.moc"
