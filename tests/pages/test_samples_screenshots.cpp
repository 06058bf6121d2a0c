#include "sample_desk.h"
#include "support/shot_window.h"

#include "ui/styles.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QTextEdit>
#include <QVBoxLayout>

// Grabs the samples list and the sample form in both themes, for a person to look at.
class TestSamplesScreenshots : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_and_form_data() { add_theme_rows(); }

    void page_and_form()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        SampleDesk desk;
        Db& conn = desk.conn();
        const QList<QVariantList> samples = {
            {"SMP-1A2B3C4D", desk.center, "Kiran Das", "2026-03-04", "pending",
             "Fasting since 8 pm, patient on metformin"},
            {"SMP-77", QVariant(), "Walk-in Ravi", "2026-03-03", "processed", ""},
            {"LAB/2026/0042", desk.center, "Kiran Das", "2026-03-01", "completed", "Repeat"},
        };
        for (const QVariantList& row : samples) {
            conn.execute(
                QStringLiteral("INSERT INTO samples (sample_id, patient_id, center_id, collected_by, collection_date, "
                               "status, notes) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {row[0], desk.patient, row[1], row[2], row[3], row[4], row[5]});
        }
        conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (1, ?), (1, ?), (3, ?)"),
                     {desk.cbc, desk.lipid, desk.sugar});
        conn.commit();

        ShotWindow window;
        window.stack(&desk.ribbon);
        desk.page = std::make_unique<SamplesPage>(conn, nullptr, &desk_today);
        set_auth_manager(desk.page.get(), desk.user.auth());
        window.stack(desk.page.get(), 1);
        window.show();
        desk.page->on_page_shown(desk.ribbon.nav_bar.get());
        desk.settle();
        QVERIFY(QTest::qWaitFor([&] { return desk.page->table->rowCount() == 3; }, 5000));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("samples_%1_list").arg(theme)));

        desk.click_new();
        SampleFormWidget& form = desk.form();
        SampleDesk::pick(form.patient_combo, QStringLiteral("Asha"));
        desk.tick(desk.cbc);
        desk.tick(desk.sugar);
        QTest::keyClicks(form.notes_input, QStringLiteral("Fasting since 8 pm"));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("samples_%1_form").arg(theme)));
        window.unstack(&desk.ribbon);
        window.unstack(desk.page.get());
    }
};

QTEST_MAIN(TestSamplesScreenshots)
#include "test_samples_screenshots.moc"
