#pragma once

#include <QString>

// The toolkit's own fixed colours, alike in every theme.

// The ink an icon is drawn in when its caller names none; also the mask a ribbon icon's fill
// is poured into.
inline const QString ICON_DEFAULT_INK = QStringLiteral("#000000");

// The splash card is always light: the product's name, the status line, and the text shown
// instead of the animation when it is missing.
inline const QString SPLASH_TITLE = QStringLiteral("#1E293B");
inline const QString SPLASH_STATUS = QStringLiteral("#64748B");
inline const QString SPLASH_LOADING = QStringLiteral("#3B82F6");

// The share dialog's link to the report online and its WhatsApp button.
inline const QString SHARE_LINK = QStringLiteral("#2563EB");
inline const QString SHARE_WHATSAPP_BUTTON = QStringLiteral("#10B981");

// A field's focus highlight while the theme has not filled its colours yet: accent, surface and
// text.
inline const QString NAV_FALLBACK_ACCENT = QStringLiteral("#0B5ED7");
inline const QString NAV_FALLBACK_SURFACE = QStringLiteral("#FFFFFF");
inline const QString NAV_FALLBACK_TEXT = QStringLiteral("#1F2937");

// The date filter's Clear button under the pointer: a light red in every theme.
inline const QString CLEAR_HOVER_FILL = QStringLiteral("#FEE2E2");
inline const QString CLEAR_HOVER_TEXT = QStringLiteral("#B42318");
inline const QString CLEAR_HOVER_BORDER = QStringLiteral("#F87171");
