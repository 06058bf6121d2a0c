/*
 * Checks that the installation identity belongs to a data folder: repeated calls agree, the id is
 * kept in a file there, and another folder gives another id. Each test works in a TempAppData of
 * its own, so no id carries over between them.
 */
#include "core/errors.h"
#include "core/installation_identity.h"
#include "support/temp_app_data.h"

#include <QRegularExpression>
#include <QTest>
#include <QUuid>

class TestInstallationIdentity : public QObject {
    Q_OBJECT

private slots:
    void stays_the_same_for_one_data_folder()
    {
        TempAppData app_data;
        const InstallationIdentity first = current_installation_identity();
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+$")).match(first.machine_id).hasMatch());
        QVERIFY(!QUuid::fromString(first.installation_id).isNull());
        const QString kept_path = app_data.appdata() + QStringLiteral("/CorvunV2/installation_id");
        // The file holds the id alone, without a line end; a_kept_identifier_is_read_back shows
        // that a line end is tolerated when reading.
        QCOMPARE(QString::fromLatin1(read_file(kept_path)), first.installation_id);
        const InstallationIdentity again = current_installation_identity();
        QCOMPARE(again.machine_id, first.machine_id);
        QCOMPARE(again.installation_id, first.installation_id);
    }

    void another_data_folder_is_another_installation()
    {
        TempAppData one;
        const QString first = current_installation_identity().installation_id;
        // The second folder takes over while the first still exists. Only installation_id is
        // compared, as the test makes no demand on machine_id here.
        TempAppData other;
        QVERIFY(current_installation_identity().installation_id != first);
    }

    void a_kept_identifier_is_read_back()
    {
        TempAppData app_data;
        const QString kept = QStringLiteral("5f0c1a2e-8d3b-4c6f-9a7e-1b2c3d4e5f60");
        write_file(app_data.appdata() + QStringLiteral("/CorvunV2/installation_id"), kept.toLatin1() + "\n");
        QCOMPARE(current_installation_identity().installation_id, kept);
    }
};

QTEST_GUILESS_MAIN(TestInstallationIdentity)
#include "test_installation_identity.moc"
