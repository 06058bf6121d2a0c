#pragma once

#include "data/repositories/stats_id_table.h"

#include <QHash>

#include <memory>
#include <optional>

class Db;
class RowScan;

// What a report is worth on the dashboard: the current catalogue prices of its linked tests
// added up, or its first test's price when no test is linked. A report none of whose tests is
// in the catalogue has no worth (it adds nothing and makes no day or month appear).
class ReportPrices {
public:
    // Reads the links of the reports numbered first_id..last_id, of which about `reports` will be
    // asked for.
    ReportPrices(Db& conn, qint64 first_id, qint64 last_id, qint64 reports);
    ~ReportPrices();
    ReportPrices(const ReportPrices&) = delete;
    ReportPrices& operator=(const ReportPrices&) = delete;

    // The worth of a report in the range; an unlinked report's first test is looked up.
    std::optional<double> of(qint64 report_id);

private:
    struct Linked {
        double sum = 0;
        bool linked = false;
        bool priced = false;
    };

    Db& conn_;
    QHash<qint64, double> test_prices_;
    IdTable<Linked> links_;
    std::unique_ptr<RowScan> first_test_;
};
