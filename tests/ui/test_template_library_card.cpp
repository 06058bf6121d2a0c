/*
 * Checks the library card's buttons, outline, thumbnail and title. listed() makes the entry and
 * Calls::all() the set of actions, each writing "what id" into one list that is compared after
 * clicking. The outline is read from pixels and needs the application sheet, which that test sets
 * and clears itself; the others work with the light theme from init(). Button positions mean
 * something once the card has been shown and laid out.
 */
#include "ui/template_components/template_library_card.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace template_components;

namespace {

// The actions keep a pointer to this object, so it has to outlive the card it is handed to.
struct Calls {
    QStringList seen;
    TemplateIdAction record(const QString& what)
    {
        return [this, what](qint64 id) { seen << QStringLiteral("%1 %2").arg(what).arg(id); };
    }
    TemplateLibraryActions all(bool with_settings = true)
    {
        // The order is fixed by position: preview, edit, delete, default, settings. An empty
        // function in the last place means that there is no settings action, and the card then
        // leaves that button out.
        return {record("preview"), record("edit"), record("delete"), record("default"),
                with_settings ? record("settings") : TemplateIdAction()};
    }
};

LibraryTemplate listed(qint64 id, const QString& name, bool is_default = false, const QString& picture = {})
{
    LibraryTemplate entry;
    entry.id = id;
    entry.name = name;
    entry.is_default = is_default;
    entry.card_picture = picture;
    return entry;
}

// The buttons left to right: text when they have one, else the tooltip.
QStringList buttons_of(const TemplateLibraryCard& card)
{
    QList<QPushButton*> buttons = card.findChildren<QPushButton*>();
    // x() is measured within the parent, so this gives the order on screen for buttons of one row
    // that have been laid out; call show() on the card first.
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
        QTest::addColumn<bool>("is_default");
        QTest::addColumn<bool>("with_settings");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("badge");
        QTest::newRow("default") << true << true << QStringList{"Preview", "Edit", "Settings", "Delete"} << true;
        QTest::newRow("other") << false << true
                               << QStringList{"Set Default", "Preview", "Edit", "Settings", "Delete"} << false;
        QTest::newRow("no settings action")
            << false << false << QStringList{"Set Default", "Preview", "Edit", "Delete"} << false;
    }

    void buttons_follow_the_default_mark_and_the_settings_action()
    {
        QFETCH(bool, is_default);
        QFETCH(bool, with_settings);
        QFETCH(QStringList, buttons);
        QFETCH(bool, badge);
        Calls calls;
        TemplateLibraryCard card(listed(12, "Blue", is_default), calls.all(with_settings));
        card.show();
        QCOMPARE(card.size(), QSize(270, 215));
        QCOMPARE(buttons_of(card), buttons);
        bool has_badge = false;
        for (QLabel* label : card.findChildren<QLabel*>()) has_badge = has_badge || label->text() == "Default";
        QCOMPARE(has_badge, badge);

        // The clicks follow the order of findChildren and not the one on screen, so the calls and
        // the expectations are both sorted before they are compared. A button that calls twice, or
        // calls the wrong action, still changes the list. "Set Default" maps to "default 12",
        // "Preview" to "preview 12".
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

    // The outline is drawn from the application sheet: the primary colour on the default
    // template and under the pointer, else the palette's border; in both themes.
    void the_outline_marks_the_default_and_the_hovered_card_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("is_default");
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%s default", theme) << QString::fromLatin1(theme) << true;
            QTest::addRow("%s other", theme) << QString::fromLatin1(theme) << false;
        }
    }

    void the_outline_marks_the_default_and_the_hovered_card()
    {
        QFETCH(QString, theme);
        QFETCH(bool, is_default);
        ThemeManager::set_theme(theme);
        // The sheet takes its colours from current_theme and must be built after the theme is set.
        qApp->setStyleSheet(build_global_style_sheet(current_theme));
        Calls calls;
        TemplateLibraryCard card(listed(4, "Outlined", is_default), calls.all());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The pointer of the offscreen screen may rest over a new window: the state is set.
        card.setAttribute(Qt::WA_UnderMouse, false);
        // Half of 215 is 107, so the point (1, 107) is on the left border, far from the corners.
        const QPoint edge(1, card.height() / 2);
        const QColor at_rest = card.grab().toImage().pixelColor(edge);
        QCOMPARE(at_rest.name(), QColor(is_default ? current_theme.primary : current_theme.border).name());
        card.setAttribute(Qt::WA_UnderMouse, true);
        QCOMPARE(card.grab().toImage().pixelColor(edge).name(), QColor(current_theme.primary).name());
        // Three pixels down at the middle, the surface colour must remain: hovering recolours the
        // outline and not the inside.
        QCOMPARE(card.grab().toImage().pixelColor(card.width() / 2, 3).name(), QColor(current_theme.bg_surface).name());
        // The application sheet outlasts the card, so it is cleared for the tests that follow.
        qApp->setStyleSheet(QString());
    }

    void the_thumbnail_shows_a_picture_that_is_there()
    {
        QTemporaryDir dir;
        const QString wide = dir.filePath(QStringLiteral("wide.png"));
        // Twice as wide as the 234 px the thumbnail allows, so the picture is halved to 234 x 34.
        QImage image(468, 68, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(wide));
        Calls calls;
        TemplateLibraryCard shown(listed(1, "A", false, wide), calls.all());
        QVERIFY(shown.shows_picture());
        QCOMPARE(shown.thumbnail()->pixmap().size(), QSize(234, 34));
        QCOMPARE(shown.thumbnail()->text(), QString());

        TemplateLibraryCard missing(listed(2, "B", false, dir.filePath(QStringLiteral("gone.png"))), calls.all());
        QVERIFY(!missing.shows_picture());
        QCOMPARE(missing.thumbnail()->text(), QStringLiteral("No thumbnail"));
        QCOMPARE(missing.thumbnail()->height(), 72);

        // The same label is reused in both directions: a picture has to replace the placeholder
        // text, and an empty path has to bring the text back.
        show_library_thumbnail(*missing.thumbnail(), wide);
        QVERIFY(!missing.thumbnail()->pixmap().isNull());
        show_library_thumbnail(*missing.thumbnail(), QString());
        QCOMPARE(missing.thumbnail()->text(), QStringLiteral("No thumbnail"));
    }

    void a_long_name_wraps_inside_the_card()
    {
        Calls calls;
        // One word without a break, longer than the card is wide. The label must hold the whole
        // name, as it is found by its exact text, and the card must keep its size.
        const QString name = QString(120, QLatin1Char('m'));
        TemplateLibraryCard card(listed(3, name), calls.all());
        card.show();
        QLabel* title = nullptr;
        for (QLabel* label : card.findChildren<QLabel*>()) {
            if (label->text() == name) title = label;
        }
        QVERIFY(title);
        QVERIFY(title->wordWrap());
        // Plain text keeps a name with angle brackets from being read as markup.
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(card.size(), QSize(270, 215));
    }
};

QTEST_MAIN(TemplateLibraryCardTest)
#include "test_template_library_card.moc"
