#include "core/errors.h"
#include "data/connection.h"
#include "operations/pathologists/pathologists_service.h"
#include "support/refused_writes.h"
#include "support/repo_database.h"

#include <QtTest>

#include <functional>

// The pathologists service over a real database file holds a pathologist to what its form takes.
class PathologistsServiceTest : public QObject {
    Q_OBJECT

private slots:
    // A name the form refuses is refused by the service too, with the form's message, on a new
    // pathologist and on an edit, writing nothing; a name the form takes is stored.
    void a_name_the_form_refuses_is_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("null") << QString() << false;
        QTest::newRow("blank") << " \t\n " << false;
        QTest::newRow("unicode") << QStringLiteral("Dr. Łucja Ñúñez 李") << true;
        QTest::newRow("injection") << "x'); DROP TABLE pathologists;--" << true;
    }

    void a_name_the_form_refuses_is_refused()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        RepoDatabase db;
        PathologistsService pathologists(db.conn());
        Pathologist stored;
        stored.name = QStringLiteral("Dr. Sen");
        stored.id = *pathologists.save(stored);
        const QList<Pathologist> before = PathologistsService(*db.other_connection()).all();
        Pathologist added;
        added.name = name;
        Pathologist edited = stored;
        edited.name = name;

        if (taken) {
            QCOMPARE(pathologists.save(edited), std::optional<qint64>(stored.id));
            const std::optional<qint64> added_id = pathologists.save(added);
            for (const qint64 id : {stored.id, *added_id})
                QCOMPARE(PathologistsService(*db.other_connection()).pathologist(id)->name, name);
            return;
        }
        expect_each_refused(db.conn(), {[&] { pathologists.save(edited); }, [&] { pathologists.save(added); }},
                            QStringLiteral("Name is required."));
        const QList<Pathologist> after = PathologistsService(*db.other_connection()).all();
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.first().name, QStringLiteral("Dr. Sen"));
    }
};

QTEST_GUILESS_MAIN(PathologistsServiceTest)
#include "test_pathologists_service.moc"
