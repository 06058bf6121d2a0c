#include "ui/styles.h"
#include "ui/theme.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Selectors of the application sheet that every widget of their rightmost type (or every widget)
// checks against its ancestors on each polish. Rewrite one into a cheap form and take it off;
// never add one.
const QSet<QString> kCostlyHoldouts = {
#include "sheet_selector_holdouts.inc"
};

// Of those, the ones whose rightmost compound is a bare type or "*": tried for every widget of the
// type (or every widget) with a walk up to the window. Each is listed with why it stays.
const QSet<QString> kBareTypeHoldouts = {
#include "sheet_bare_type_holdouts.inc"
};

// Every selector of `sheet`, comments dropped, one entry per comma-separated part.
QStringList selectors_of(QString sheet)
{
    sheet.remove(QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
    QStringList found;
    static const QRegularExpression rule(QStringLiteral(R"(([^{}]+)\{[^{}]*\})"));
    for (auto match = rule.globalMatch(sheet); match.hasNext();) {
        for (const QString& part : match.next().captured(1).split(QLatin1Char(','))) {
            const QString selector = part.simplified();
            if (!selector.isEmpty()) found << selector;
        }
    }
    return found;
}

// Qt indexes a rule by its rightmost compound: by id (looked up per objectName), by type (checked
// for every widget of the type) or neither (checked for every widget). A rule with an ancestor
// part costs a walk up the tree for each widget checked; only an id keeps that to a few widgets.
bool is_costly(const QString& selector)
{
    static const QRegularExpression combinator(QStringLiteral(R"(\s*>\s*|\s+)"));
    static const QRegularExpression pseudo(QStringLiteral(R"(::?[\w-]+(\([^)]*\))?)"));
    const QStringList compounds = selector.split(combinator, Qt::SkipEmptyParts);
    QString rightmost = compounds.last();
    rightmost.remove(pseudo);
    if (rightmost.contains(QLatin1Char('#'))) return false;
    const bool typed = !rightmost.isEmpty() && rightmost.front().isLetter();
    return compounds.size() > 1 || !typed;
}

// An ancestor part before a rightmost compound that names no id, class property or state beyond
// a type or "*".
bool walks_for_a_bare_type(const QString& selector)
{
    static const QRegularExpression combinator(QStringLiteral(R"(\s*>\s*|\s+)"));
    static const QRegularExpression pseudo(QStringLiteral(R"(::?!?[\w-]+(\([^)]*\))?)"));
    static const QRegularExpression bare(QStringLiteral(R"(^(\*|[A-Za-z]\w*)$)"));
    const QStringList compounds = selector.split(combinator, Qt::SkipEmptyParts);
    QString rightmost = compounds.last();
    rightmost.remove(pseudo);
    return compounds.size() > 1 && bare.match(rightmost).hasMatch();
}

// The selectors of both themes' sheets.
QSet<QString> selectors_of_both_themes()
{
    QSet<QString> found;
    for (const char* theme : {"light", "dark"}) {
        for (const QString& selector : selectors_of(build_global_style_sheet(ThemeManager::get_theme(theme))))
            found.insert(selector);
    }
    return found;
}

}  // namespace

class SheetSelectorCostTest : public QObject {
    Q_OBJECT

private slots:
    void classifies_selectors_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("costly");
        QTest::newRow("id") << "#PageTitle" << false;
        QTest::newRow("typed id") << "QLabel#PageTitle[look=\"x\"]:hover" << false;
        QTest::newRow("ancestor then id") << "#Area QLabel#Title" << false;
        QTest::newRow("type") << "QLabel" << false;
        QTest::newRow("type and look") << "QLabel[look=\"x\"]" << false;
        QTest::newRow("type sub-control") << "QComboBox::drop-down:hover" << false;
        QTest::newRow("look alone") << "[look=\"x\"]" << true;
        QTest::newRow("everything under an id") << "#Area *" << true;
        QTest::newRow("hovered under an id") << "#Area *:hover" << true;
        QTest::newRow("type under an id") << "#Area QLabel" << true;
        QTest::newRow("type under a type") << "QDialog QLabel" << true;
        QTest::newRow("child of an id") << "QScrollArea#Area > QWidget" << true;
        QTest::newRow("sub-control under a type") << "QComboBox QAbstractItemView::item:hover" << true;
    }

    void classifies_selectors()
    {
        QFETCH(QString, selector);
        QFETCH(bool, costly);
        QCOMPARE(is_costly(selector), costly);
    }

    void finds_bare_types_under_ancestors_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<bool>("bare");
        QTest::newRow("everything under an id") << "#Area *" << true;
        QTest::newRow("hovered type under an id") << "#Area QLabel:hover" << true;
        QTest::newRow("type under a type") << "QDialog QLabel" << true;
        QTest::newRow("sub-control under a type") << "QComboBox QAbstractItemView::item:selected" << true;
        QTest::newRow("child of a child") << "QScrollArea#Area > QWidget > QWidget" << true;
        QTest::newRow("negated state") << "#Area QSpinBox:!focus" << true;
        QTest::newRow("look on the right") << "#Area QLabel[look=\"x\"]" << false;
        QTest::newRow("id on the right") << "#Area QLabel#Title" << false;
        QTest::newRow("a lone type") << "QLabel" << false;
        QTest::newRow("a lone star") << "*" << false;
    }

    void finds_bare_types_under_ancestors()
    {
        QFETCH(QString, selector);
        QFETCH(bool, bare);
        QCOMPARE(walks_for_a_bare_type(selector), bare);
    }

    // A rule that reaches everything inside one area lives in that area's own sheet.
    void sheet_walks_up_for_bare_types_only_where_listed()
    {
        QStringList unlisted;
        for (const QString& selector : selectors_of_both_themes()) {
            if (walks_for_a_bare_type(selector) && !kBareTypeHoldouts.contains(selector)) unlisted << selector;
        }
        unlisted.sort();
        for (const QString& selector : unlisted) qWarning("bare type under an ancestor: %s", qPrintable(selector));
        QVERIFY2(unlisted.isEmpty(), "move each selector warned about into the sheet of the area it names");
    }

    // A list entry the sheet no longer holds is taken off, so that none comes back unnoticed.
    void holdout_lists_hold_only_selectors_of_the_sheet()
    {
        const QSet<QString> present = selectors_of_both_themes();
        QStringList stale;
        for (const QSet<QString>* list : {&kCostlyHoldouts, &kBareTypeHoldouts}) {
            for (const QString& selector : *list) {
                if (!present.contains(selector)) stale << selector;
            }
        }
        stale.sort();
        for (const QString& selector : stale) qWarning("no longer in the sheet: %s", qPrintable(selector));
        QVERIFY2(stale.isEmpty(), "take each selector warned about off its list");
    }

    void sheet_adds_no_costly_selector_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }

    void sheet_adds_no_costly_selector()
    {
        QFETCH(QString, theme);
        QStringList unlisted;
        for (const QString& selector : selectors_of(build_global_style_sheet(ThemeManager::get_theme(theme)))) {
            if (is_costly(selector) && !kCostlyHoldouts.contains(selector)) unlisted << selector;
        }
        unlisted.removeDuplicates();
        for (const QString& selector : unlisted) qWarning("costly selector: %s", qPrintable(selector));
        QVERIFY2(unlisted.isEmpty(),
                 "give each selector warned about an id on its rightmost compound, or make it "
                 "Type[look=\"x\"] with no ancestor part");
    }
};

QTEST_MAIN(SheetSelectorCostTest)
#include "test_sheet_selector_cost.moc"
