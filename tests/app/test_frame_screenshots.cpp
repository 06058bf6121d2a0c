#include "pages/shortcuts/shortcuts_page.h"
#include "sidebar/modern_sidebar_tooltip.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "sidebar/sidebar_metrics.h"
#include "support/shot_window.h"
#include "support/signed_in_user.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QDir>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The frame as the main window lays it out: title bar over a row of sidebar and a column of
// ribbon over the page stack.
struct Frame {
    QWidget window{nullptr, Qt::FramelessWindowHint | Qt::Window};
    CustomTitleBar* title_bar;
    Sidebar* sidebar;
    RibbonToolbar* ribbon;
    QStackedWidget* pages;

    explicit Frame(AuthManager* auth)
    {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        title_bar = new CustomTitleBar(&window);
        column->addWidget(title_bar);
        auto* body = new QHBoxLayout;
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(0);
        sidebar = new Sidebar;
        body->addWidget(sidebar);
        auto* right = new QVBoxLayout;
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(0);
        ribbon = new RibbonToolbar;
        right->addWidget(ribbon);
        pages = new QStackedWidget;
        pages->addWidget(new QWidget);
        right->addWidget(pages, 1);
        body->addLayout(right, 1);
        column->addLayout(body, 1);

        ribbon->apply_permission_filter(auth);
        sidebar->apply_permission_filter(auth);
        sidebar->set_active("dashboard");
        ribbon->set_active("dashboard");
        ribbon->set_license_info(auth);
        ribbon->update_network_status(true);
        ribbon->nav_bar->add_action_button(new QPushButton(QStringLiteral("New")));
    }
};

}  // namespace

class TestFrameScreenshots : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void frame_in_both_forms_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QSize>("size");
        for (const char* theme : {"light", "dark"}) {
            for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
                QTest::addRow("%s %dx%d", theme, size.width(), size.height()) << QString::fromLatin1(theme) << size;
            }
        }
    }

    void frame_in_both_forms()
    {
        QFETCH(QString, theme);
        QFETCH(QSize, size);
        use_theme(theme);
        SignedInUser user;
        QVERIFY(user.sign_in("asha", "super_admin", "{}", "Asha Rao"));
        Frame frame(user.auth());
        frame.window.resize(size);
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        QCOMPARE(frame.window.size(), size);
        QCOMPARE(frame.sidebar->width(), COLLAPSED_WIDTH);
        QCOMPARE(frame.ribbon->height(), 54);
        QCOMPARE(frame.ribbon->width(), size.width() - COLLAPSED_WIDTH);
        const QString stem = QStringLiteral("frame_%1_%2x%3").arg(theme).arg(size.width()).arg(size.height());
        QVERIFY(frame.window.grab().save(shot_path(stem + QStringLiteral("_collapsed"))));
        SidebarButton* patients = frame.sidebar->button(QStringLiteral("patients"));
        QEnterEvent enter(QPointF(5, 5), patients->mapToGlobal(QPointF(5, 5)), patients->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(patients, &enter);
        QVERIFY(patients->_custom_tooltip);
        QVERIFY(patients->_custom_tooltip->grab().save(shot_path(stem + QStringLiteral("_bubble"))));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(patients, &leave);

        frame.sidebar->toggle_sidebar();
        frame.sidebar->anim->setCurrentTime(ANIMATION_DURATION);
        QCoreApplication::processEvents();
        QCOMPARE(frame.sidebar->width(), EXPANDED_WIDTH);
        QCOMPARE(frame.ribbon->width(), size.width() - EXPANDED_WIDTH);
        QVERIFY(frame.window.grab().save(shot_path(stem + QStringLiteral("_expanded"))));

        frame.pages->addWidget(new ShortcutsPage);
        frame.pages->setCurrentIndex(1);
        frame.ribbon->set_active("shortcuts");
        frame.sidebar->set_active("shortcuts");
        frame.title_bar->set_title("Shortcuts");
        // The main window's reset before a page without a hook.
        frame.ribbon->nav_bar->clear_action_buttons();
        frame.ribbon->nav_bar->set_search_visible(false);
        frame.ribbon->nav_bar->remove_search_filters();
        QCoreApplication::processEvents();
        QVERIFY(frame.window.grab().save(shot_path(stem + QStringLiteral("_shortcuts"))));
    }
};

QTEST_MAIN(TestFrameScreenshots)
#include "test_frame_screenshots.moc"
