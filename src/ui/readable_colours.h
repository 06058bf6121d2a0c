#pragma once

#include <QColor>
#include <QStringList>

// The WCAG contrast ratio of two colours, from 1 (alike) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);

// `colour` made lighter or darker, away from `background`, only as far as needed for the two
// to reach `least` : 1; a colour that reaches it already comes back as it is.
QColor readable_on(const QColor& colour, const QColor& background, double least = 4.5);

// Text on a coloured tile: white or a near-black, whichever stands out better over the whole
// background, and the background's colours, each made lighter or darker only as far as the text
// needs to reach 4.5 : 1 on it.
struct ReadableTile {
    QStringList background;
    QColor text;
};
ReadableTile readable_tile(const QStringList& background);
