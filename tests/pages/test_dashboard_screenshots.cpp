/*
 * Builds the dashboard with seeded figures in a tall window, saves pictures of it, and measures on
 * the drawn result what a picture alone would not fail on: cut axis labels, cut or overlapping
 * legend names, and text too close in colour to its tile. Each page test sets its size after
 * open(), lets settle() bring the figures in, waits where drawing takes time, and then looks at
 * chart scenes, legend boxes or pixels. The theme is shared by the whole process, so it is set
 * before the desk is made and put back to light after each run.
 */
#include "dashboard_desk.h"
#include "pages/dashboard/chart_legend.h"
#include "support/shot_window.h"
#include "ui/readable_colours.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QScrollArea>
#include <QToolTip>
#include <QtTest>

namespace {

// Five tests in two categories, five patients, a doctor and their reports.
void add_figures(RepoDatabase& db)
{
    const qint64 blood = db.add_category(QStringLiteral("Haematology"));
    const qint64 chemistry = db.add_category(QStringLiteral("Biochemistry — ಜೈವಿಕ"));
    // Urine Routine is the one test without a category, so the figures also hold a test outside
    // the two named ones.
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
        // The division drops the remainder, so the gaps grow with i: reports 0 to 3 fall on day 0,
        // report 12 is 12 days back and report 59 is 290 days back (3481 / 12). The extra i hours
        // keep reports of the same day apart in time.
        const QDateTime stamp = dashboard_now().addDays(-(i * i) / 12).addSecs(-i * 3600);
        // With five tests, i * 7 steps through the indices 0, 2, 4, 1, 3 and then repeats, so
        // neighbouring reports are for different tests and all five get the same number of
        // reports.
        const qint64 report = db.add_report(patients.at(i % patients.size()), tests.at((i * 7) % tests.size()),
                                            stamp.toString(QStringLiteral("yyyy-MM-dd")),
                                            stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (i % 4 == 0) db.link_report_test(report, tests.at(i % tests.size()));
    }
}

// Six tests under the names a laboratory gives them, each with reports over the last months.
void add_named_tests(RepoDatabase& db)
{
    const qint64 patient = db.add_patient(QStringLiteral("Asha"));
    const QStringList names{QStringLiteral("Complete Blood Count"),           QStringLiteral("Widal Test (Typhoid)"),
                            QStringLiteral("Thyroid Profile (T3, T4, TSH)"),  QStringLiteral("Liver Function Test"),
                            QStringLiteral("Erythrocyte Sedimentation Rate"), QStringLiteral("Lipid Profile")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const qint64 test = db.add_test(names.at(i), 300.0);
        for (int month = 0; month < 3; ++month) {
            const QDateTime stamp = dashboard_now().addMonths(-month).addDays(-static_cast<int>(i));
            // Test i gets i + 1 reports in each of three months, so the totals differ: 3 for
            // Complete Blood Count, 6 for the next, up to 18 for Lipid Profile. Equal totals would
            // leave the tests without a clear ranking.
            for (qsizetype n = 0; n <= i; ++n)
                db.add_report(patient, test, stamp.toString(QStringLiteral("yyyy-MM-dd")),
                              stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        }
    }
}

// The texts the charts of the page draw, and the day and month labels their category axes hold.
struct ChartTexts {
    QStringList drawn;
    QStringList categories;
};

// The axis keeps its labels whole even where the chart draws them shortened, so comparing the two
// lists shows what was cut. Graphics items are not QObjects as such, which is why the first search
// needs dynamic_cast while the axes can use qobject_cast.
ChartTexts chart_texts(QWidget* page)
{
    ChartTexts texts;
    for (QChartView* view : page->findChildren<QChartView*>()) {
        for (QGraphicsItem* item : view->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) texts.drawn << text->toPlainText();
        }
        for (QAbstractAxis* axis : view->chart()->axes(Qt::Horizontal)) {
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) texts.categories << categories->categories();
        }
    }
    return texts;
}

}  // namespace

