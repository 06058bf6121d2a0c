#pragma once

#include <QString>

// The designers' own colours beside the theme's, alike in both themes.

// The cloud upload button and its shade under the pointer.
inline const QString CLOUD_BUTTON = QStringLiteral("#0ea5e9");
inline const QString CLOUD_BUTTON_HOVER = QStringLiteral("#0284c7");

// The scroll bar handle beside the pages and under the pointer.
inline const QString PAGE_SCROLL_HANDLE = QStringLiteral("#BBBBBB");
inline const QString PAGE_SCROLL_HANDLE_HOVER = QStringLiteral("#999999");

// A page item's settings popup: a colour swatch's outline, Apply under the pointer, and the
// field's shade under the pointer in the light and the dark theme.
inline const QString PROPERTY_SWATCH_BORDER = QStringLiteral("#aaa");
inline const QString PROPERTY_APPLY_HOVER = QStringLiteral("#1976D2");
inline const QString PROPERTY_HOVER_LIGHT = QStringLiteral("#F3F3F3");
inline const QString PROPERTY_HOVER_DARK = QStringLiteral("#2C2C2C");

// Printed colours the presets write into a template as they read here, beside the print
// palette's: the classic invoice's header and the invoice's first primary colour.
inline const QString PRESET_CLASSIC_HEADER = QStringLiteral("#E5E5E5");
inline const QString PRESET_INVOICE_PRIMARY = QStringLiteral("#2196F3");
