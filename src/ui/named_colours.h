/*
 * Holds the window's colour texts in three tables, kept apart by namespace. `inline` gives the
 * program one object per name, where plain `const` would give each source file its own. Entries
 * are sorted by name as text, so `amber_50` stands between `amber_400` and `amber_500`. A name
 * found in more than one table has the same value in each, but the tables are independent: a
 * change in one does not reach the others.
 */
#pragma once

#include <QString>

// The window's colours by name: one table per theme, and one for the colours alike in both. Every
// role, gradient and look of the window names its colour here; no other file of src/ui writes one.

// The light theme's.
namespace light_colours {

// Write the table's name in front when using a colour: with two tables opened by `using
// namespace`, a name such as `amber_200`, which the dark table has too, would be ambiguous.
inline const QString amber_200 = QStringLiteral("#FDE68A");
inline const QString amber_400 = QStringLiteral("#FBBF24");
inline const QString amber_50 = QStringLiteral("#FFFBEB");
inline const QString amber_500 = QStringLiteral("#F59E0B");
inline const QString amber_600 = QStringLiteral("#D97706");
// The dark half of a pair with the pale `amber_pending_wash`: (181, 71, 8) against (254, 240,
// 199).
inline const QString amber_ink = QStringLiteral("#B54708");
inline const QString amber_pending_wash = QStringLiteral("#FEF0C7");
// In the blue steps a higher number is darker, from (219, 234, 254) at 100 down to (30, 64, 175)
// at 800; a new step should keep that order.
inline const QString blue_100 = QStringLiteral("#DBEAFE");
inline const QString blue_400 = QStringLiteral("#60A5FA");
inline const QString blue_500 = QStringLiteral("#3B82F6");
inline const QString blue_600 = QStringLiteral("#2563EB");
inline const QString blue_700 = QStringLiteral("#1D4ED8");
inline const QString blue_800 = QStringLiteral("#1E40AF");
inline const QString brand_blue = QStringLiteral("#0B5ED7");
// `brand_blue` (11, 94, 215) at 15% opacity, written out by hand, so it must be changed along with
// it. Over white it shows as about (218, 231, 249). Style sheets read the "rgba(...)" form, but
// QColor's text constructor does not and would give an invalid colour.
inline const QString brand_blue_glow = QStringLiteral("rgba(11,94,215,0.15)");
// The haze, mist, paper, snow and wash tints are opaque near-whites with blue at 255. Snow is the
// lightest at (248, 251, 255); mist and wash differ only in green, 244 against 242.
inline const QString brand_blue_haze = QStringLiteral("#EEF4FF");
// Darker than `brand_blue` in every channel, (9, 82, 184) against (11, 94, 215);
// `brand_blue_pressed` goes on to (7, 64, 143), so the colour deepens from rest to hover to press.
inline const QString brand_blue_hover = QStringLiteral("#0952B8");
inline const QString brand_blue_mist = QStringLiteral("#EAF4FF");
inline const QString brand_blue_paper = QStringLiteral("#F4F8FF");
inline const QString brand_blue_pressed = QStringLiteral("#07408F");
inline const QString brand_blue_snow = QStringLiteral("#F8FBFF");
inline const QString brand_blue_wash = QStringLiteral("#EAF2FF");
inline const QString cool_grey_100 = QStringLiteral("#F8F9FA");
inline const QString cool_grey_600 = QStringLiteral("#6C757D");
inline const QString cool_grey_700 = QStringLiteral("#495057");
inline const QString emerald_400 = QStringLiteral("#34D399");
inline const QString emerald_600 = QStringLiteral("#059669");
inline const QString gray_700 = QStringLiteral("#374151");
inline const QString green_200 = QStringLiteral("#BBF7D0");
inline const QString green_400 = QStringLiteral("#4ADE80");
inline const QString green_50 = QStringLiteral("#F0FDF4");
inline const QString green_600 = QStringLiteral("#16A34A");
// Dark green (6, 118, 71), the counterpart of the pale `green_success_wash` (209, 250, 223).
inline const QString green_success_ink = QStringLiteral("#067647");
inline const QString green_success_wash = QStringLiteral("#D1FADF");
inline const QString indigo_100 = QStringLiteral("#E0E7FF");
inline const QString indigo_400 = QStringLiteral("#818CF8");
inline const QString indigo_500 = QStringLiteral("#6366F1");
inline const QString ink_navy = QStringLiteral("#1F2D3D");
// Red and blue are equal here and in the pressed colour, which takes green from 107 down to 90.
inline const QString leaf_green_hover = QStringLiteral("#0E6B0E");
inline const QString leaf_green_pressed = QStringLiteral("#0C5A0C");
inline const QString orange_400 = QStringLiteral("#FB923C");
inline const QString orange_600 = QStringLiteral("#EA580C");
inline const QString red_100 = QStringLiteral("#FEE2E2");
inline const QString red_400 = QStringLiteral("#F87171");
inline const QString red_600 = QStringLiteral("#DC2626");
inline const QString red_700 = QStringLiteral("#B91C1C");
inline const QString red_800 = QStringLiteral("#991B1B");
// Close to `red_700` but not the same: (180, 35, 24) against (185, 28, 28).
inline const QString red_ink = QStringLiteral("#B42318");
inline const QString rose_400 = QStringLiteral("#FB7185");
inline const QString rose_600 = QStringLiteral("#E11D48");
inline const QString sky_100 = QStringLiteral("#E0F2FE");
inline const QString sky_400 = QStringLiteral("#38BDF8");
inline const QString sky_600 = QStringLiteral("#0284C7");
inline const QString sky_700 = QStringLiteral("#0369A1");
// The slate steps also darken as the number rises, from (241, 245, 249) at 100 to (71, 85, 105) at
// 600.
inline const QString slate_100 = QStringLiteral("#F1F5F9");
inline const QString slate_200 = QStringLiteral("#E2E8F0");
inline const QString slate_300 = QStringLiteral("#CBD5E1");
inline const QString slate_400 = QStringLiteral("#94A3B8");
inline const QString slate_600 = QStringLiteral("#475569");
// A neutral grey with all channels at 243, unlike the steel tints, which lean to blue.
inline const QString smoke = QStringLiteral("#F3F3F3");
// The three steel greys lighten from this one, (107, 124, 147), through light, (154, 167, 184), to
// pale, (196, 205, 216).
inline const QString steel_grey = QStringLiteral("#6B7C93");
inline const QString steel_grey_light = QStringLiteral("#9AA7B8");
inline const QString steel_grey_pale = QStringLiteral("#C4CDD8");
inline const QString steel_line = QStringLiteral("#D0D7E5");
// Mist and paper are nearly alike, (237, 242, 249) and (240, 244, 248); `steel_wash` is clearly
// darker at (227, 234, 245).
inline const QString steel_mist = QStringLiteral("#EDF2F9");
inline const QString steel_paper = QStringLiteral("#F0F4F8");
inline const QString steel_wash = QStringLiteral("#E3EAF5");
inline const QString teal_400 = QStringLiteral("#2DD4BF");
inline const QString teal_600 = QStringLiteral("#0D9488");
// Lies outside the numbered teal steps; the dark table repeats the same value.
inline const QString teal_bright = QStringLiteral("#20C997");
inline const QString violet_400 = QStringLiteral("#A78BFA");
inline const QString violet_600 = QStringLiteral("#7C3AED");
inline const QString white = QStringLiteral("#FFFFFF");

}  // namespace light_colours

