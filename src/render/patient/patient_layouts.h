#pragma once

#include "render/patient/patient_fields.h"

#include <QRectF>
#include <QVariantMap>

class PatientFieldPainter;

// Where the fields go: the text area left beside or below the code image.
struct PatientTextArea {
    double x0;
    double y0;
    double content_avail_w;
};

// Arranges `fields` in the block's layout ("Compact", "3-Column", "Vertical", "Table", or the
// column layout for any other name), draws the border or bottom line and returns the block
// height, never less than the rectangle's.
double layout_patient_fields(PatientFieldPainter& fp, const QRectF& rect, const QVariantMap& settings,
                             const QList<PatientField>& fields, PatientTextArea area);

// The narrowest text area in which the block's layout prints every label of `fields` whole,
// each with room beside it for the start of its value; 0 for the one-line "Compact" layout,
// which has no labels.
double label_room(const PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields);
