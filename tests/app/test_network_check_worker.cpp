// The network probe against loopback servers only: one that accepts, a closed port and one
// that never answers.
#include "app/network_check_worker.h"
#include "fakes/silent_tcp_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

enum class Peer { Open, Closed, Silent };

// Applied to each target on its own, so a run with two silent targets takes at least 600 ms.
constexpr int kTimeoutMs = 300;

// One loopback port of each kind, alive for the test.
class Peers {
public:
    // `closing` listens just long enough for the system to give it a free port. It is destroyed at
    // the end of the constructor, after which nothing listens on that port and connections to it
    // are refused. The open server is a member and stays up as long as the object.
    Peers()
    {
        open_.listen(QHostAddress::LocalHost);
        QTcpServer closing;
        closing.listen(QHostAddress::LocalHost);
        closed_port_ = closing.serverPort();
    }

    QPair<QHostAddress, quint16> target(Peer peer) const
    {
        switch (peer) {
        case Peer::Open: return {QHostAddress::LocalHost, open_.serverPort()};
        case Peer::Closed: return {QHostAddress::LocalHost, closed_port_};
        case Peer::Silent: return {QHostAddress::LocalHost, silent_.port()};
        }
        // Reached only by a value outside the enum; each named kind returns above.
        return {};
    }

private:
    QTcpServer open_;
    quint16 closed_port_ = 0;
    SilentTcpServer silent_;
};

}  // namespace

// Lets Peer be used as a test data column and fetched with QFETCH. The macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Peer)

class NetworkCheckWorkerTest : public QObject {
    Q_OBJECT

private slots:
    void a_local_address_without_a_lease_means_offline_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("offline");
        QTest::newRow("link-local") << "169.254.10.20" << true;
        QTest::newRow("unspecified") << "0.0.0.0" << true;
        QTest::newRow("private lease") << "192.168.1.20" << false;
        QTest::newRow("169.25 is not link-local") << "169.25.4.1" << false;
        QTest::newRow("loopback") << "127.0.0.1" << false;
    }
    void a_local_address_without_a_lease_means_offline()
    {
        QFETCH(QString, address);
        QFETCH(bool, offline);
        QCOMPARE(local_address_means_offline(address), offline);
    }

    // The column `timeouts` counts the silent targets that have to be waited out before the answer
    // is known. A refusal comes at once and adds nothing, and a target after the first that
    // accepts no longer matters.
    void the_first_target_that_accepts_means_online_data()
    {
        QTest::addColumn<Peer>("first");
        QTest::addColumn<Peer>("second");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("timeouts");
        QTest::newRow("first accepts") << Peer::Open << Peer::Closed << true << 0;
        QTest::newRow("first refuses, second accepts") << Peer::Closed << Peer::Open << true << 0;
        QTest::newRow("first silent, second accepts") << Peer::Silent << Peer::Open << true << 1;
        QTest::newRow("both refuse") << Peer::Closed << Peer::Closed << false << 0;
        QTest::newRow("both silent") << Peer::Silent << Peer::Silent << false << 2;
    }
    void the_first_target_that_accepts_means_online()
    {
        QFETCH(Peer, first);
        QFETCH(Peer, second);
        QFETCH(bool, online);
        QFETCH(int, timeouts);
        const Peers peers;
        _NetworkCheckWorker worker(
            {QHostAddress::LocalHost, 80, {peers.target(first), peers.target(second)}, kTimeoutMs});
        QSignalSpy results(&worker, &_NetworkCheckWorker::result);
        QElapsedTimer took;
        took.start();
        worker.start();
        // Far above the longest expected run of two time-outs, so only a hanging worker fails
        // here.
        QVERIFY(worker.wait(10000));
        // wait() runs no event loop, so a result queued to this thread is delivered only while
        // QTRY_COMPARE is waiting.
        QTRY_COMPARE(results.size(), 1);
        QCOMPARE(results.first().first().toBool(), online);
        // Each silent target is waited on for its whole time-out.
        QVERIFY(took.elapsed() >= timeouts * kTimeoutMs);
    }

    void the_probe_hosts_come_from_one_variable_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<QString>("route");
        const QStringList resolvers{"1.1.1.1:53", "8.8.8.8:53"};
        QTest::newRow("one loopback port") << "127.0.0.1:9" << QStringList{"127.0.0.1:9"} << "127.0.0.1";
        // Blanks around an item are dropped, and the port is what follows the last colon: "::1:9"
        // is the address ::1 with port 9.
        QTest::newRow("two, blanks around")
            << " 127.0.0.1:7 , ::1:9" << QStringList{"127.0.0.1:7", "::1:9"} << "127.0.0.1";
        // Skipped are an item without a port, port 0, an empty host and a port above 65535. The
        // first valid item also supplies the route target.
        QTest::newRow("bad items skipped")
            << "nohost,127.0.0.1:0,:80,127.0.0.1:99999,127.0.0.2:8" << QStringList{"127.0.0.2:8"} << "127.0.0.2";
        QTest::newRow("nothing valid: the public resolvers") << "localhost:80" << resolvers << "8.8.8.8";
        QTest::newRow("unset: the public resolvers") << "" << resolvers << "8.8.8.8";
    }
    void the_probe_hosts_come_from_one_variable()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, hosts);
        QFETCH(QString, route);
        // The variable belongs to the whole process, so its value is put back right after the call
        // and before any check can leave the function. If it was unset it ends up empty, which
        // counts the same.
        const QByteArray kept = qgetenv(kProbeHostsVariable);
        qputenv(kProbeHostsVariable, value.toUtf8());
        const NetworkProbeTargets targets = default_probe_targets();
        qputenv(kProbeHostsVariable, kept);
        QStringList found;
        for (const auto& [host, port] : targets.reachability)
            found << host.toString() + QLatin1Char(':') + QString::number(port);
        QCOMPARE(found, hosts);
        QCOMPARE(targets.route_target.toString(), route);
    }

    // Holds only when the suite is run with the variable naming loopback addresses. Without it
    // default_probe_targets() gives the public resolvers and this test fails.
    void the_suite_never_probes_off_the_machine()
    {
        for (const auto& [host, port] : default_probe_targets().reachability) QVERIFY(host.isLoopback());
    }
};

QTEST_MAIN(NetworkCheckWorkerTest)
#include "test_network_check_worker.moc"