// The dark theme's.
namespace dark_colours {

// This table reaches further into the dark steps, 900 and 950, than the light one, whose numbered
// steps end at 800.
inline const QString amber_200 = QStringLiteral("#FDE68A");
inline const QString amber_400 = QStringLiteral("#FBBF24");
inline const QString amber_900 = QStringLiteral("#78350F");
inline const QString amber_950 = QStringLiteral("#451A03");
inline const QString blue_300 = QStringLiteral("#93C5FD");
inline const QString blue_400 = QStringLiteral("#60A5FA");
inline const QString blue_500 = QStringLiteral("#3B82F6");
// `blue_500` (59, 130, 246) at 25% opacity, stronger than the 15% of the light table's glow. Like
// the tints below, it repeats the channels in decimal and does not follow a change to `blue_500`.
inline const QString blue_500_glow = QStringLiteral("rgba(59,130,246,0.25)");
// The number at the end of a tint's name is its opacity in percent. Over `night_surface` (21, 27,
// 43) this one shows as about (24, 35, 59), and the 12% one as about (26, 39, 67).
inline const QString blue_500_tint_08 = QStringLiteral("rgba(59, 130, 246, 0.08)");
inline const QString blue_500_tint_10 = QStringLiteral("rgba(59, 130, 246, 0.10)");
inline const QString blue_500_tint_12 = QStringLiteral("rgba(59, 130, 246, 0.12)");
inline const QString blue_600 = QStringLiteral("#2563EB");
inline const QString blue_700 = QStringLiteral("#1D4ED8");
inline const QString blue_800 = QStringLiteral("#1E40AF");
inline const QString blue_900 = QStringLiteral("#1E3A8A");
inline const QString bright_sky = QStringLiteral("#4CC2FF");
// Neutral, with all channels at 44; `graphite` is the lighter neutral at 85.
inline const QString charcoal = QStringLiteral("#2C2C2C");
inline const QString emerald_300 = QStringLiteral("#6EE7B7");
inline const QString emerald_400 = QStringLiteral("#34D399");
inline const QString emerald_900 = QStringLiteral("#064E3B");
inline const QString gold = QStringLiteral("#D4A017");
// Lighter than `gold` in each channel: (232, 184, 42) against (212, 160, 23).
inline const QString gold_light = QStringLiteral("#E8B82A");
inline const QString graphite = QStringLiteral("#555555");
inline const QString gray_900 = QStringLiteral("#111827");
inline const QString green_400 = QStringLiteral("#4ADE80");
inline const QString green_800 = QStringLiteral("#166534");
inline const QString green_900 = QStringLiteral("#14532D");
inline const QString indigo_300 = QStringLiteral("#A5B4FC");
inline const QString indigo_400 = QStringLiteral("#818CF8");
// Hover and pressed are far lighter than the light table's leaf greens, yet pressed is again the
// darker of the two: green falls from 181 to 161.
inline const QString leaf_green_dark_hover = QStringLiteral("#5AB54E");
inline const QString leaf_green_dark_pressed = QStringLiteral("#4CA142");
// The night colours are close together: page is (11, 14, 20), zebra (14, 19, 31), surface (21, 27,
// 43) and raised (44, 58, 79). Small edits can erase the step between two of them.
inline const QString night_page = QStringLiteral("#0B0E14");
inline const QString night_raised = QStringLiteral("#2C3A4F");
inline const QString night_sidebar = QStringLiteral("#0A0D14");
// Lighter than `night_sidebar` by 5 in every channel, (15, 18, 25) against (10, 13, 20).
inline const QString night_sidebar_deep = QStringLiteral("#0F1219");
inline const QString night_surface = QStringLiteral("#151B2B");
inline const QString night_zebra = QStringLiteral("#0E131F");
inline const QString orange_300 = QStringLiteral("#FDBA74");
inline const QString orange_400 = QStringLiteral("#FB923C");
inline const QString red_300 = QStringLiteral("#FCA5A5");
inline const QString red_400 = QStringLiteral("#F87171");
// `red_400` (248, 113, 113) at 12% opacity; over `night_surface` it shows as about (48, 37, 51).
inline const QString red_400_tint_12 = QStringLiteral("rgba(248,113,113,0.12)");
inline const QString red_800 = QStringLiteral("#991B1B");
inline const QString red_900 = QStringLiteral("#7F1D1D");
inline const QString rose_300 = QStringLiteral("#FDA4AF");
inline const QString rose_400 = QStringLiteral("#FB7185");
inline const QString sky_300 = QStringLiteral("#7DD3FC");
inline const QString sky_400 = QStringLiteral("#38BDF8");
inline const QString sky_900 = QStringLiteral("#0C4A6E");
inline const QString slate_300 = QStringLiteral("#CBD5E1");
inline const QString slate_400 = QStringLiteral("#94A3B8");
// The lightest entry of this table, (248, 250, 252), just short of white.
inline const QString slate_50 = QStringLiteral("#F8FAFC");
inline const QString slate_500 = QStringLiteral("#64748B");
inline const QString slate_600 = QStringLiteral("#475569");
inline const QString slate_700 = QStringLiteral("#334155");
inline const QString slate_800 = QStringLiteral("#1E293B");
inline const QString slate_900 = QStringLiteral("#0F172A");
inline const QString teal_300 = QStringLiteral("#5EEAD4");
inline const QString teal_400 = QStringLiteral("#2DD4BF");
inline const QString teal_bright = QStringLiteral("#20C997");
inline const QString violet_300 = QStringLiteral("#C4B5FD");
inline const QString violet_400 = QStringLiteral("#A78BFA");

}  // namespace dark_colours

