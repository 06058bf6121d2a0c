// The reconnect monitor with a scripted network: a change to online starts one continuous
// iteration when the schedule and Drive allow it, and stop() ends the monitor at once.
#include "services/network_probe.h"
#include "services/sync/network_reconnect_monitor.h"
#include "support/captured_log.h"
#include "sync_desk.h"

#include <QTcpServer>
#include <QtTest>

namespace {

// Answers the probe from a script; the last answer holds from then on.
class ScriptedNetwork {
public:
    // The script needs at least one answer, since the last one is read again and again and never
    // taken out.
    explicit ScriptedNetwork(QList<bool> answers) : answers_(std::move(answers)) {}
    bool probe()
    {
        // The test polls probes() while the monitor keeps probing, so the script and the counter
        // change under one lock.
        const std::lock_guard lock(mutex_);
        ++probes_;
        // With {false, true} the first call takes false and leaves one entry; every later call
        // reads true.
        return answers_.size() > 1 ? answers_.takeFirst() : answers_.first();
    }
    int probes() const
    {
        const std::lock_guard lock(mutex_);
        return probes_;
    }

private:
    mutable std::mutex mutex_;
    QList<bool> answers_;
    int probes_ = 0;
};

// The callbacks hold references to the desk and the network, so both must outlive the monitor. The
// tests declare them before it, and it is therefore destroyed first.
std::unique_ptr<NetworkReconnectMonitor> monitor_of(SyncDesk& desk, ScriptedNetwork& network)
{
    ReconnectDependencies deps;
    deps.is_online = [&network] { return network.probe(); };
    deps.scheduler = [&desk]() -> SyncService& { return *desk.service; };
    deps.drive = [&desk]() -> BackupDrive& { return *desk.drive.service; };
    // Short waits let many checks pass within a test that still ends quickly.
    deps.first_check = std::chrono::milliseconds(5);
    deps.check_interval = std::chrono::milliseconds(5);
    return std::make_unique<NetworkReconnectMonitor>(deps);
}

}  // namespace

class ReconnectMonitorTest : public QObject {
    Q_OBJECT

private slots:
    void coming_online_starts_exactly_one_iteration()
    {
        SyncDesk desk;
        desk.service->update_config(true, SCHEDULE_CONTINUOUS);
        // Two offline answers, then online for good: one change to offline and one to online,
        // however many probes follow.
        ScriptedNetwork network({false, false, true, true, true, true});
        CapturedLog log;
        const auto monitor = monitor_of(desk, network);
        monitor->start();
        // The second start must change nothing; the started line is counted below and may appear
        // once only.
        monitor->start();
        // Waiting for the sync status alone could end too early. More than ten probes means the
        // monitor went on checking while online, which gives a wrong second iteration the chance
        // to show up in the counts.
        QTRY_VERIFY_WITH_TIMEOUT(network.probes() > 10 && desk.service->get_config().last_sync_status.has_value(),
                                 20000);
        monitor->stop();
        QCOMPARE(desk.backups().size(), 1);
        QCOMPARE(desk.backups().first().content_writes, 1);
        const QString text = log.text();
        QCOMPARE(text.count(QStringLiteral("NetworkReconnectMonitor started.")), 1);
        // The first two probes both say offline, yet one line is expected: the log tells of
        // changes, not of checks.
        QCOMPARE(text.count(QStringLiteral("Network state changed: Online=False")), 1);
        QCOMPARE(text.count(QStringLiteral("Network state changed: Online=True")), 1);
        QCOMPARE(text.count(QStringLiteral("NetworkReconnectMonitor: Triggering immediate backup...")), 1);
        QVERIFY(text.contains(QStringLiteral("NetworkReconnectMonitor loop exited.")));
    }

    void a_change_to_online_backs_up_only_when_allowed_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<bool>("connected");
        // Each row breaks one condition and keeps the other two: the schedule is not continuous,
        // it is switched off, or Drive is not connected.
        QTest::newRow("daily") << true << SCHEDULE_DAILY << true;
        QTest::newRow("continuous but off") << false << SCHEDULE_CONTINUOUS << true;
        QTest::newRow("drive not connected") << true << SCHEDULE_CONTINUOUS << false;
    }
    void a_change_to_online_backs_up_only_when_allowed()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, frequency);
        QFETCH(bool, connected);
        SyncDesk desk;
        desk.service->update_config(enabled, frequency);
        if (!connected) desk.drive.service->disconnect();
        ScriptedNetwork network({false, true});
        CapturedLog log;
        const auto monitor = monitor_of(desk, network);
        monitor->start();
        // The online change must have been seen before the absence of a backup means anything;
        // without this wait the test would pass on a monitor that never probed.
        QTRY_VERIFY(log.text().contains(QStringLiteral("Network state changed: Online=True")));
        // Stopping first ends the loop, so the checks below look at a state that no longer
        // changes.
        monitor->stop();
        QVERIFY(desk.backups().isEmpty());
        QVERIFY(!log.text().contains(QStringLiteral("Triggering immediate backup")));
    }

    void the_monitor_probes_the_hosts_the_window_probes_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("the named host answers") << true;
        QTest::newRow("the named host refuses") << false;
    }

    void the_monitor_probes_the_hosts_the_window_probes()
    {
        QFETCH(bool, listening);
        QTcpServer host;
        // With no port given, the system picks a free one, so the test does not depend on a fixed
        // port.
        QVERIFY(host.listen(QHostAddress::LocalHost));
        const quint16 port = host.serverPort();
        // Closing after the port was read leaves an address where nothing listens, so the
        // connection is refused and the monitor must report offline.
        if (!listening) host.close();
        const QByteArray saved = qgetenv(kProbeHostsVariable);
        qputenv(kProbeHostsVariable, QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
        SyncDesk desk;
        // is_online is left unset here, so the monitor falls back on its own probe, which takes
        // its hosts from the variable set above.
        ReconnectDependencies deps;
        deps.scheduler = [&desk]() -> SyncService& { return *desk.service; };
        deps.drive = [&desk]() -> BackupDrive& { return *desk.drive.service; };
        deps.first_check = std::chrono::milliseconds(5);
        NetworkReconnectMonitor monitor(deps);
        CapturedLog log;
        QVERIFY(monitor.start());
        const QString said = QStringLiteral("Network state changed: Online=") + (listening ? "True" : "False");
        QTRY_VERIFY_WITH_TIMEOUT(log.text().contains(said), 10000);
        monitor.stop();
        // The variable belongs to the whole process; the earlier value goes back once the monitor
        // has stopped probing.
        qputenv(kProbeHostsVariable, saved);
    }

    void a_stop_before_the_first_check_makes_none()
    {
        SyncDesk desk;
        ScriptedNetwork network({true});
        ReconnectDependencies deps;
        deps.is_online = [&network] { return network.probe(); };
        deps.scheduler = [&desk]() -> SyncService& { return *desk.service; };
        // The first check lies far beyond the 5 seconds allowed below, so the test passes only if
        // stop() interrupts the wait instead of sitting it out.
        deps.first_check = std::chrono::seconds(30);
        NetworkReconnectMonitor monitor(deps);
        CapturedLog log;
        QElapsedTimer timer;
        timer.start();
        monitor.start();
        monitor.stop();
        QVERIFY(timer.elapsed() < 5000);
        // Stopping must not bring the pending check forward either: the network is never asked.
        QCOMPARE(network.probes(), 0);
        QVERIFY(log.text().contains(QStringLiteral("NetworkReconnectMonitor loop exited.")));
    }
};

QTEST_GUILESS_MAIN(ReconnectMonitorTest)
#include "test_reconnect_monitor.moc"
