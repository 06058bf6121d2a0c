#include "render/invoice/invoice_pagination.h"

#include "render/invoice/invoice_sections.h"
#include "render/invoice/invoice_settings.h"
#include "render/settings_values.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kTable = QStringLiteral("table");

// Lays sections down page by page from the top, starting a page when one does not fit.
class Pager {
public:
    Pager(double top, double limit) : top_(top), limit_(limit), y_(top) { pages_.append(InvoicePageSlices()); }

    void place(const QString& section, const InvoiceBlock& block)
    {
        if (block.height <= 0 && block.gap <= 0) return;
        if (!fits(block.height)) new_page();
        pages_.last().append({section, {}});
        advance(block.advance());
    }

    void place_table(const TableMeasure& table, qsizetype item_count)
    {
        if (!table.shown) return;
        qsizetype first = 0;
        do {
            const qsizetype remaining = item_count - first;
            // A header row never stands alone at the foot of a page.
            const qsizetype least = std::min<qsizetype>(remaining, 1);
            if (!fits(table.fixed + least * table.per_row)) new_page();
            const qsizetype rows = std::clamp(rows_fitting(table, remaining), least, remaining);
            pages_.last().append({kTable, {first, rows}});
            advance(table.slice_block(rows).advance());
            first += rows;
            if (first < item_count) new_page();
        } while (first < item_count);
    }

    // Starts a new page unless `height` fits below what the page holds.
    void keep_together(double height)
    {
        if (!fits(height)) new_page();
    }

    QList<InvoicePageSlices> pages() const { return pages_; }

private:
    // A page with nothing on it takes anything, so a section taller than a page still shows.
    bool fits(double height) const { return !used_ || y_ + height <= limit_; }

    qsizetype rows_fitting(const TableMeasure& table, qsizetype remaining) const
    {
        if (table.per_row <= 0) return remaining;
        const double room = std::floor((limit_ - y_ - table.fixed) / table.per_row);
        return room <= 0 ? 0 : static_cast<qsizetype>(std::min(room, static_cast<double>(remaining)));
    }

    void advance(double by)
    {
        y_ += by;
        used_ = true;
    }

    void new_page()
    {
        if (!used_) return;
        pages_.append(InvoicePageSlices());
        y_ = top_;
        used_ = false;
    }

    double top_;
    double limit_;
    double y_;
    bool used_ = false;
    QList<InvoicePageSlices> pages_;
};

// Sections from `from` on, together: their advances but the last one's gap.
double height_together(const QStringList& order, qsizetype from, const InvoiceValues& v)
{
    double height = 0;
    double last_gap = 0;
    for (qsizetype i = from; i < order.size(); ++i) {
        const InvoiceBlock block = section_block(order.at(i), v);
        if (block.height <= 0 && block.gap <= 0) continue;
        height += block.advance();
        last_gap = block.gap;
    }
    return height - last_gap;
}

}  // namespace

QList<InvoicePageSlices> paginate_invoice(const InvoiceValues& v, qsizetype item_count, double top, double limit)
{
    const QStringList order = setting(v.s, QStringLiteral("section_order"), invoice_section_names()).toStringList();
    const TableMeasure table = table_measure(v);
    const qsizetype last_table = table.shown ? order.lastIndexOf(kTable) : -1;
    Pager pager(top, limit);
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (last_table >= 0 && i == last_table + 1) pager.keep_together(height_together(order, i, v));
        const QString& name = order.at(i);
        if (name == kTable) {
            pager.place_table(table, item_count);
        } else {
            pager.place(name, section_block(name, v));
        }
    }
    return pager.pages();
}
