#pragma once

#include "render/page/signing_pathologist.h"

#include <QRectF>
#include <QVariantMap>

class QPainter;

namespace PageRenderer {

// The signing pathologists: per record its name (bold), designation and education, with an
// optional signature image before, after, left or right of the text; side by side
// ("Horizontal", spread by `justify_content`) or stacked. Returns the height used: 0 for no
// pathologists outside the designer, the rectangle's height for the designer placeholder.
double render_pathologist(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                          const SigningPathologists& pathologists);

}  // namespace PageRenderer