class DashboardScreenshots : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, also after a failed one, so
    // no theme leaks into the next run.
    void cleanup() { use_theme(QStringLiteral("light")); }

    void with_figures_data() { add_theme_rows(); }

    void with_figures()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        DashboardDesk desk;
        add_figures(desk.db);
        desk.open([](QWidget*) {});
        desk.host.resize(1366, 2000);
        desk.settle();
        QTest::qWait(1500);  // the series animations
        auto* scroll = desk.page->findChild<QScrollArea*>();
        // Grabs the widget inside the scroll area and not the area itself, so the picture also
        // holds what lies outside the visible part.
        QVERIFY(scroll->widget()->grab().save(shot_path(QStringLiteral("dashboard_%1").arg(theme))));
    }

    // Beside the open sidebar of a 1366 x 768 window the charts' day and month labels read
    // whole, none cut to an ellipsis.
    void axis_labels_read_whole()
    {
        DashboardDesk desk;
        add_figures(desk.db);
        desk.open([](QWidget*) {});
        desk.host.resize(1126, 2000);
        desk.settle();
        QTest::qWait(1500);
        const ChartTexts texts = chart_texts(desk.page);
        // Guards the loop below, which would pass without checking anything if the axes had no
        // labels.
        QVERIFY(texts.categories.size() > 20);
        for (const QString& label : texts.categories) QVERIFY2(texts.drawn.contains(label), qPrintable(label));
        auto* scroll = desk.page->findChild<QScrollArea*>();
        QVERIFY(scroll->widget()->grab().save(shot_path(QStringLiteral("dashboard_light_1366"))));
    }

    // Beside the open sidebar of a 1920, 1366 and 1024 px window, the "Reports by Test" legend
    // shows every test's whole name, its entries inside the legend and clear of each other.
    void legend_names_read_whole_data()
    {
        QTest::addColumn<int>("page_width");
        QTest::addColumn<QString>("theme");
        // The widths are those of the window less 240 px for the sidebar: 1920 gives 1680, 1366
        // gives 1126 and 1024 gives 784.
        QTest::newRow("1920") << 1680 << "light";
        QTest::newRow("1366") << 1126 << "light";
        QTest::newRow("1024") << 784 << "light";
        QTest::newRow("1024 dark") << 784 << "dark";
    }

    void legend_names_read_whole()
    {
        QFETCH(int, page_width);
        QFETCH(QString, theme);
        use_theme(theme);
        DashboardDesk desk;
        add_named_tests(desk.db);
        desk.open([](QWidget*) {});
        desk.host.resize(page_width, 2000);
        desk.settle();
        QTest::qWait(200);
        auto* legend = desk.page->findChild<ChartLegend*>();
        QVERIFY(legend);
        QCOMPARE(legend->entries().size(), 6);
        const QList<ChartLegend::Placed> placed = legend->placed(legend->width());
        for (qsizetype i = 0; i < placed.size(); ++i) {
            QCOMPARE(placed.at(i).shown, legend->entries().at(i).name);
            QVERIFY(legend->rect().contains(placed.at(i).box));
            // Comparing with the earlier entries is enough to cover each pair once: 15 pairs for
            // six names.
            for (qsizetype j = 0; j < i; ++j) QVERIFY(!placed.at(i).box.intersects(placed.at(j).box));
        }
        // The layout has to give the legend the height its rows need at this width; with less, the
        // lower rows would be cut off although the boxes themselves are placed correctly.
        QVERIFY(legend->height() >= legend->heightForWidth(legend->width()));
        QWidget* card = legend->parentWidget();
        // The data tag becomes part of the file name, with spaces replaced: "1024 dark" is saved
        // as dashboard_legend_1024_dark.
        QVERIFY(card->grab().save(shot_path(QStringLiteral("dashboard_legend_%1")
                                                .arg(QTest::currentDataTag())
                                                .replace(QLatin1Char(' '), QLatin1Char('_')))));
    }

    // A name wider than a whole row is cut with "…" and shows whole in its tooltip.
    void a_name_wider_than_the_legend_is_cut_with_a_tooltip()
    {
        // The bar sets are declared before the legend, which is given pointers to them, so they
        // are destroyed after it.
        QBarSet long_set(QStringLiteral("Serum Electrolytes, Renal Function and Liver Function Combined Panel"));
        QBarSet short_set(QStringLiteral("CBC"));
        ChartLegend cut({&long_set, &short_set});
        cut.resize(180, cut.heightForWidth(180));
        cut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cut));
        const QList<ChartLegend::Placed> placed = cut.placed(cut.width());
        QVERIFY(placed.at(0).shown.endsWith(QStringLiteral("…")));
        QVERIFY(placed.at(0).box.width() <= cut.width());
        QCOMPARE(placed.at(1).shown, QStringLiteral("CBC"));
        // Sent by hand instead of hovering with the mouse. The event needs the same point twice,
        // in the legend's coordinates to find the entry and in screen coordinates to place the
        // tooltip.
        QHelpEvent help(QEvent::ToolTip, placed.at(0).box.center(), cut.mapToGlobal(placed.at(0).box.center()));
        QApplication::sendEvent(&cut, &help);
        QTRY_COMPARE(QToolTip::text(), long_set.label());
    }

    // Measured on the drawn tiles: the text's own pixels against the background beside it.
    void tile_text_reads_on_every_tile_data() { add_theme_rows(); }

    // Compares one text colour per tile with five background samples and asks for a contrast of at
    // least 4.5 against each. A gradient can be readable at one end and not at the other, so a
    // single sample would not do.
    void tile_text_reads_on_every_tile()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        DashboardDesk desk;
        desk.db.add_patient();
        desk.open([](QWidget*) {});
        desk.settle();
        for (auto it = desk.page->cards.cbegin(); it != desk.page->cards.cend(); ++it) {
            StatCard* card = it.value();
            const QImage shot = card->grab().toImage();
            const QRect text = card->title_lbl->geometry();
            // The background at both ends of the gradient and beside the title.
            const QList<QColor> background{
                shot.pixelColor(card->width() / 2, 2), shot.pixelColor(card->width() / 2, card->height() - 3),
                shot.pixelColor(text.right() + 4, text.center().y()), shot.pixelColor(6, card->height() / 2),
                shot.pixelColor(card->width() - 6, card->height() / 2)};
            // The glyph pixel farthest from the background beside it is the text's own colour.
            QColor glyph = background.at(2);
            // Edge pixels of the letters are blends of text and background, so their contrast is
            // lower; the highest contrast in the title's rectangle belongs to the full text
            // colour. The search starts from the background itself, so a title that drew nothing
            // would end with a ratio near 1 and fail.
            for (int y = text.top(); y <= text.bottom(); ++y) {
                for (int x = text.left(); x <= text.right(); ++x) {
                    const QColor pixel = shot.pixelColor(x, y);
                    if (contrast_ratio(pixel, background.at(2)) > contrast_ratio(glyph, background.at(2)))
                        glyph = pixel;
                }
            }
            for (const QColor& behind : background) {
                const double ratio = contrast_ratio(glyph, behind);
                QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4 : 1")
                                                      .arg(it.key(), glyph.name(), behind.name())
                                                      .arg(ratio, 0, 'f', 2)));
            }
        }
        QVERIFY(desk.page->stats_container->grab().save(shot_path(QStringLiteral("dashboard_tiles_%1").arg(theme))));
    }
};

QTEST_MAIN(DashboardScreenshots)
#include "test_dashboard_screenshots.moc"
