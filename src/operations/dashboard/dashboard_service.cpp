/*
 * Hands out the home page's larger reads as jobs that work on a connection given to them and
 * return a typed value in a QVariant. The month, statement and folder calls run at once on the
 * service's db().
 */
#include "operations/dashboard/dashboard_service.h"

#include "data/repositories/stats.h"
#include "operations/doctor_commissions/commission_pdf.h"
#include "operations/settings/app_settings.h"

#include <future>

std::function<QVariant()> DashboardService::figures_read(const DashboardGroups& groups) const
{
    // The groups are captured by value because the job may run after this call has returned.
    return read_off_thread([groups](Db& conn) {
        return QVariant::fromValue(dashboard_figures_from_record(load_dashboard_figures(conn, groups)));
    });
}

std::function<QVariant()> DashboardService::figures_read_started(const DashboardGroups& groups) const
{
    std::function<QVariant()> read = figures_read(groups);
    if (!read) return {};
    // A failed read's error reaches the one who waits, as if the read ran there.
    std::shared_future<QVariant> running = std::async(std::launch::async, std::move(read)).share();
    // The shared_future can be copied, as std::function requires of what it holds, and get() can
    // be called more than once. The last copy of a future from std::async waits in its destructor,
    // so dropping the job unrun still blocks until the read ends.
    return [running] { return running.get(); };
}

std::function<QVariant()> DashboardService::hierarchy_read() const
{
    return read_off_thread([](Db& conn) {
        QList<HierarchyDoctor> doctors;
        for (const Record& row : get_doctors_hierarchy(conn)) doctors << hierarchy_doctor_from_record(row);
        return QVariant::fromValue(doctors);
    });
}

std::function<QVariant()> DashboardService::commission_book_read() const
{
    return read_off_thread([](Db& conn) { return QVariant::fromValue(load_commission_book(conn)); });
}

QList<CommissionPatient> DashboardService::commission_month(const CommissionDoctor& doctor, const QString& month) const
{
    return load_commission_month(db(), doctor, month);
}

bool DashboardService::write_commission_statement(qint64 doctor_id, const QString& month, const QDate& today,
                                                  const QString& path) const
{
    return write_commission_pdf(db(), doctor_id, month, today, path);
}

QString DashboardService::report_download_folder() const
{
    return read_app_setting(db(), QStringLiteral("report_download_path")).value_or(QString());
}
