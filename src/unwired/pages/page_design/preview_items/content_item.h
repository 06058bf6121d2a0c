#pragma once

#include "render/report_heading.h"
#include "render/results/result_row.h"
#include "unwired/pages/page_design/preview_items/section_content_item.h"

#include <QList>

#include <optional>

// The result section of the report page: per test of the report a title, a coloured column
// header and one four-column row per stored result ("Investigation", "Result", "Units",
// "Ref. Range"), striped, with sub-group headings and the abnormal colour for flagged rows.
// It shows the stored values as they are and never resizes itself: the height its table needs
// is kept for whoever places it. Inert under the pointer while it shows no table.
class ContentItem : public SectionContentItem {
public:
    ContentItem(double x, double y, double w, double h);

    // Draws the table afresh; with neither a report nor rows it shows the placeholder.
    void set_report_data(const std::optional<ReportHeading>& report, const QList<ResultRow>& rows);
    // Merges `s` as the base does, then draws the current report again.
    void apply_settings(const QVariantMap& s) override;

    // The height from the rectangle's top that the last drawn table needs, margins included;
    // nothing before the first table.
    std::optional<double> content_required_height() const { return _content_required_height; }

protected:
    bool _has_data() const override { return !_table_items.isEmpty(); }
    QList<PopupField> _get_popup_fields() const override;

    QList<QGraphicsItem*> _table_items;
    std::optional<ReportHeading> _current_report;
    QList<ResultRow> _current_rows;
    std::optional<double> _content_required_height;
};
