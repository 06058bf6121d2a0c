#pragma once

#include "data/repositories/stats_clock.h"
#include "operations/dashboard/dashboard_service.h"
#include "support/repo_database.h"
#include "support/time_zone.h"

#include <QDateTime>
#include <QTimeZone>

// The program's database on India's clock, "now" fixed at 15 June 2026 20:00 UTC, with rows for
// referring doctors and the reports of their samples.
struct CommissionFixture {
    qint64 doctor(const QString& name, const QVariant& percent, const QVariant& contact = {})
    {
        const qint64 id = db.add_doctor(name);
        db.conn().execute(QStringLiteral("UPDATE doctors SET commission_percent = ?, contact_number = ? WHERE id = ?"),
                          {percent, contact, id});
        db.conn().commit();
        return id;
    }

    // A report of `patient` for `test` on `sample`, stamped `created_at` (UTC text).
    qint64 report_on(qint64 sample, qint64 patient, qint64 test, const QString& created_at,
                     const QString& report_date = QStringLiteral("2026-05-10"))
    {
        const qint64 report = db.add_report(patient, test, report_date, created_at);
        db.link_report_sample(report, sample);
        return report;
    }

    TimeZoneForTest zone{"IST-5:30"};
    FixedStatsClock clock{QDateTime(QDate(2026, 6, 15), QTime(20, 0), QTimeZone::utc())};
    RepoDatabase db;
    DashboardService dashboard{db.conn()};
};
