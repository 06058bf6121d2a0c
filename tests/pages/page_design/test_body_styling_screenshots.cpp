// Pictures of the three body styling panels and the page preview in both themes, for review:
// written into the build folder's screenshots/, never compared.
#include "support/preview_load.h"
#include "support/shot_window.h"
#include "unwired/pages/page_design/body_styling/live_preview.h"
#include "unwired/pages/page_design/body_styling/pathologist_controls.h"
#include "unwired/pages/page_design/body_styling/patient_details_controls.h"
#include "unwired/pages/page_design/body_styling/report_table_controls.h"

#include <QtTest>

class BodyStylingScreenshotsTest : public QObject {
    Q_OBJECT

private:
    // `widget` alone at its own size hint (at least `width` wide) on the theme's background,
    // once `ready`, when given, holds for the shown window.
    static void shoot(QWidget* widget, const QString& name, int width, const std::function<bool()>& ready = {})
    {
        ShotWindow window;
        window.stack(widget);
        window.layout()->setContentsMargins(16, 16, 16, 16);
        window.resize(std::max(width, window.sizeHint().width()), window.sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (ready) QVERIFY(ready());
        QVERIFY(window.save(name));
    }

private slots:
    void panels_and_preview_data() { add_theme_rows(); }

    void panels_and_preview()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        shoot(new ReportTableControls, QStringLiteral("body_styling_table_") + theme, 420);
        shoot(new PatientDetailsControls, QStringLiteral("body_styling_patient_") + theme, 760);
        shoot(new PathologistControls, QStringLiteral("body_styling_pathologist_") + theme, 520);
        auto* preview = new LivePreview;
        shoot(preview, QStringLiteral("body_styling_live_preview_") + theme, 760, [preview] {
            return load_preview_page(*preview, [preview] {
                preview->update_preview(QStringLiteral("<div>City Lab</div>"), QStringLiteral("<div>Page 1</div>"),
                                        {{"name", "City Lab"}});
            });
        });
    }
};

QTEST_MAIN(BodyStylingScreenshotsTest)
#include "test_body_styling_screenshots.moc"
