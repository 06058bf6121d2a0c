#pragma once

#include <QProcess>
#include <QString>

// A cupsd of its own for tests and benches: its configuration, spool and logs in `folder`, a
// free loopback port, and queues whose jobs' documents are written to files. While it runs,
// CUPS_SERVER of this process names it, so libcups and Qt's print support talk to it alone.
class PrivateCupsServer {
public:
    explicit PrivateCupsServer(const QString& folder);
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    // False, with the reason in why_not(), when cupsd is not installed or did not start.
    bool running() const { return why_not_.isEmpty(); }
    bool installed() const { return installed_; }
    QString why_not() const { return why_not_; }

    // Adds an accepting, enabled queue; returns false when lpadmin fails.
    bool add_queue(const QString& name);
    // Runs one of the CUPS admin commands (cupsreject, cupsdisable, lpadmin ...) on the server.
    bool admin(const QString& program, const QStringList& arguments);

    // The documents the queues have printed so far, in the order of their jobs.
    QStringList documents() const;
    // Waits (up to the bound) until at least `count` documents are there; returns them.
    QStringList wait_for_documents(int count, int timeout_ms = 30000) const;

private:
    QString folder_;
    QString why_not_;
    bool installed_ = false;
    QProcess cupsd_;
};
