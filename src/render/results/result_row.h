#pragma once

#include "data/record.h"
#include "render/page/text_slice.h"
#include "render/results/range_patient.h"

#include <QList>
#include <QString>
#include <QVariant>

// One result row of a report as the form holds it, the report stores it and the painters read
// it: a parameter's result, a titre cell ("<antigen> (<dilution>)" in the antigen's group) or a
// finding's text. A row read from a map keeps that map: the keys it does not name (the row's
// id, the catalogue bounds a listing joins in) and the types and absence of those it does are
// written back as they came, so a row read and written back unchanged is the map it was.
struct ResultRow {
    // The row's own id where it has one: the stored result's, or the catalogue parameter's that
    // the form seeds a row with.
    QVariant id;
    QString parameter_name;
    QString parameter_group;
    // Null when the row has no value at all (no key, or null), as against an empty one.
    QString result_value;
    bool is_abnormal = false;
    QString unit;
    QString reference_range;
    // A catalogue parameter's lower bound, or its expected text ("Negative", "<1:80"), and its
    // upper bound.
    QString reference_low;
    QString reference_high;
    QString interpretation_name;
    QString interpretation_text;
    QVariant test_id;
    // Null when the row names no test at all (no such key), as against a null or empty name.
    QString test_name;
    // Whether the map held a null test name, which test_name reads as empty; never written.
    bool test_name_null = false;
    // The row's test's design, where a listing joins it in: its type and its configuration
    // (a map or its JSON text).
    QString report_type;
    QVariant report_config;

    // Set by pagination for the painters, never read from or written to a map: the part of the
    // row's text a page prints (a finding, or a row taller than a page, cut between pages), the
    // part of its interpretation and whether the page holds nothing but that part, the patient
    // its range is read for, and the column shares of its whole table.
    TextSlice slice;
    TextSlice interpretation_slice;
    bool interpretation_only = false;
    RangePatient patient;
    QList<double> column_shares;

    bool has_result() const { return !result_value.isNull(); }
    // Rows are the same when they write the same map.
    bool operator==(const ResultRow& other) const;

    static ResultRow from_record(const Record& row);
    // The map the row was read from with the fields changed since; a field set on a row not
    // read from a map is written when it holds anything.
    Record to_record() const;

private:
    Record stored_;
};

QList<ResultRow> result_rows_from_records(const Records& rows);
Records result_rows_to_records(const QList<ResultRow>& rows);
