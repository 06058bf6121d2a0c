#pragma once

#include "ui/theme.h"

#include <QString>

// The grey backdrop the designers' pages sit on, its scroll and the scroll's bars, by their names.
// These join the application sheet; the invoice designer also sets them on its scroll, whose preview
// dialog's own background rule would otherwise reach everything it holds.
QString page_backdrop_rules(const Theme& t);
