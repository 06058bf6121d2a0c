/*
 * Prices reports from two tables loaded up front: the catalogue prices and the linked tests of an
 * id range. of() falls back to a report's first test only when it has no links.
 */
#include "data/repositories/stats_prices.h"

#include "data/row_scan.h"

ReportPrices::ReportPrices(Db& conn, qint64 first_id, qint64 last_id, qint64 reports) : conn_(conn), links_(first_id, last_id, reports)
{
    RowScan tests(conn, QStringLiteral("SELECT id, price FROM diagnostic_tests"));
    while (tests.next()) test_prices_.insert(tests.integer(0), tests.real(1));

    RowScan links(conn, QStringLiteral("SELECT report_id, test_id FROM report_tests WHERE report_id BETWEEN ? AND ?"),
                  {first_id, last_id});
    while (links.next()) {
        Linked& report = links_[links.integer(0)];
        // Set before the price lookup, so a report whose linked tests are all missing from the
        // catalogue has no price instead of falling back to its first test.
        report.linked = true;
        const auto price = test_prices_.constFind(links.integer(1));
        if (price == test_prices_.cend()) continue;
        report.sum += price.value();
        report.priced = true;
    }
}

ReportPrices::~ReportPrices() = default;

std::optional<double> ReportPrices::of(qint64 report_id)
{
    const Linked* report = links_.find(report_id);
    if (report && report->linked) return report->priced ? std::optional<double>(report->sum) : std::nullopt;
    // Prepared at the first report without links, then rebound for each later one.
    if (!first_test_) first_test_ = std::make_unique<RowScan>(conn_, QStringLiteral("SELECT test_id FROM reports WHERE id = ?"));
    first_test_->rebind({report_id});
    if (!first_test_->next()) return std::nullopt;
    const auto price = test_prices_.constFind(first_test_->integer(0));
    if (price == test_prices_.cend()) return std::nullopt;
    return price.value();
}
