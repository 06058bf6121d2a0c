// The page preview as this build has it, without a web engine: the notice in the themed frame,
// and updates that change nothing whatever they are given.
#include "data/json_text.h"
#include "ui/page_design/body_styling/live_preview.h"
#include "ui/theme.h"

#include <QGroupBox>
#include <QLabel>
#include <QtTest>

class LivePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void without_a_web_engine_a_notice_takes_the_views_place()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        QVERIFY(!LivePreview::HAS_WEBENGINE);
        LivePreview preview;
        preview.show();
        auto* group = preview.findChild<QGroupBox*>();
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("\U0001F441 Live Preview (A4 Format)"));
        QVERIFY(group->styleSheet().contains(QStringLiteral("border:1px solid #E3EAF5")));
        QVERIFY(group->styleSheet().contains(QStringLiteral("background:#FFFFFF")));
        QVERIFY(group->styleSheet().contains(QStringLiteral("QGroupBox::title { color:#0B5ED7;")));
        QCOMPARE(preview.fallback->text(), QStringLiteral("Please install Qt WebEngine for live preview"));
        QCOMPARE(preview.fallback->alignment(), Qt::AlignCenter);
        QCOMPARE(preview.fallback->minimumHeight(), 300);
        QVERIFY(preview.fallback->isVisible());
        QCOMPARE(preview.fallback->styleSheet(),
                 QStringLiteral("color:#6B7C93; font-size:14px; background:#F4F8FF; border:1px dashed #E3EAF5;"
                                " border-radius:8px;"));
        QCOMPARE(preview.findChildren<QWidget*>().size(), 2);
    }

    void a_theme_switch_keeps_the_colours_it_was_built_with()
    {
        ThemeManager::set_theme(QStringLiteral("dark"));
        LivePreview preview;
        const QString built = preview.fallback->styleSheet();
        QVERIFY(built.contains(QStringLiteral("#94A3B8")));
        ThemeManager::set_theme(QStringLiteral("light"));
        QCOMPARE(preview.fallback->styleSheet(), built);
    }

    void updates_leave_the_notice_as_it_is()
    {
        LivePreview preview;
        preview.show();
        const QString notice = preview.fallback->text();
        preview.update_preview(QStringLiteral("<h1>Header</h1>"), QStringLiteral("<p>Footer</p>"),
                               json_loads(QStringLiteral("{\"name\": \"City Lab\"}")),
                               json_loads(QStringLiteral("{\"table\": {\"th_bg\": \"#000\"}}")));
        preview.update_preview({}, {}, Json::object());
        // Even a body that no page could be built from is no error here: nothing is built.
        preview.update_preview({}, {}, Json::array(), json_loads(QStringLiteral("{\"table\": 5}")));
        QCOMPARE(preview.fallback->text(), notice);
        QVERIFY(preview.fallback->isVisible());
        QCOMPARE(preview.findChildren<QWidget*>().size(), 2);
    }
};

QTEST_MAIN(LivePreviewTest)
#include "test_live_preview.moc"
