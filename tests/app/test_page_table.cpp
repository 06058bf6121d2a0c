#include "app/page_table.h"
#include "app/shortcut_defs.h"
#include "support/repo_database.h"
#include "support/signed_in_user.h"

#include <QMetaObject>
#include <QtTest>

#include <memory>

// The pages the window builds from its table, checked against what the window calls on them.
class TestPageTable : public QObject {
    Q_OBJECT

private slots:
    // A shortcut calls its page's method by name: a built page that lacks it, or has it only as a
    // plain member function, makes the key open the page and do nothing more.
    void every_built_page_answers_its_shortcut()
    {
        RepoDatabase db;
        SignedInUser user;
        const PageTable table = default_page_table();
        for (const ShortcutDef& shortcut : _SHORTCUT_DEFS) {
            const auto entry = std::find_if(table.begin(), table.end(),
                                            [&](const PageEntry& page) { return page.id == shortcut.page_id; });
            QVERIFY2(entry != table.end(), qPrintable(shortcut.page_id));
            const std::unique_ptr<QWidget> page(entry->make(db.conn(), *user.auth()));
            const QByteArray signature = shortcut.method_name.toLatin1() + "()";
            QVERIFY2(page->metaObject()->indexOfMethod(signature.constData()) >= 0,
                     qPrintable(shortcut.page_id + QStringLiteral(" has no invokable ") + shortcut.method_name));
        }
    }
};

QTEST_MAIN(TestPageTable)
#include "test_page_table.moc"
