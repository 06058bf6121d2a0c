#include "dashboard_desk.h"
#include "support/shot_window.h"

#include <QScrollArea>
#include <QtTest>

class DashboardScreenshots : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_theme(QStringLiteral("light")); }

    void with_figures_data() { add_theme_rows(); }

    void with_figures()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        DashboardDesk desk;
        RepoDatabase& db = desk.db;
        const qint64 blood = db.add_category(QStringLiteral("Haematology"));
        const qint64 chemistry = db.add_category(QStringLiteral("Biochemistry — ಜೈವಿಕ"));
        const QList<qint64> tests{
            db.add_test(QStringLiteral("CBC"), 350.0, blood),
            db.add_test(QStringLiteral("Lipid Profile Extended"), 900.0, chemistry),
            db.add_test(QStringLiteral("HbA1c"), 550.0, chemistry),
            db.add_test(QStringLiteral("Urine Routine"), 150.0),
            db.add_test(QStringLiteral("ESR"), 120.0, blood),
        };
        QList<qint64> patients;
        for (const char* name : {"Asha", "Meera", "Ravi", "Imran", "Lakshmi"}) patients << db.add_patient(name);
        db.add_doctor(QStringLiteral("Dr. Mehta"));
        // Reports over the last months and days, more of them lately.
        for (int i = 0; i < 60; ++i) {
            const QDateTime stamp = dashboard_now().addDays(-(i * i) / 12).addSecs(-i * 3600);
            const qint64 report = db.add_report(patients.at(i % patients.size()), tests.at((i * 7) % tests.size()),
                                                stamp.toString(QStringLiteral("yyyy-MM-dd")),
                                                stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            if (i % 4 == 0) db.link_report_test(report, tests.at(i % tests.size()));
        }
        desk.open([](Db&, QWidget*) {});
        desk.host.resize(1366, 2000);
        desk.settle();
        QTest::qWait(1500);  // the series animations
        auto* scroll = desk.page->findChild<QScrollArea*>();
        QVERIFY(scroll->widget()->grab().save(shot_path(QStringLiteral("dashboard_%1").arg(theme))));
    }
};

QTEST_MAIN(DashboardScreenshots)
#include "test_dashboard_screenshots.moc"
