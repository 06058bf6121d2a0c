#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/badges.h"
#include "unwired/ui/widgets/list_view_item.h"
#include "unwired/ui/widgets/metric_card.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace {

QColor shown_at(QWidget& widget, QPoint point)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) return {};
    return widget.grab().toImage().pixelColor(point);
}

// The cards and list rows take their looks from the application sheet: it is set while one lives.
class AppSheet {
public:
    AppSheet() { qApp->setStyleSheet(build_global_style_sheet(current_theme)); }
    ~AppSheet() { qApp->setStyleSheet(QString()); }
    AppSheet(const AppSheet&) = delete;
    AppSheet& operator=(const AppSheet&) = delete;
};

}  // namespace

class BadgesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void status_badge_colours_per_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("text");
        QTest::newRow("light success") << "light"
                                       << "success"
                                       << "#D1FADF"
                                       << "#067647";
        QTest::newRow("dark success") << "dark"
                                      << "success"
                                      << "#064E3B"
                                      << "#34D399";
        QTest::newRow("light pending as warning") << "light"
                                                  << "pending"
                                                  << "#FEF0C7"
                                                  << "#B54708";
        QTest::newRow("dark pending as warning") << "dark"
                                                 << "pending"
                                                 << "#78350F"
                                                 << "#FBBF24";
        QTest::newRow("light error") << "light"
                                     << "error"
                                     << "#FEE2E2"
                                     << "#B42318";
        QTest::newRow("dark info") << "dark"
                                   << "info"
                                   << "#0C4A6E"
                                   << "#38BDF8";
        QTest::newRow("light unknown is neutral") << "light"
                                                  << ""
                                                  << "#F8FBFF"
                                                  << "#6B7C93";
        QTest::newRow("dark unknown is neutral") << "dark"
                                                 << "archived"
                                                 << "#2C3A4F"
                                                 << "#94A3B8";
    }

    void status_badge_colours_per_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, type);
        QFETCH(QString, background);
        QFETCH(QString, text);
        ThemeManager::set_theme(theme);
        StatusBadge badge(QStringLiteral("Default"), type);
        QCOMPARE(badge.height(), 24);
        QCOMPARE(badge.alignment(), Qt::AlignCenter);
        QCOMPARE(shown_at(badge, QPoint(6, 12)), QColor::fromString(background));
        QCOMPARE(badge.palette().color(QPalette::WindowText), QColor::fromString(text));
    }

    void status_badge_corners_are_round_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("text");
        QTest::newRow("light") << "light"
                               << "Default";
        QTest::newRow("dark") << "dark"
                              << "Default";
        QTest::newRow("one letter") << "light"
                                    << "A";
    }

    void status_badge_corners_are_round()
    {
        QFETCH(QString, theme);
        QFETCH(QString, text);
        ThemeManager::set_theme(theme);
        QWidget page;
        page.setStyleSheet(QStringLiteral("background: #FF00FF;"));
        auto* badge = new StatusBadge(text, QStringLiteral("success"), &page);
        page.resize(120, 40);
        badge->move(10, 8);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage image = page.grab().toImage();
        const QColor page_colour(QStringLiteral("#FF00FF"));
        const QColor fill = image.pixelColor(badge->x() + 3, badge->geometry().center().y());
        QCOMPARE(fill, QColor::fromString(
                           StatusBadge::badge_colors(ThemeManager::get_theme(theme))[QStringLiteral("success")].first));
        const QRect r = badge->geometry();
        for (const QPoint corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            QCOMPARE(image.pixelColor(corner), page_colour);
        }
        // Round, not cut: the middle of each side is the badge's.
        QCOMPARE(image.pixelColor(r.center().x(), r.top()), fill);
        QCOMPARE(image.pixelColor(r.left() + 1, r.center().y()), fill);
    }

    void badge_table_gives_pending_the_warning_pair()
    {
        for (const QString& mode : QStringList{QStringLiteral("light"), QStringLiteral("dark")}) {
            const auto pairs = StatusBadge::badge_colors(ThemeManager::get_theme(mode));
            QCOMPARE(pairs[QStringLiteral("pending")], pairs[QStringLiteral("warning")]);
        }
    }

    void pill_badge_takes_any_background_and_its_natural_size()
    {
        PillBadge pill(QStringLiteral("Administrator"), QStringLiteral("#0B5ED7"), QStringLiteral("#FFFFFF"));
        QCOMPARE(pill.minimumHeight(), 0);
        QCOMPARE(pill.maximumHeight(), QWIDGETSIZE_MAX);
        pill.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pill));
        const QImage image = pill.grab().toImage();
        bool painted = false;
        for (int x = 0; x < image.width() && !painted; ++x) {
            painted = image.pixelColor(x, image.height() / 2) == QColor::fromString(QStringLiteral("#0B5ED7"));
        }
        QVERIFY(painted);
        QCOMPARE(pill.palette().color(QPalette::WindowText), QColor(Qt::white));
    }

    void metric_card_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("indicator_color");
        QTest::newRow("zero") << QVariant(0) << ""
                              << "success"
                              << "0"
                              << "";
        QTest::newRow("info indicator") << QVariant(12) << "+4 today"
                                        << "info"
                                        << "12" << LIGHT_THEME.primary;
        QTest::newRow("unknown type") << QVariant(QStringLiteral("7.5")) << "flat"
                                      << "odd"
                                      << "7.5" << LIGHT_THEME.text_secondary;
        QTest::newRow("warning") << QVariant(3) << "low"
                                 << "warning"
                                 << "3" << LIGHT_THEME.warning;
    }

    void metric_card()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, indicator);
        QFETCH(QString, type);
        QFETCH(QString, shown);
        QFETCH(QString, indicator_color);
        const AppSheet sheet;
        MetricCard card(QStringLiteral("Reports"), value, indicator, type);
        QCOMPARE(card.size(), QSize(240, 140));
        QCOMPARE(card.value_lbl->text(), shown);
        QCOMPARE(card.indicator_lbl != nullptr, !indicator.isEmpty());
        card.ensurePolished();
        if (card.indicator_lbl) {
            QCOMPARE(card.indicator_lbl->text(), indicator);
            QCOMPARE(card.indicator_lbl->palette().color(QPalette::WindowText), QColor::fromString(indicator_color));
        }
        QCOMPARE(shown_at(card, QPoint(120, 135)), QColor::fromString(LIGHT_THEME.bg_surface));
    }

    void metric_card_own_background()
    {
        const AppSheet sheet;
        MetricCard card(QStringLiteral("Revenue"), 5, {}, QStringLiteral("success"), QStringLiteral("$"),
                        QStringLiteral("#123456"));
        QCOMPARE(shown_at(card, QPoint(120, 135)), QColor::fromString(QStringLiteral("#123456")));
        QVERIFY(card.findChildren<QLabel*>().size() == 3);
    }

    void list_item_highlights_under_the_mouse_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("hover");
        QTest::newRow("light") << "light" << LIGHT_THEME.hover_light_blue;
        QTest::newRow("dark") << "dark"
                              << "#2C3A4F";
    }

    void list_item_highlights_under_the_mouse()
    {
        QFETCH(QString, theme);
        QFETCH(QString, hover);
        ThemeManager::set_theme(theme);
        const AppSheet sheet;
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* item = new ListViewItem(QStringLiteral("Dr. Khan"), QStringLiteral("Cardiology"));
        auto* other = new QLabel(QStringLiteral("elsewhere"));
        layout->addWidget(item);
        layout->addWidget(other);
        page.resize(400, 140);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QPoint blank(item->width() - 10, item->height() / 2);
        QTest::mouseMove(item, blank);
        QTRY_COMPARE(item->grab().toImage().pixelColor(blank), QColor::fromString(hover));
        QTest::mouseMove(other, other->rect().center());
        QTRY_VERIFY(item->grab().toImage().pixelColor(blank) != QColor::fromString(hover));
    }

    void list_item_layout_data()
    {
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("icon_text");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<int>("labels");
        QTest::newRow("title alone") << ""
                                     << "" << false << 1;
        QTest::newRow("avatar and subtitle") << "Cardiology"
                                             << "AK" << false << 3;
        QTest::newRow("with badge") << ""
                                    << "" << true << 2;
    }

    void list_item_layout()
    {
        QFETCH(QString, subtitle);
        QFETCH(QString, icon_text);
        QFETCH(bool, badge);
        QFETCH(int, labels);
        QWidget* status = badge ? new StatusBadge(QStringLiteral("Default"), QStringLiteral("success")) : nullptr;
        ListViewItem item(QStringLiteral("Dr. Khan"), subtitle, icon_text, status);
        item.resize(400, 56);
        item.show();
        QVERIFY(QTest::qWaitForWindowExposed(&item));
        QCOMPARE(item.height(), 56);
        QCOMPARE(item.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(item.findChildren<QLabel*>().size(), labels);
        QLabel* first = item.findChildren<QLabel*>().first();
        if (icon_text.isEmpty()) {
            QCOMPARE(first->text(), QStringLiteral("Dr. Khan"));
            // No room is kept for an avatar: the title opens the row, 4 px into its contents.
            QCOMPARE(first->x(), item.contentsRect().left() + 4);
        } else {
            QCOMPARE(first->text(), icon_text);
            QCOMPARE(first->size(), QSize(36, 36));
        }
        if (status) QCOMPARE(status->geometry().right(), item.contentsRect().right() - 4);
        // The row's padding is its own: every label keeps the room its text needs.
        for (const QLabel* label : item.findChildren<QLabel*>()) {
            QVERIFY2(label->contentsRect().height() >= label->fontMetrics().height(), qPrintable(label->text()));
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
        }
    }
};

QTEST_MAIN(BadgesTest)
#include "test_badges.moc"
