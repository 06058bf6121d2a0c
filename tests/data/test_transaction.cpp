#include "data/savepoint.h"
#include "data/transaction.h"
#include "support/held_write.h"
#include "support/repo_database.h"

#include <QtTest>

#include <stdexcept>

namespace {

void add_clinic(Db& conn, const QString& name)
{
    conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES (?)"), {name});
}

// The clinic names another connection sees, in insertion order.
QStringList durable_clinics(const RepoDatabase& db)
{
    QStringList names;
    for (const Record& row : db.other_connection()->query(QStringLiteral("SELECT name FROM clinics ORDER BY id")))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

}  // namespace

class TransactionTest : public QObject {
    Q_OBJECT

private slots:
    void a_completed_scope_commits_every_write()
    {
        RepoDatabase db;
        {
            Transaction save(db.conn());
            add_clinic(db.conn(), QStringLiteral("North"));
            add_clinic(db.conn(), QStringLiteral("South"));
            save.complete();
        }
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(durable_clinics(db), (QStringList{"North", "South"}));
    }

    void a_scope_left_without_completing_takes_back_its_writes_data()
    {
        QTest::addColumn<bool>("by_throw");
        QTest::newRow("an error unwinds it") << true;
        QTest::newRow("an early return leaves it") << false;
    }

    void a_scope_left_without_completing_takes_back_its_writes()
    {
        QFETCH(bool, by_throw);
        RepoDatabase db;
        const auto save = [&] {
            Transaction scope(db.conn());
            add_clinic(db.conn(), QStringLiteral("North"));
            if (by_throw) throw std::runtime_error("disk full");
        };
        if (by_throw) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, save());
        } else {
            save();
        }
        QVERIFY(!db.conn().in_transaction());
        QCOMPARE(durable_clinics(db), QStringList());
        QCOMPARE(db.count(QStringLiteral("clinics")), 0);
    }

    void what_was_pending_before_stays_when_the_scope_rolls_back()
    {
        RepoDatabase db;
        add_clinic(db.conn(), QStringLiteral("left pending"));
        {
            Transaction save(db.conn());
            add_clinic(db.conn(), QStringLiteral("North"));
        }
        QCOMPARE(durable_clinics(db), QStringList{"left pending"});
    }

    void savepoints_nest_inside_and_the_scope_commits_what_they_kept()
    {
        RepoDatabase db;
        {
            Transaction save(db.conn());
            add_clinic(db.conn(), QStringLiteral("before"));
            {
                Savepoint kept(db.conn(), QStringLiteral("kept"));
                add_clinic(db.conn(), QStringLiteral("kept row"));
                kept.release();
            }
            // A released savepoint inside the scope commits nothing yet.
            QVERIFY(db.conn().in_transaction());
            QCOMPARE(durable_clinics(db), QStringList());
            {
                Savepoint dropped(db.conn(), QStringLiteral("dropped"));
                add_clinic(db.conn(), QStringLiteral("dropped row"));
            }
            add_clinic(db.conn(), QStringLiteral("after"));
            save.complete();
        }
        QCOMPARE(durable_clinics(db), (QStringList{"before", "kept row", "after"}));
    }

    void a_released_savepoint_is_taken_back_with_its_scope()
    {
        RepoDatabase db;
        {
            Transaction save(db.conn());
            Savepoint inner(db.conn(), QStringLiteral("inner"));
            add_clinic(db.conn(), QStringLiteral("North"));
            inner.release();
        }
        QCOMPARE(db.count(QStringLiteral("clinics")), 0);
    }

    void a_scope_waits_for_another_connections_write()
    {
        RepoDatabase db;
        HeldWrite other(db.path(), QStringLiteral("INSERT INTO clinics (name) VALUES ('written elsewhere')"), 500);
        Transaction save(db.conn());
        // The scope holds the write lock from the start: a read before the write cannot be
        // overtaken by another writer.
        const int seen = db.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM clinics")).toInt();
        add_clinic(db.conn(), QStringLiteral("North"));
        save.complete();
        QVERIFY(other.committed());
        QCOMPARE(seen, 1);
        QCOMPARE(durable_clinics(db), (QStringList{"written elsewhere", "North"}));
    }
};

QTEST_GUILESS_MAIN(TransactionTest)
#include "test_transaction.moc"
