#include "data/repositories/stats_prices.h"

#include "data/repositories/stats_scan.h"

namespace {

// Ids of one database run almost without gaps; past this spread a hash is the smaller table.
constexpr qint64 kOffsetTableSpread = 8;

}  // namespace

ReportPrices::ReportPrices(Db& conn, qint64 first_id, qint64 last_id, qint64 reports) : conn_(conn), first_id_(first_id)
{
    RowScan tests(conn, QStringLiteral("SELECT id, price FROM diagnostic_tests"));
    while (tests.next()) test_prices_.insert(tests.integer(0), tests.real(1));

    const qint64 spread = last_id - first_id + 1;
    if (spread > 0 && spread <= kOffsetTableSpread * reports + 1024) {
        by_offset_.resize(static_cast<size_t>(spread));
    } else {
        by_id_.reserve(reports);
    }
    RowScan links(conn, QStringLiteral("SELECT report_id, test_id FROM report_tests WHERE report_id BETWEEN ? AND ?"),
                  {first_id, last_id});
    while (links.next()) {
        Linked& report = slot(links.integer(0));
        report.linked = true;
        const auto price = test_prices_.constFind(links.integer(1));
        if (price == test_prices_.cend()) continue;
        report.sum += price.value();
        report.priced = true;
    }
}

ReportPrices::~ReportPrices() = default;

ReportPrices::Linked& ReportPrices::slot(qint64 report_id)
{
    if (!by_offset_.empty()) return by_offset_[static_cast<size_t>(report_id - first_id_)];
    return by_id_[report_id];
}

const ReportPrices::Linked* ReportPrices::find(qint64 report_id) const
{
    if (!by_offset_.empty()) {
        const qint64 offset = report_id - first_id_;
        if (offset < 0 || offset >= static_cast<qint64>(by_offset_.size())) return nullptr;
        return &by_offset_[static_cast<size_t>(offset)];
    }
    const auto found = by_id_.constFind(report_id);
    return found == by_id_.cend() ? nullptr : &found.value();
}

std::optional<double> ReportPrices::of(qint64 report_id)
{
    const Linked* report = find(report_id);
    if (report && report->linked) return report->priced ? std::optional<double>(report->sum) : std::nullopt;
    if (!first_test_) first_test_ = std::make_unique<RowScan>(conn_, QStringLiteral("SELECT test_id FROM reports WHERE id = ?"));
    first_test_->rebind({report_id});
    if (!first_test_->next()) return std::nullopt;
    const auto price = test_prices_.constFind(first_test_->integer(0));
    if (price == test_prices_.cend()) return std::nullopt;
    return price.value();
}
