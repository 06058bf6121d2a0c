#pragma once

#include "render/patient/patient_fields.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

class QGraphicsItem;

// One laying out of the patient block's entries as child items of `parent` inside the text
// area: "Compact", "Table", "3-Column", "Vertical", or "Horizontal" for any other layout name.
// Every item it creates is appended to `items`. Texts are plain and run past their columns.
class PatientBlockLayout {
public:
    PatientBlockLayout(QGraphicsItem* parent, const QVariantMap& settings, QList<QGraphicsItem*>& items);

    void lay_out(const QList<PatientField>& entries, double x0, double y0, double avail_w);
    // One label/value pair at (px, py) by the label position; returns where the next pair starts.
    double _draw_field(double px, double py, const QString& lbl, const QString& val, bool lbl_bold = false,
                       bool val_bold = true);

private:
    void compact(const QList<PatientField>& entries, double x0, double y0, double avail_w);
    void table(const QList<PatientField>& entries, double x0, double y0, double avail_w);
    void three_column(const QList<PatientField>& entries, double x0, double y0, double avail_w);
    void vertical(const QList<PatientField>& entries, double x0, double y0);
    void horizontal(const QList<PatientField>& entries, double x0, double y0, double avail_w);

    QGraphicsItem* text(const QString& content, const QColor& colour, double point_size, bool bold, double x, double y);
    void bar(double x, double y, double w, double h, const QColor& fill);
    int column_count() const;

    QGraphicsItem* parent_;
    const QVariantMap& settings_;
    QList<QGraphicsItem*>& items_;
    QColor text_color_;
    QColor label_color_;
    double font_size_;
    QString label_position_;
};
