#include "pages/shortcuts/shortcut_cards.h"
#include "sidebar/sidebar_item.h"
#include "ui/icon_names.h"
#include "ui/icons.h"
#include "ui/ribbon/ribbon_tables.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Every icon the frame and the shortcuts page name is a file of the icon set, not a blank.
class TestFrameIcons : public QObject {
    Q_OBJECT

private slots:
    void every_named_icon_is_drawn_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names{"logout", "hamburger",    "chevron_right", "chevron_down", "arrow-left",
                          "search", "notification", "headset",       "users",        "chevron-down",
                          "bell",   "phone",        "settings"};
        for (const SidebarItem& item : SIDEBAR_NAV_ITEMS) names << item.entry.page_id;
        for (const auto& [tab, items] : TAB_NAV_ITEMS) {
            for (const NavItem& item : items) names << item.icon_name;
        }
        for (const ShortcutCard& card : SHORTCUTS) names << card.icon;
        names.removeDuplicates();
        for (const QString& name : names) QTest::newRow(qPrintable(name)) << name;
    }

    void every_named_icon_is_drawn()
    {
        QFETCH(QString, name);
        const QString file = QDir(icon_folder()).filePath(icon_file_name(name) + QStringLiteral(".svg"));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const QImage image = get_ribbon_icon(name, QStringLiteral("#123456"), 24).pixmap(24, 24).toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) drawn += image.pixelColor(x, y).alpha() > 128;
        }
        QVERIFY2(drawn > 10, qPrintable(name));
        QVERIFY(!get_icon(name, QStringLiteral("#123456")).isNull());
    }
};

QTEST_MAIN(TestFrameIcons)
#include "test_frame_icons.moc"
