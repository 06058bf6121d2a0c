#pragma once

#include "render/patient/patient_fields.h"
#include "render/report_heading.h"
#include "unwired/pages/page_design/preview_items/section_content_item.h"

#include <QStringList>

#include <optional>

// The patient block of the report page: the report's patient fields in one of five layouts with
// an optional QR Code or barcode, drawn from the section's own settings. Inert under the pointer
// until a report is laid out in it.
class PatientInfoItem : public SectionContentItem {
public:
    static const QStringList DEFAULT_FIELD_ORDER;

    PatientInfoItem(double x, double y, double w, double h);

    // Lays the block out afresh for `report`; no report shows the placeholder.
    void set_report_data(const std::optional<ReportHeading>& report);
    // Merges `s` as the base does, then lays the current report out again.
    void apply_settings(const QVariantMap& s) override;

protected:
    bool _has_data() const override { return _has_patient_data; }
    QList<PopupField> _get_popup_fields() const override;
    // The panel's copy: the column count as a whole number and both spellings of the name's
    // bold flags kept equal, then merged, re-applied and announced.
    void _on_popup_applied(const QVariantMap& new_settings) override;
    // The visible entries in display order; completes `field_order` in the settings first.
    QList<PatientField> _collect_fields(const ReportHeading& report);

    QList<QGraphicsItem*> _data_items;
    bool _has_patient_data = false;
    std::optional<ReportHeading> _current_report;

private:
    void clear_block();
    // Places the code image and narrows or lowers the text area around it; nothing when no
    // image can be made.
    void place_code_image(const ReportHeading& report, double& x0, double& y0, double& avail_w);
    // The text the code carries for a barcode_content kind; the item's own custom text first.
    QString code_content(const ReportHeading& report) const;
};
