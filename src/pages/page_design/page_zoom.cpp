/*
 * Steps a whole percentage and clamps it at both ends, reporting whether it moved: from 200,
 * zoom_in stays at 200 and returns false.
 */
#include "pages/page_design/page_zoom.h"

#include <algorithm>

bool PageZoom::zoom_in()
{
    const int next = std::min(_percent + STEP, MAX_PERCENT);
    const bool changed = next != _percent;
    _percent = next;
    return changed;
}

bool PageZoom::zoom_out()
{
    const int next = std::max(_percent - STEP, MIN_PERCENT);
    const bool changed = next != _percent;
    _percent = next;
    return changed;
}

bool PageZoom::reset()
{
    const bool changed = _percent != NORMAL;
    _percent = NORMAL;
    return changed;
}

// Multiplies before dividing to keep integer precision: 595 x 842 at 110% gives 654 x 926.
QSize PageZoom::scaled(int width, int height) const { return {width * _percent / 100, height * _percent / 100}; }

QString PageZoom::text() const { return QString::number(_percent) + QLatin1Char('%'); }
