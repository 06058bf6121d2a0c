// Paints report pages on screen the way the designer shows them: one A4 page widget per page
// of a paginated report (patient block, result tables, notes, signatures, watermark), each
// repainted into a widget-sized pixmap. Prints the median and worst paint per page at 100 %
// and at 150 % over several rounds; the target is under 30 ms a page.
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "render/page/pagination.h"
#include "round_times.h"

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

namespace {

Records result_rows(int count)
{
    Records rows;
    for (int i = 0; i < count; ++i) {
        rows.append({{"parameter_name", QStringLiteral("Parameter %1").arg(i)},
                     {"result_value", QString::number(8 + i % 9)},
                     {"reference_range", "10 - 15"},
                     {"unit", "mg/dL"},
                     {"test_id", i / 20},
                     {"test_name", QStringLiteral("Panel %1").arg(i / 20)}});
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const Json styling = json_loads(QStringLiteral(
        R"({"watermark": {"enabled": true, "text": "CONFIDENTIAL", "opacity": 0.08}, "notes": {"notes_text": "<p>Fasting sample, <b>repeat</b> in six weeks.</p>"}})"));
    const ReportHeading report{.first_name = "Amal", .last_name = "Haddad", .age = "41", .sample_id = "S-2026-0042"};
    const SigningPathologists pathologists{{.name = "Dr. Rana Odeh", .designation = "Consultant Pathologist"}};
    const QVariantMap layout{{"section_spacing", 6}};
    const QList<PageDescriptor> pages =
        PaginationManager::paginate(styling, report, result_rows(120), pathologists, layout, false);

    std::printf("page widget paint, %lld pages, 5 rounds each, ms per page\n", static_cast<long long>(pages.size()));
    std::printf("%-6s %16s %16s %10s\n", "zoom", "median (mean)", "slowest median", "worst");
    for (const double zoom : {1.0, 1.5}) {
        double median_sum = 0;
        double slowest_median = 0;
        double worst = 0;
        for (const PageDescriptor& page : pages) {
            A4PageWidget widget(page, layout);
            widget.set_zoom_level(zoom);
            widget.setFixedSize(static_cast<int>(794 * zoom), static_cast<int>(1123 * zoom));
            QPixmap target(widget.size());
            int painted = 0;
            const RoundTimes t = time_rounds(
                5,
                [&] {
                    widget.render(&target);
                    return painted + 1;
                },
                painted);
            median_sum += t.median_ms;
            slowest_median = std::max(slowest_median, t.median_ms);
            worst = std::max(worst, t.worst_ms);
        }
        std::printf("%-5.0f%% %16.2f %16.2f %10.2f\n", zoom * 100, median_sum / pages.size(), slowest_median, worst);
    }
    return 0;
}
