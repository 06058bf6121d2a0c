#pragma once

#include "data/connection.h"
#include "data/repositories/reports.h"
#include "operations/report_sharing/report_sharing.h"
#include "operations/reports/reports_service.h"
#include "services/drive_desk.h"
#include "support/clinical_rows.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <stdexcept>

// What a share showed, in order: "progress <label> <value>", "close", "warn <title>: <text>",
// "fail <title>: <text>" (with " [progress open]" while the progress dialog was still up) and
// "link <name>: <link>".
class RecordingShareScreen final : public ShareScreen {
public:
    void show_progress(const QString& label, int value) override
    {
        progress_open = true;
        events << QStringLiteral("progress %1 %2").arg(label).arg(value);
    }
    void close_progress() override
    {
        if (progress_open) events << QStringLiteral("close");
        progress_open = false;
    }
    void process_events() override { ++idle_calls; }
    void warn(const QString& title, const QString& text) override
    {
        events << box(QStringLiteral("warn"), title, text);
    }
    void fail(const QString& title, const QString& text) override
    {
        events << box(QStringLiteral("fail"), title, text);
    }
    void show_link(const QString& patient_name, const QString& link) override
    {
        if (link_fails) throw std::runtime_error("no QR for that");
        events << QStringLiteral("link %1: %2").arg(patient_name, link);
    }

    QStringList events;
    bool progress_open = false;
    bool link_fails = false;
    int idle_calls = 0;

private:
    QString box(const QString& kind, const QString& title, const QString& text) const
    {
        return QStringLiteral("%1 %2: %3%4")
            .arg(kind, title, text, progress_open ? QStringLiteral(" [progress open]") : QString());
    }
};

// A report form payload: `rows` results under the first test, each valued `value` and the
// row's number.
inline Record share_report_payload(qint64 patient, qint64 sample, const QVariantList& test_ids,
                                   const QString& first_test, int rows, const QString& value)
{
    QVariantList params;
    for (int i = 0; i < rows; ++i) {
        params << QVariantMap{{QStringLiteral("parameter_name"), QStringLiteral("Parameter %1").arg(i)},
                              {QStringLiteral("result_value"), value + QString::number(i)},
                              {QStringLiteral("reference_range"), QStringLiteral("5 - 20")}};
    }
    return {{QStringLiteral("patient_id"), patient},
            {QStringLiteral("test_ids"), test_ids},
            {QStringLiteral("report_date"), QStringLiteral("2026-03-05")},
            {QStringLiteral("result_text"), QString()},
            {QStringLiteral("test_groups"), QVariantList{QVariantMap{{QStringLiteral("test_id"), test_ids.first()},
                                                                     {QStringLiteral("test_name"), first_test},
                                                                     {QStringLiteral("params"), params}}}},
            {QStringLiteral("sample_id"), sample}};
}

// A report as the form stores it, with a patient and a sample of its own.
inline qint64 stored_share_report(Db& conn, const QString& first, const QString& last, const QStringList& tests,
                                  int rows = 3, const QString& value = QStringLiteral("1"))
{
    const qint64 patient = add_patient(conn, first, last);
    static int labels = 0;
    const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-%1").arg(++labels));
    QVariantList test_ids;
    for (const QString& name : tests) test_ids << add_test(conn, name);
    return ReportsService(conn).create(
        report_entry_from_record(share_report_payload(patient, sample, test_ids, tests.first(), rows, value)),
        QVariant());
}

// The loopback Drive behind the real client, the program's database with stored reports, a
// temporary folder of the test's own (TMPDIR) and an upload clock that moves `clock_step`
// seconds every time it is read.
struct SharingDesk {
    SharingDesk() : saved_tmpdir_(qgetenv("TMPDIR")) { qputenv("TMPDIR", tmp_.path().toUtf8()); }
    ~SharingDesk() { qputenv("TMPDIR", saved_tmpdir_); }
    SharingDesk(const SharingDesk&) = delete;
    SharingDesk& operator=(const SharingDesk&) = delete;

    Db& conn() { return drive.db.conn(); }

    qint64 stored_report(const QString& first, const QString& last, const QStringList& tests, int rows = 3,
                         const QString& value = QStringLiteral("1"))
    {
        return stored_share_report(conn(), first, last, tests, rows, value);
    }

    // The list row the page hands over.
    Record row(qint64 report_id)
    {
        for (const Record& report : list_reports(conn())) {
            if (report.value(QStringLiteral("id")).toLongLong() == report_id) return report;
        }
        return {{QStringLiteral("id"), report_id}};
    }

    SharePlatform platform()
    {
        return {[this]() -> ReportDrive& { return *drive.service; },
                [this] {
                    const double now = clock;
                    clock += clock_step;
                    return now;
                }};
    }

    ShareOutcome share(qint64 report_id)
    {
        const SharePlatform used = platform();
        return ReportsService(conn()).share_by_link(report_header_from_record(row(report_id)), used, screen);
    }

    // What is left in the test's temporary folder.
    QStringList temporary_entries() const
    {
        return QDir(tmp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    qint64 link_rows() { return count_rows(conn(), QStringLiteral("report_share_links")); }

    DriveDesk drive;
    RecordingShareScreen screen;
    double clock = 1000;
    double clock_step = 0;

private:
    QTemporaryDir tmp_;
    QByteArray saved_tmpdir_;
};
