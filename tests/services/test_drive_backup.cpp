// A backup through the real Drive client to the loopback Drive and back: the encrypted file is
// uploaded into "Corvun Backups", listed in the history, and restored over the running program.
#include "support/known_account.h"
#include "sync_desk.h"

#include <QtTest>

class DriveBackupTest : public QObject {
    Q_OBJECT

private slots:
    void a_backup_goes_to_drive_and_comes_back_by_a_restore()
    {
        SyncDesk desk;
        // A backup without an active super administrator is refused at the restore.
        add_known_account(desk.drive.db.conn(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
        desk.drive.db.add_patient(QStringLiteral("Asha"));
        QList<double> progress;
        const ServiceResult made =
            desk.backup->create_backup_sync(true, [&](double fraction, const QString&) { progress.append(fraction); });
        QCOMPARE(made.text, QStringLiteral("Backup completed successfully."));
        QVERIFY(progress.contains(1.0));

        const QList<DriveBackupEntry> history = desk.backup->list_drive_backups();
        QCOMPARE(history.size(), 1);
        QVERIFY(history.first().name.endsWith(QStringLiteral(".corvun_backup")));
        QCOMPARE(desk.backups().first().content.left(14), QByteArray("CORVUN_ENC_V1", 14));

        Db& held = desk.drive.db.conn();
        held.execute(QStringLiteral("DELETE FROM patients"));
        held.commit();
        desk.drive.db.add_patient(QStringLiteral("Later"));

        std::atomic<bool> done{false};
        QString outcome;
        QVERIFY(desk.backup->restore_from_drive(history.first().id, [&](bool ok, const QString& text) {
            outcome = ok ? text : QStringLiteral("failed: ") + text;
            done = true;
        }));
        desk.backup->wait();
        QVERIFY(done.load());
        QCOMPARE(outcome, QStringLiteral("Restore completed successfully. Data has been refreshed."));
        QCOMPARE(held.scalar(QStringLiteral("SELECT group_concat(first_name) FROM patients")).toString(),
                 QStringLiteral("Asha"));
    }
};

QTEST_GUILESS_MAIN(DriveBackupTest)
#include "test_drive_backup.moc"
