// A start on a data folder where a restore was killed after moving the live database aside and
// before putting the restored one in place: the program puts the live database back, says so, and
// offers the sign-in, never the first registration over an empty database. What the killed run
// held in clear is gone.
#include "app/application.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "data/connection.h"
#include "data/local_db.h"
#include "services/backup/backup_locations.h"
#include "support/known_account.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

namespace {

// main() plants a file under this name and the test looks it up again, so both must build the path
// from this one constant.
const QString kBackupName = QStringLiteral("corvun_backup_20260314_093015_a1b2c3d4.corvun_backup");
// 0644 and 0755.
constexpr QFile::Permissions kOpenFile =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;
// Adds the three execute bits to kOpenFile, 0644 | 0111 = 0755, since a folder can't be entered
// without them.
constexpr QFile::Permissions kOpenFolder =
    kOpenFile | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

// Returns the permission bits as octal text, so a failed comparison prints a readable mode. The
// mask 07777 drops the file type bits that stat() also reports: a regular file with st_mode
// 0100600 gives "600". A path that can't be read gives "missing", which equals no expected mode.
QString mode_of(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? QString::number(info.st_mode & 07777, 8)
                                                                   : QStringLiteral("missing");
}

// Filled by main() once the data folder is laid out, and emptied there again after the tests have
// run.
std::unique_ptr<CorvunApp> g_corvun;
// Must be set before beside_database() is called, which derives its paths from it.
QString g_db_path;

// Makes a database with one account and one patient. The patient's first name is the mark by which
// the test later tells which of the two databases was put in place. The account matters too: with
// none, a sign-in would not be the expected offer.
void make_database(const QString& path, const QString& patient)
{
    LocalDatabase db(path);
    add_known_account(db.get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"), QStringLiteral("{}"));
    db.get_connection().execute(
        QStringLiteral("INSERT INTO patients (first_name, last_name, phone) VALUES (?, 'Rao', '1')"), {patient});
    db.get_connection().commit();
}

// Builds the path of a hidden file in the database's own folder. With a database called x.db and
// the mark ".restore-" the name is ".x.db.restore-0123456789ab".
QString beside_database(const QString& mark)
{
    const QFileInfo db(g_db_path);
    return db.absoluteDir().filePath(QStringLiteral(".") + db.fileName() + mark + QStringLiteral("0123456789ab"));
}

}  // namespace

class InterruptedRestoreStartTest : public QObject {
    Q_OBJECT

private slots:
    void the_live_database_is_back_and_the_sign_in_shown()
    {
        ShownBox shown;
        bool signed_in_offered = false;
        bool registration_offered = false;
        QTimer watch;
        // exec() below blocks, so the windows are watched from a timer. It also fires while a
        // modal box runs its own event loop, which is how the box can be read and closed from
        // here.
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible()) continue;
                if (qobject_cast<RegistrationWindow*>(widget)) registration_offered = true;
                if (qobject_cast<LoginWindow*>(widget)) signed_in_offered = true;
            }
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box && box->isVisible()) {
                // The texts and the picture are taken before accept(), while the box is still up.
                shown = read_box(box);
                // For review by eye; not an assertion.
                QDir().mkpath(QStringLiteral("screenshots"));
                box->grab().save(QStringLiteral("screenshots/interrupted_restore_repaired.png"));
                box->accept();
            }
            // Comes after the box is handled, so a box seen in the same tick as the sign-in window
            // is still read before the program ends.
            if (signed_in_offered) QCoreApplication::quit();
        });
        watch.start(20);
        // Upper limit for a start that never reaches the sign-in. quit() makes exec() return 0 in
        // that case too, so the timeout shows up in the checks on the box and on
        // signed_in_offered, not in the exit code.
        QTimer::singleShot(60000, qApp, &QCoreApplication::quit);
        QCOMPARE(g_corvun->app->exec(), 0);
        QCOMPARE(shown.kind, QStringLiteral("warning"));
        QVERIFY2(shown.message.contains(QStringLiteral("The last whole database has been put back.")),
                 qPrintable(shown.message));
        QVERIFY(signed_in_offered);
        QVERIFY(!registration_offered);
        QVERIFY(!QFileInfo::exists(QDir(restore_temp_dir()).filePath(QStringLiteral("backup.zip"))));
        // main() planted "Live" in the database moved aside and "Restored" in the one waiting to
        // replace it, so the name tells which one won.
        QCOMPARE(Db::open(g_db_path)->scalar(QStringLiteral("SELECT first_name FROM patients")).toString(),
                 QStringLiteral("Live"));
        // An older version left the backups open to every account of the computer.
        const QString backup = QDir(backup_dir()).filePath(kBackupName);
        QCOMPARE(
            (QStringList{mode_of(backup_root_dir()), mode_of(backup_dir()), mode_of(backup_work_dir()),
                         mode_of(backup)}),
            (QStringList{QStringLiteral("700"), QStringLiteral("700"), QStringLiteral("700"), QStringLiteral("600")}));
        // Tightening the mode must leave the content of the backup as it was.
        QCOMPARE(read_file(backup), QByteArray("encrypted"));
    }
};

// Written out in place of QTEST_MAIN because the files of the killed restore must be on disk
// before create_app() runs.
int main(int argc, char** argv)
{
    TempAppData data;
    g_db_path = data.db_path();
    QDir().mkpath(QFileInfo(g_db_path).absolutePath());
    // The database moved aside carries the mark ".restore-old-", the restored one ".restore-".
    // Nothing is created at g_db_path itself, which is the state between the two moves.
    make_database(beside_database(QStringLiteral(".restore-old-")), QStringLiteral("Live"));
    make_database(beside_database(QStringLiteral(".restore-")), QStringLiteral("Restored"));
    write_file(QDir(restore_temp_dir()).filePath(QStringLiteral("backup.zip")), "the data in clear");
    write_file(QDir(backup_dir()).filePath(kBackupName), "encrypted");
    // The mode can only be set once the file exists. Setting it explicitly keeps the starting
    // point independent of the umask.
    QFile::setPermissions(QDir(backup_dir()).filePath(kBackupName), kOpenFile);
    for (const QString& folder : {backup_root_dir(), backup_dir(), backup_work_dir()})
        QFile::setPermissions(folder, kOpenFolder);
    g_corvun = create_app(argc, argv);
    InterruptedRestoreStartTest test;
    const int failures = QTest::qExec(&test, argc, argv);
    // The application goes before `data` leaves scope, so it is not left running on a data folder
    // whose owner has been destroyed.
    g_corvun.reset();
    return failures;
}

#include "test_interrupted_restore_start.moc"
