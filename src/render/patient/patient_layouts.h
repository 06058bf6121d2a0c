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

// The narrowest text areas in which the block's layout prints `fields`; 0 for the one-line
// "Compact" layout, which has no labels.
struct FieldRoom {
    // Every label whole, with room beside it for the start of its value.
    double labels = 0;
    // Every label whole and every word of the values unbroken (a name, a sample ID).
    double whole_values = 0;
};
FieldRoom field_room(const PatientFieldPainter& fp, const QVariantMap& settings, const QList<PatientField>& fields);
