#pragma once

#include <QString>

// The printed page's colours, the same in every theme: the inks and shades the painters fall
// back to where a stored design names none. Their values belong to the stored designs, whose
// missing keys read as these colours.

// Paper, frames and text.
inline const QString PRINT_PAPER = QStringLiteral("#FFFFFF");
inline const QString PRINT_BLACK = QStringLiteral("#000000");
inline const QString PRINT_TEXT = QStringLiteral("#333333");
inline const QString PRINT_TABLE_TEXT = QStringLiteral("#444444");
inline const QString PRINT_LABEL_STRONG = QStringLiteral("#555555");
inline const QString PRINT_LABEL = QStringLiteral("#666666");
inline const QString PRINT_FAINT_TEXT = QStringLiteral("#888888");
inline const QString PRINT_PAGE_NUMBER = QStringLiteral("#999999");

// Rules, borders and shades.
inline const QString PRINT_RULE = QStringLiteral("#E0E0E0");
inline const QString PRINT_LIGHT_RULE = QStringLiteral("#EEEEEE");
inline const QString PRINT_TABLE_BORDER = QStringLiteral("#DDDDDD");
inline const QString PRINT_PAGE_BORDER = QStringLiteral("#CCCCCC");
inline const QString PRINT_DASHED_LINE = QStringLiteral("#AAAAAA");
inline const QString PRINT_SHADE = QStringLiteral("#F5F5F5");
inline const QString PRINT_HEADER_SHADE = QStringLiteral("#F0F0F0");
inline const QString PRINT_ALT_ROW = QStringLiteral("#FAFAFA");
inline const QString PRINT_NOTES_PAPER = QStringLiteral("#FFFDE7");

// An empty band's placeholder: its outline and its caption.
inline const QString PRINT_PLACEHOLDER_OUTLINE = QStringLiteral("#BDBDBD");
inline const QString PRINT_PLACEHOLDER_TEXT = QStringLiteral("#9E9E9E");

// The invoice's accents: its primary colour, header band, amount due and signed stamp.
inline const QString PRINT_INVOICE_BLUE = QStringLiteral("#0067C0");
inline const QString PRINT_INVOICE_HEADER = QStringLiteral("#F0F7FF");
inline const QString PRINT_DUE_RED = QStringLiteral("#D13438");
inline const QString PRINT_SIGNED_GREEN = QStringLiteral("#107C10");

// The receipt's own: the paid and unpaid badges' shades, its totals' rules and the advance row.
inline const QString PRINT_PAID_SHADE = QStringLiteral("#E5F6E5");
inline const QString PRINT_DUE_SHADE = QStringLiteral("#FDE7E9");
inline const QString PRINT_TOTALS_RULE = QStringLiteral("#EAECEF");
inline const QString PRINT_ADVANCE_GREEN = QStringLiteral("#16A34A");
inline const QString PRINT_ADVANCE_RULE = QStringLiteral("#D0D5DD");

// The report designs' teal, slate and grey families.
inline const QString PRINT_TEAL = QStringLiteral("#0D9488");
inline const QString PRINT_TEAL_LIGHT = QStringLiteral("#14B8A6");
inline const QString PRINT_TEAL_DEEP = QStringLiteral("#064E3B");
inline const QString PRINT_MINT = QStringLiteral("#F0FDFA");
inline const QString PRINT_MINT_BORDER = QStringLiteral("#D1FAE5");
inline const QString PRINT_SLATE_50 = QStringLiteral("#F8FAFC");
inline const QString PRINT_SLATE_200 = QStringLiteral("#E2E8F0");
inline const QString PRINT_SLATE_300 = QStringLiteral("#CBD5E1");
inline const QString PRINT_SLATE_500 = QStringLiteral("#64748B");
inline const QString PRINT_SLATE_700 = QStringLiteral("#334155");
inline const QString PRINT_SLATE_800 = QStringLiteral("#1E293B");
inline const QString PRINT_SLATE_900 = QStringLiteral("#0F172A");
inline const QString PRINT_GREY_50 = QStringLiteral("#F9FAFB");
inline const QString PRINT_GREY_200 = QStringLiteral("#E5E7EB");
inline const QString PRINT_GREY_300 = QStringLiteral("#D1D5DB");
inline const QString PRINT_GREY_700 = QStringLiteral("#374151");
inline const QString PRINT_GREY_800 = QStringLiteral("#1F2937");
inline const QString PRINT_ZINC_100 = QStringLiteral("#F4F4F5");

// A result out of its range: the row's shade, and the text of a high and of a low value.
inline const QString PRINT_ABNORMAL_ROW = QStringLiteral("#FFEBEE");
inline const QString PRINT_HIGH_TEXT = QStringLiteral("#C62828");
inline const QString PRINT_LOW_TEXT = QStringLiteral("#1565C0");
inline const QString PRINT_INTERPRETATION_LABEL = QStringLiteral("#1d4ed8");

// The report designer's own stored defaults beside the families above: a grey shade, a faint
// slate caption and a band's soft shadow.
inline const QString PRINT_GREY_100 = QStringLiteral("#F3F4F6");
inline const QString PRINT_SLATE_400 = QStringLiteral("#94A3B8");
inline const QString PRINT_SOFT_SHADOW = QStringLiteral("#00000033");

// The live preview's page: the backdrop around the sheet, the sheet and its text, in the short
// forms the preview has always written.
inline const QString PREVIEW_BACKDROP = QStringLiteral("#e0e0e0");
inline const QString PREVIEW_SHEET = QStringLiteral("#fff");
inline const QString PREVIEW_TEXT = QStringLiteral("#333");
