#pragma once

#include "render/results/result_design.h"
#include "render/results/result_row.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <utility>

class ReportsService;
class QFrame;
class QPushButton;
class QWidget;

// Where a rows block puts what it makes, and whether its reference-range header may offer the
// in-place correction of catalogue ranges (null `reports` or no right: no edit button).
struct RowsBlockContext {
    QList<QWidget*>* parameter_rows;
    ReportsService* reports;
    bool can_correct_ranges;
};

// A container with the column header (reference-range and positive/negative tests) and one row
// per catalogue parameter, each seeded with its carried-over result and abnormal flag (by
// result_key) when there is one; made inside `parent`, the body it goes into.
QWidget* build_result_rows_widget(const QList<ResultRow>& params, const QVariant& test_id, const QString& test_name,
                                  const QString& grp_name, const QString& report_type, const ResultDesign& design,
                                  const QHash<QString, QString>& existing_results, const QSet<QString>& flagged_results,
                                  const RowsBlockContext& context, QWidget* parent);

// The captions of a block; for a reference-range block with rows and the right, the "✏ Edit"
// toggle whose switch-off writes the corrected ranges and units back to the catalogue.
QWidget* create_type_header_row(const QString& report_type, const ResultDesign& design = {},
                                QWidget* rows_container = nullptr, ReportsService* reports = nullptr,
                                bool can_correct_ranges = false);

// The coloured bar above a named sub-group, and its collapse button.
std::pair<QFrame*, QPushButton*> create_subgroup_header(const QString& grp_name, QWidget* parent = nullptr);
