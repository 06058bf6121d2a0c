#include "ui/template_components/template_library_card.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace template_components;

namespace {

struct Calls {
    QStringList seen;
    TemplateIdAction record(const QString& what)
    {
        return [this, what](qint64 id) { seen << QStringLiteral("%1 %2").arg(what).arg(id); };
    }
    TemplateLibraryActions all(bool with_settings = true)
    {
        return {record("preview"), record("edit"), record("delete"), record("default"),
                with_settings ? record("settings") : TemplateIdAction()};
    }
};

// The buttons left to right: text when they have one, else the tooltip.
QStringList buttons_of(const TemplateLibraryCard& card)
{
    QList<QPushButton*> buttons = card.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList names;
    for (QPushButton* button : buttons) names << (button->text().isEmpty() ? button->toolTip() : button->text());
    return names;
}

}  // namespace

class TemplateLibraryCardTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void buttons_follow_the_default_mark_and_the_settings_action_data()
    {
        QTest::addColumn<QVariant>("is_default");
        QTest::addColumn<bool>("with_settings");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("badge");
        QTest::newRow("default") << QVariant(1) << true << QStringList{"Preview", "Edit", "Settings", "Delete"} << true;
        QTest::newRow("other") << QVariant(0) << true
                               << QStringList{"Set Default", "Preview", "Edit", "Settings", "Delete"} << false;
        QTest::newRow("no settings action")
            << QVariant() << false << QStringList{"Set Default", "Preview", "Edit", "Delete"} << false;
    }

    void buttons_follow_the_default_mark_and_the_settings_action()
    {
        QFETCH(QVariant, is_default);
        QFETCH(bool, with_settings);
        QFETCH(QStringList, buttons);
        QFETCH(bool, badge);
        Calls calls;
        TemplateLibraryCard card({{"id", 12}, {"name", "Blue"}, {"is_default", is_default}}, {},
                                 calls.all(with_settings));
        card.show();
        QCOMPARE(card.size(), QSize(270, 215));
        QCOMPARE(buttons_of(card), buttons);
        bool has_badge = false;
        for (QLabel* label : card.findChildren<QLabel*>()) has_badge = has_badge || label->text() == "Default";
        QCOMPARE(has_badge, badge);
        QVERIFY(card.styleSheet().contains(
            QStringLiteral("border: 2px solid %1")
                .arg(is_default.toInt() == 1 ? current_theme.primary : current_theme.border)));
        QVERIFY(card.styleSheet().contains(QStringLiteral(":hover { border-color: %1; }").arg(current_theme.primary)));

        for (QPushButton* button : card.findChildren<QPushButton*>()) QTest::mouseClick(button, Qt::LeftButton);
        QStringList expected;
        for (const QString& name : buttons) {
            const QString what = name == "Set Default" ? QStringLiteral("default") : name.toLower();
            expected << what + QStringLiteral(" 12");
        }
        std::sort(expected.begin(), expected.end());
        calls.seen.sort();
        QCOMPARE(calls.seen, expected);
    }

    void the_thumbnail_shows_a_picture_that_is_there()
    {
        QTemporaryDir dir;
        const QString wide = dir.filePath(QStringLiteral("wide.png"));
        QImage image(468, 68, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(wide));
        Calls calls;
        TemplateLibraryCard shown({{"id", 1}, {"name", "A"}}, wide, calls.all());
        QVERIFY(shown.shows_picture());
        QCOMPARE(shown.thumbnail()->pixmap().size(), QSize(234, 34));
        QCOMPARE(shown.thumbnail()->text(), QString());

        TemplateLibraryCard missing({{"id", 2}, {"name", "B"}}, dir.filePath(QStringLiteral("gone.png")), calls.all());
        QVERIFY(!missing.shows_picture());
        QCOMPARE(missing.thumbnail()->text(), QStringLiteral("No thumbnail"));
        QCOMPARE(missing.thumbnail()->height(), 72);

        show_library_thumbnail(*missing.thumbnail(), wide);
        QVERIFY(!missing.thumbnail()->pixmap().isNull());
        show_library_thumbnail(*missing.thumbnail(), QString());
        QCOMPARE(missing.thumbnail()->text(), QStringLiteral("No thumbnail"));
    }

    void a_long_name_wraps_inside_the_card()
    {
        Calls calls;
        const QString name = QString(120, QLatin1Char('m'));
        TemplateLibraryCard card({{"id", 3}, {"name", name}}, {}, calls.all());
        card.show();
        QLabel* title = nullptr;
        for (QLabel* label : card.findChildren<QLabel*>()) {
            if (label->text() == name) title = label;
        }
        QVERIFY(title);
        QVERIFY(title->wordWrap());
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(card.size(), QSize(270, 215));
    }
};

QTEST_MAIN(TemplateLibraryCardTest)
#include "test_template_library_card.moc"
