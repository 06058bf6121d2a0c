#pragma once

#include "ui/named_colours.h"

#include <QString>

// The toolkit's own fixed colours, alike in every theme.

// The ink an icon is drawn in when its caller names none; also the mask a ribbon icon's fill
// is poured into.
inline const QString ICON_DEFAULT_INK = fixed_colours::black;

// The splash card is always light: the product's name, the status line, and the text shown
// instead of the animation when it is missing.
inline const QString SPLASH_TITLE = fixed_colours::slate_800;
inline const QString SPLASH_STATUS = fixed_colours::slate_500;
inline const QString SPLASH_LOADING = fixed_colours::blue_500;

// The share dialog's link to the report online and its WhatsApp button.
inline const QString SHARE_LINK = fixed_colours::blue_600;
inline const QString SHARE_WHATSAPP_BUTTON = fixed_colours::emerald_500;

// A field's focus highlight while the theme has not filled its colours yet: accent, surface and
// text.
inline const QString NAV_FALLBACK_ACCENT = fixed_colours::brand_blue;
inline const QString NAV_FALLBACK_SURFACE = fixed_colours::white;
inline const QString NAV_FALLBACK_TEXT = fixed_colours::gray_800;

// The date filter's Clear button under the pointer: a light red in every theme.
inline const QString CLEAR_HOVER_FILL = fixed_colours::red_100;
inline const QString CLEAR_HOVER_TEXT = fixed_colours::red_ink;
inline const QString CLEAR_HOVER_BORDER = fixed_colours::red_400;
