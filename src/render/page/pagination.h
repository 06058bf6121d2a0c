#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "render/page/page_descriptor.h"
#include "render/page/signing_pathologist.h"
#include "render/report_heading.h"
#include "render/results/result_row.h"

#include <QList>
#include <QVariantMap>

#include <optional>

namespace PaginationManager {

// Splits a report into numbered A4 pages: header and footer bands on every page, the patient
// block first, one result table per test (long tables continue under a repeated header with
// their stripes carried on), then notes and signatures, and the sections the template repeats
// on every page. Never returns an empty list. In design mode sample data keep every section
// visible. Rows moved in are laid out in place rather than copied.
QList<PageDescriptor> paginate(const Json& settings, const std::optional<ReportHeading>& report, QList<ResultRow> rows,
                               SigningPathologists pathologists, const QVariantMap& layout_options,
                               bool design_mode = false);
// The same over the listed maps of the rows, read into rows once.
QList<PageDescriptor> paginate(const Json& settings, const std::optional<ReportHeading>& report, Records parameters,
                               SigningPathologists pathologists, const QVariantMap& layout_options,
                               bool design_mode = false);

PageDescriptor _make_page(const QVariantMap& hdr, const QVariantMap& ftr, const QList<PageBodySection>& body,
                          const QVariantMap& watermark, double mt, double mb);

// Design-mode stand-ins.
ReportHeading design_sample_report();
QList<ResultRow> design_sample_rows();

}  // namespace PaginationManager
