// A start after a restore was killed part-way: the files are left as each step of the restore
// leaves them, and the repair puts a whole database (and the other files) back before the
// database opens.
#include "core/config.h"
#include "core/database_copy.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "services/backup/restore_journal.h"
#include "support/temp_app_data.h"

#include "backup_fixture.h"

#include <QtTest>

namespace {

const QString kToken = QStringLiteral("0123456789ab");

// The program's database at `path` holding one patient named `name`.
void make_database(const QString& path, const QString& name)
{
    LocalDatabase db(path);
    db.get_connection().execute(
        QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES (?, 'Rao', '1')"), {name});
    db.get_connection().commit();
}

QString patient_in(const QString& path)
{
    if (!QFileInfo::exists(path)) return QStringLiteral("(no database)");
    return Db::open(path)->scalar(QStringLiteral("SELECT group_concat(first_name) FROM patients")).toString();
}

QString in_folder(const QString& name) { return QDir(data_dir()).filePath(name); }
QString beside(const QString& name, const QString& mark) { return restore_file_beside(in_folder(name), mark, kToken); }

QStringList restore_left_overs()
{
    QStringList found;
    for (const QString& name : file_names(data_dir())) {
        if (name.contains(QLatin1String(".restore")) || name.contains(QLatin1String(".part-"))) found.append(name);
    }
    return found;
}

// A kill, as the test makes one: no std::exception, so nothing in the repair catches it.
struct Killed {};

// The program's database holding one patient named `name`, as bytes.
QByteArray database_bytes(const QString& name)
{
    QTemporaryDir work;
    const QString path = QDir(work.path()).filePath(QStringLiteral("made.db"));
    make_database(path, name);
    return read_file(path);
}

// The data folder as a restore killed while placing leaves it: the safety copy made, the journal
// saying the run is placing, one file placed over a live file set aside, one placed where there
// was none, one not reached yet, and the database replaced or not yet.
void lay_out_killed_placing(bool database_replaced)
{
    static const QByteArray live = database_bytes(QStringLiteral("Live"));
    static const QByteArray restored = database_bytes(QStringLiteral("Restored"));
    const QString db = get_db_path();
    write_file(db, live);
    write_file(restore_safety_copy_path(db), live);
    write_file(beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-")), restored);
    write_file(in_folder(QStringLiteral("notes.txt")), "restored");
    write_file(beside(QStringLiteral("notes.txt"), QStringLiteral(".restore-old-")), "live");
    write_file(in_folder(QStringLiteral("added.txt")), "restored");
    write_file(in_folder(QStringLiteral("later.txt")), "live");
    write_file(beside(QStringLiteral("later.txt"), QStringLiteral(".restore-")), "restored");
    write_file(beside(QStringLiteral("CorvunV2.db-wal"), QStringLiteral(".restore-old-")), "");
    if (database_replaced) {
        QFile::remove(db);
        QFile::rename(beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-")), db);
        // The restored database was opened again before the kill.
        write_file(db + QStringLiteral("-wal"), QByteArray(4096, 'w'));
    }
    const QStringList targets{db, in_folder(QStringLiteral("notes.txt")), in_folder(QStringLiteral("added.txt")),
                              in_folder(QStringLiteral("later.txt"))};
    RestoreJournal journal(db);
    journal.begin(kToken);
    for (const QString& target : targets) journal.unpacking(target);
    journal.placing(targets);
    // Killed: the journal stays.
}

// Every file of the data folder with its content, the databases by the patient they hold.
QStringList folder_state()
{
    const QStringList names = file_names(data_dir());  // before a database is opened to be read
    QStringList state;
    for (const QString& name : names) {
        const QString path = in_folder(name);
        const bool database = path == get_db_path() || path == restore_safety_copy_path(get_db_path());
        state.append(name + QStringLiteral(" = ")
                     + (database ? patient_in(path) : QString::fromLatin1(read_file(path).toHex())));
    }
    return state;
}

}  // namespace

class RestoreRepairTest : public QObject {
    Q_OBJECT

private slots:
    void a_restore_killed_while_placing_is_undone_data()
    {
        QTest::addColumn<bool>("database_replaced");
        QTest::newRow("before the database was replaced") << false;
        QTest::newRow("after the database was replaced") << true;
    }

    void a_restore_killed_while_placing_is_undone()
    {
        QFETCH(bool, database_replaced);
        TempAppData data;
        const QString db = get_db_path();
        lay_out_killed_placing(database_replaced);

        const QString told = repair_interrupted_restore(db, get_logger(QStringLiteral("test")));
        QVERIFY2(told.contains(QStringLiteral("did not finish")), qPrintable(told));
        QCOMPARE(patient_in(db), QStringLiteral("Live"));
        QCOMPARE(Db::open(db)->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(read_file(in_folder(QStringLiteral("notes.txt"))), QByteArray("live"));
        QVERIFY(!QFileInfo::exists(in_folder(QStringLiteral("added.txt"))));
        QCOMPARE(read_file(in_folder(QStringLiteral("later.txt"))), QByteArray("live"));
        QCOMPARE(restore_left_overs(), QStringList());
        QCOMPARE(patient_in(restore_safety_copy_path(db)), QStringLiteral("Live"));
        QVERIFY(!QFileInfo::exists(in_folder(QStringLiteral(".CorvunV2.db.restoring"))));
    }

    void a_repair_killed_at_any_step_and_run_again_ends_as_one_whole_repair_data()
    {
        a_restore_killed_while_placing_is_undone_data();
    }

    // The repair is killed after its first step, then after its second, and so on; each time the
    // next start repairs again and must end where one repair that was never stopped ends.
    void a_repair_killed_at_any_step_and_run_again_ends_as_one_whole_repair()
    {
        QFETCH(bool, database_replaced);
        const Logger log = get_logger(QStringLiteral("test"));
        int steps = 0;
        QStringList whole;
        {
            TempAppData data;
            lay_out_killed_placing(database_replaced);
            repair_interrupted_restore(get_db_path(), log, [&] { ++steps; });
            whole = folder_state();
        }
        QVERIFY2(steps > 10, qPrintable(QString::number(steps)));
        for (int kill_at = 1; kill_at <= steps; ++kill_at) {
            TempAppData data;
            lay_out_killed_placing(database_replaced);
            int step = 0;
            bool killed = false;
            try {
                repair_interrupted_restore(get_db_path(), log, [&] {
                    if (++step == kill_at) throw Killed{};
                });
            } catch (const Killed&) {
                killed = true;
            }
            QVERIFY(killed);
            const QString told = repair_interrupted_restore(get_db_path(), log);
            const QStringList state = folder_state();
            QVERIFY2(state == whole,
                     qPrintable(QStringLiteral("killed after step %1:\n%2\ninstead of\n%3")
                                    .arg(kill_at)
                                    .arg(state.join(QLatin1Char('\n')), whole.join(QLatin1Char('\n')))));
            if (!told.isEmpty()) QVERIFY2(told.contains(QStringLiteral("did not finish")), qPrintable(told));
        }
    }

    void a_restore_killed_while_unpacking_leaves_the_live_data()
    {
        TempAppData data;
        const QString db = get_db_path();
        make_database(db, QStringLiteral("Live"));
        write_file(in_folder(QStringLiteral("notes.txt")), "live");
        {
            RestoreJournal journal(db);
            journal.begin(kToken);
            journal.unpacking(db);
            journal.unpacking(in_folder(QStringLiteral("notes.txt")));
        }
        write_file(beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-")), QByteArray(100, 'p'));
        write_file(beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-")) + QStringLiteral("-wal"), "");
        write_file(beside(QStringLiteral("notes.txt"), QStringLiteral(".restore-")), "restored");

        const QString told = repair_interrupted_restore(db, get_logger(QStringLiteral("test")));
        QCOMPARE(told, QString());
        QCOMPARE(patient_in(db), QStringLiteral("Live"));
        QCOMPARE(read_file(in_folder(QStringLiteral("notes.txt"))), QByteArray("live"));
        QCOMPARE(restore_left_overs(), QStringList());
        QVERIFY(!QFileInfo::exists(in_folder(QStringLiteral(".CorvunV2.db.restoring"))));
    }

    // Killed while the safety copy was written: SQLite's files of the copy lie beside it.
    void a_safety_copy_cut_short_goes_with_its_companions()
    {
        TempAppData data;
        const QString db = get_db_path();
        make_database(db, QStringLiteral("Live"));
        make_database(restore_safety_copy_path(db), QStringLiteral("Earlier"));
        {
            RestoreJournal journal(db);
            journal.begin(kToken);
            journal.unpacking(db);
        }
        const QString partial = restore_safety_copy_path(db) + QStringLiteral(".part-") + kToken;
        for (const char* suffix : {"", "-journal", "-wal", "-shm"})
            write_file(partial + QLatin1String(suffix), QByteArray(512, 'p'));

        QCOMPARE(repair_interrupted_restore(db, get_logger(QStringLiteral("test"))), QString());
        QCOMPARE(restore_left_overs(), QStringList());
        QCOMPARE(patient_in(db), QStringLiteral("Live"));
        QCOMPARE(patient_in(restore_safety_copy_path(db)), QStringLiteral("Earlier"));
    }

    void a_database_moved_aside_and_not_replaced_comes_back_data()
    {
        QTest::addColumn<bool>("set_aside_sound");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the live one set aside") << true << QStringLiteral("Live");
        QTest::newRow("the live one damaged, the unpacked one whole") << false << QStringLiteral("Restored");
    }

    // The layout of a run killed between moving the live database aside and putting the restored
    // one in its place: no database, both beside where it was.
    void a_database_moved_aside_and_not_replaced_comes_back()
    {
        QFETCH(bool, set_aside_sound);
        QFETCH(QString, expected);
        TempAppData data;
        const QString db = get_db_path();
        const QString set_aside = beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-old-"));
        if (set_aside_sound)
            make_database(set_aside, QStringLiteral("Live"));
        else
            write_file(set_aside, QByteArray(8192, 'z'));
        make_database(beside(QStringLiteral("CorvunV2.db"), QStringLiteral(".restore-")), QStringLiteral("Restored"));
        QVERIFY(!QFileInfo::exists(db));

        const QString told = repair_interrupted_restore(db, get_logger(QStringLiteral("test")));
        QVERIFY2(told.contains(QStringLiteral("The last whole database has been put back.")), qPrintable(told));
        QCOMPARE(patient_in(db), expected);
        QCOMPARE(restore_left_overs(), QStringList());
    }

    void a_folder_without_left_overs_is_left_alone()
    {
        TempAppData data;
        const QString db = get_db_path();
        const QString told = repair_interrupted_restore(db, get_logger(QStringLiteral("test")));
        QCOMPARE(told, QString());
        QVERIFY(!QFileInfo::exists(db));
        make_database(db, QStringLiteral("Live"));
        QCOMPARE(repair_interrupted_restore(db, get_logger(QStringLiteral("test"))), QString());
        QCOMPARE(patient_in(db), QStringLiteral("Live"));
    }
};

QTEST_GUILESS_MAIN(RestoreRepairTest)
#include "test_restore_repair.moc"
