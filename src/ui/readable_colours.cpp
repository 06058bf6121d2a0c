/*
 * Computes contrast from the relative luminance of two colours and shifts colours until text can
 * be read on them. readable_tile first picks the text by its worst ratio over the whole
 * background. It then passes each background colour that falls short through readable_on, with the
 * text as the fixed side.
 */
#include "ui/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLeastContrast = 4.5;
const QColor kLightText(0xFF, 0xFF, 0xFF);
const QColor kDarkText(0x0F, 0x17, 0x2A);

double channel(double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double least_contrast(const QColor& text, const QStringList& background)
{
    // 21 is the highest possible ratio, so an empty list scores 21 for both texts and the tie goes
    // to the light one.
    double least = 21;
    for (const QString& colour : background) least = std::min(least, contrast_ratio(text, QColor(colour)));
    return least;
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readable_on(const QColor& colour, const QColor& background, double least)
{
    QColor moved = colour;
    // Around 0.18 white and black contrast about equally (1.05 / 0.23 and 0.23 / 0.05 are both
    // near 4.6); below it there is more room on the light side.
    const bool lighten = luminance(background) < 0.18;
    // A hundred steps of 0.01 span the full lightness range, so the loop ends even when `least`
    // cannot be reached.
    for (int step = 0; step < 100 && contrast_ratio(moved, background) < least; ++step) {
        const float lightness = moved.lightnessF() + (lighten ? 0.01f : -0.01f);
        // A grey reports hue -1, which is raised to 0; its saturation of 0 keeps it grey.
        moved.setHslF(std::max(0.0f, moved.hslHueF()), moved.hslSaturationF(), std::clamp(lightness, 0.0f, 1.0f));
    }
    return moved;
}

ReadableTile readable_tile(const QStringList& background)
{
    ReadableTile tile;
    tile.text =
        least_contrast(kLightText, background) >= least_contrast(kDarkText, background) ? kLightText : kDarkText;
    for (const QString& colour : background) {
        const QColor given(colour);
        tile.background << (contrast_ratio(given, tile.text) >= kLeastContrast
                                ? colour
                                : readable_on(given, tile.text, kLeastContrast).name(QColor::HexRgb).toUpper());
    }
    return tile;
}