// Those alike in every theme.
namespace fixed_colours {

// Nothing here changes with the theme, so a colour from this table has to be readable on both
// light and dark ground wherever it is drawn straight onto the window.
inline const QString amber_100 = QStringLiteral("#FEF3C7");
inline const QString amber_500 = QStringLiteral("#F59E0B");
inline const QString amber_700 = QStringLiteral("#B45309");
inline const QString amber_800 = QStringLiteral("#92400E");
inline const QString black = QStringLiteral("#000000");
inline const QString blue_100 = QStringLiteral("#DBEAFE");
inline const QString blue_200 = QStringLiteral("#BFDBFE");
inline const QString blue_50 = QStringLiteral("#EFF6FF");
inline const QString blue_500 = QStringLiteral("#3B82F6");
inline const QString blue_600 = QStringLiteral("#2563EB");
inline const QString blue_700 = QStringLiteral("#1D4ED8");
inline const QString brand_blue = QStringLiteral("#0B5ED7");
// Slightly darker than `brand_blue`, (10, 88, 202) against (11, 94, 215), and lighter than the
// light table's hover colour.
inline const QString brand_blue_deep = QStringLiteral("#0A58CA");
inline const QString emerald_500 = QStringLiteral("#10B981");
inline const QString gray_300 = QStringLiteral("#D1D5DB");
inline const QString gray_400 = QStringLiteral("#9CA3AF");
inline const QString gray_600 = QStringLiteral("#4B5563");
inline const QString gray_800 = QStringLiteral("#1F2937");
inline const QString green_100 = QStringLiteral("#DCFCE7");
inline const QString green_50 = QStringLiteral("#F0FDF4");
inline const QString green_500 = QStringLiteral("#22C55E");
inline const QString green_600 = QStringLiteral("#16A34A");
inline const QString green_800 = QStringLiteral("#166534");
// The plain greys are neutral and their names do not sort by lightness: mid is 153, light 170,
// pale 187, and `silver` is lighter still at 229.
inline const QString grey_light = QStringLiteral("#AAAAAA");
inline const QString grey_mid = QStringLiteral("#999999");
inline const QString grey_pale = QStringLiteral("#BBBBBB");
// A soft black with all channels at 34, distinct from `black` at 0.
inline const QString ink_black = QStringLiteral("#222222");
inline const QString material_blue = QStringLiteral("#2196F3");
// The darker of the two material blues, (25, 118, 210) against (33, 150, 243).
inline const QString material_blue_700 = QStringLiteral("#1976D2");
inline const QString material_deep_orange = QStringLiteral("#FF5722");
inline const QString material_green = QStringLiteral("#4CAF50");
inline const QString material_orange = QStringLiteral("#FF9800");
inline const QString material_purple = QStringLiteral("#9C27B0");
// Redder than the violet of the same number: (168, 85, 247) against (139, 92, 246) for
// `violet_500`, so the two families are not interchangeable.
inline const QString purple_500 = QStringLiteral("#A855F7");
inline const QString purple_600 = QStringLiteral("#9333EA");
inline const QString red_100 = QStringLiteral("#FEE2E2");
inline const QString red_300 = QStringLiteral("#FCA5A5");
inline const QString red_400 = QStringLiteral("#F87171");
inline const QString red_500 = QStringLiteral("#EF4444");
inline const QString red_600 = QStringLiteral("#DC2626");
inline const QString red_700 = QStringLiteral("#B91C1C");
inline const QString red_800 = QStringLiteral("#991B1B");
inline const QString red_ink = QStringLiteral("#B42318");
inline const QString silver = QStringLiteral("#E5E5E5");
inline const QString sky_500 = QStringLiteral("#0EA5E9");
inline const QString sky_600 = QStringLiteral("#0284C7");
inline const QString slate_300 = QStringLiteral("#CBD5E1");
inline const QString slate_400 = QStringLiteral("#94A3B8");
inline const QString slate_500 = QStringLiteral("#64748B");
inline const QString slate_600 = QStringLiteral("#475569");
inline const QString slate_800 = QStringLiteral("#1E293B");
inline const QString soft_blue = QStringLiteral("#4A90D9");
inline const QString teal_600 = QStringLiteral("#0D9488");
inline const QString violet_500 = QStringLiteral("#8B5CF6");
inline const QString violet_600 = QStringLiteral("#7C3AED");
inline const QString violet_700 = QStringLiteral("#6D28D9");
inline const QString violet_800 = QStringLiteral("#5B21B6");
// Near `green_500` but brighter, (37, 211, 102) against (34, 197, 94).
inline const QString whatsapp_green = QStringLiteral("#25D366");
inline const QString white = QStringLiteral("#FFFFFF");
inline const QString windows_blue = QStringLiteral("#0078D4");

}  // namespace fixed_colours
