#pragma once

#include "data/dashboard_groups.h"
#include "operations/common/service_base.h"
#include "operations/dashboard/dashboard_figures.h"
#include "operations/dashboard/hierarchy_doctor.h"
#include "operations/doctor_commissions/commission_book.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The home page's figures and the doctors' commission tree. Each write commits, or throws with the database as it was.
class DashboardService : public ServiceBase {
public:
    explicit DashboardService(Db& db) : ServiceBase(db) {}

    // The chart groups a user who may see everything sees.
    static constexpr DashboardGroups EVERY_GROUP{.revenue = true, .reports = true, .categories = true};

    // The overview and the chart groups asked for, read on a pool thread: DashboardFigures in
    // the QVariant.
    std::function<QVariant()> figures_read(const DashboardGroups& groups) const;
    // figures_read(groups) started now on a pool thread, before anything asks for it: the job it
    // gives waits for that read and gives its figures, or its error. Empty when figures_read is.
    std::function<QVariant()> figures_read_started(const DashboardGroups& groups) const;
    // Every doctor with the clinic it works at and what it brought in, read on a pool thread: a
    // QList<HierarchyDoctor> in the QVariant.
    std::function<QVariant()> hierarchy_read() const;

    // Every doctor's commissions by month, read on a pool thread: a CommissionBook in the QVariant.
    std::function<QVariant()> commission_book_read() const;
    // The patients and tests of the doctor's month ("yyyy-MM").
    QList<CommissionPatient> commission_month(const CommissionDoctor& doctor, const QString& month) const;
    // Writes the doctor's statement (write_commission_pdf); false, writing nothing, when it has no line.
    bool write_commission_statement(qint64 doctor_id, const QString& month, const QDate& today,
                                    const QString& path) const;
    // The folder set for downloaded reports; empty when none is set.
    QString report_download_folder() const;
};
