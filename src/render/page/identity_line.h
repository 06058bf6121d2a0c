#pragma once

#include "render/report_heading.h"

#include <QRectF>
#include <QString>

class QPainter;

// The line that names the patient at the top of a continuation page that does not repeat the
// patient block, so that no sheet of a report stands without its patient.
inline constexpr double kIdentityLineHeight = 16;

// "Mrs. Asha Rao  ·  Patient ID: 12  ·  Sample ID: SMP-0A1B2C3D": the parts the report holds;
// empty when it holds none of them.
QString patient_identity(const ReportHeading& report);

// The identity on the left of the line, over a hairline. The page number is the footer's alone.
void paint_identity_line(QPainter& painter, const QRectF& rect, const QString& identity);
