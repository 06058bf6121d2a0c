#pragma once

#include "ui/named_colours.h"

#include <QString>

// The designers' own colours beside the theme's, alike in both themes.

// The cloud upload button and its shade under the pointer.
inline const QString CLOUD_BUTTON = fixed_colours::sky_500;
inline const QString CLOUD_BUTTON_HOVER = fixed_colours::sky_600;

// The scroll bar handle beside the pages and under the pointer.
inline const QString PAGE_SCROLL_HANDLE = fixed_colours::grey_pale;
inline const QString PAGE_SCROLL_HANDLE_HOVER = fixed_colours::grey_mid;

// A page item's settings popup: a colour swatch's outline, Apply under the pointer, and the
// field's shade under the pointer in the light and the dark theme.
inline const QString PROPERTY_SWATCH_BORDER = fixed_colours::grey_light;
inline const QString PROPERTY_APPLY_HOVER = fixed_colours::material_blue_700;
inline const QString PROPERTY_HOVER_LIGHT = light_colours::smoke;
inline const QString PROPERTY_HOVER_DARK = dark_colours::charcoal;

// Printed colours the presets write into a template as they read here, beside the print
// palette's: the classic invoice's header and the invoice's first primary colour.
inline const QString PRESET_CLASSIC_HEADER = fixed_colours::silver;
inline const QString PRESET_INVOICE_PRIMARY = fixed_colours::material_blue;
