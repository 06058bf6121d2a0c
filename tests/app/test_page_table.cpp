#include "app/page_table.h"
#include "app/shortcut_defs.h"
#include "operations/common/services.h"
#include "pages/page_hooks.h"
#include "support/repo_database.h"
#include "support/signed_in_user.h"

#include <QMetaObject>
#include <QtTest>

#include <memory>

// The pages the window builds from its table, checked against what the window calls on them.
class TestPageTable : public QObject {
    Q_OBJECT

private slots:
    // A shortcut starts its page's new-record operation: a built page without one makes the key
    // open the page and do nothing more.
    void every_built_page_answers_its_shortcut()
    {
        RepoDatabase db;
        Services services(db.conn());
        SignedInUser user;
        const PageTable table = default_page_table();
        for (const ShortcutDef& shortcut : _SHORTCUT_DEFS) {
            const auto entry = std::find_if(table.begin(), table.end(),
                                            [&](const PageEntry& page) { return page.id == shortcut.page_id; });
            QVERIFY2(entry != table.end(), qPrintable(shortcut.page_id));
            const std::unique_ptr<QWidget> page(entry->make(services, *user.auth()));
            QVERIFY2(dynamic_cast<NewRecordPage*>(page.get()),
                     qPrintable(shortcut.page_id + QStringLiteral(" has no new-record operation")));
        }
    }
};

QTEST_MAIN(TestPageTable)
#include "test_page_table.moc"
