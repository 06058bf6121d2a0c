#pragma once

#include <QSize>
#include <QString>

// The zoom of a printed page on screen, in whole percent from 30 to 200 in steps of 10. Whole
// steps, so zooming out and back in returns to exactly the page size it left.
class PageZoom {
public:
    static constexpr int MIN_PERCENT = 30;
    static constexpr int MAX_PERCENT = 200;
    static constexpr int STEP = 10;
    static constexpr int NORMAL = 100;

    int percent() const { return _percent; }
    double factor() const { return _percent / 100.0; }
    // Each says whether the zoom changed; at its end it stays where it is.
    bool zoom_in();
    bool zoom_out();
    bool reset();
    // A canvas of `width` x `height` at this zoom, fractions dropped.
    QSize scaled(int width, int height) const;
    // The percentage as the toolbars show it: "100%".
    QString text() const;

private:
    int _percent = NORMAL;
};
