/*
 * Returns the sample pathologist block as one div with inline styles. All values are read first,
 * those of a hidden line or border included, so a bad colour there still throws. The optional
 * parts then become empty strings when switched off, and everything is filled into a single
 * template.
 */
#include "unwired/render/html_preview/preview_pathologist_block.h"

#include "render/print_palette.h"

namespace {

// text-align does not move a block of fixed width, so margins place the line. "center" gives "8px
// auto 0 auto"; "right" gives zero sides and a later margin-left:auto that overrides the left one;
// anything else stays at the left.
QString signature_line(const QString& line_color, const QString& alignment)
{
    const QString sides = alignment == QLatin1String("center") ? QStringLiteral("auto") : QStringLiteral("0");
    const QString push_right = alignment == QLatin1String("right") ? QStringLiteral(" margin-left:auto;") : QString();
    return QStringLiteral("<div style=\"width:180px; border-top:1.5px solid %1; margin:8px %2 0 %2;%3\"></div>")
        .arg(line_color, sides, push_right);
}

}  // namespace

QString preview_pathologist_block(const StylingSection& pathologist)
{
    const QString section_bg = pathologist.colour("section_bg", PRINT_SLATE_50);
    const QString name_color = pathologist.colour("name_color", PRINT_SLATE_800);
    const QString title_color = pathologist.colour("title_color", PRINT_SLATE_500);
    const int name_font_size = pathologist.size("name_font_size", 14);
    const int title_font_size = pathologist.size("title_font_size", 11);
    const QString alignment = pathologist.keyword("alignment", QStringLiteral("Right"));
    const int padding = pathologist.size("padding", 16);
    const bool show_line = pathologist.flag("show_line", true);
    const QString line_color = pathologist.colour("line_color", PRINT_SLATE_300);
    const bool show_border = pathologist.flag("show_border", true);
    const QString border_color = pathologist.colour("border_color", PRINT_SLATE_200);

    const QString top_rule = show_border ? QStringLiteral("border-top:1px solid %1; ").arg(border_color) : QString();
    const QString line = show_line ? signature_line(line_color, alignment) : QString();
    // The values go in by one arg() call, so a percent sign in a value is not taken for a
    // placeholder, and %8 can serve two lines. The last line is one pixel smaller than the title,
    // 11 giving 10; qint64 keeps the subtraction from overflowing at the lowest int.
    return QStringLiteral(
               "<div style=\"background:%1; %2padding:%3px; margin-top:20px; text-align:%4;\">%5"
               "<div style=\"color:%6; font-size:%7px; font-weight:700;\">Dr. Priya Nair</div>"
               "<div style=\"color:%8; font-size:%9px;\">MD Pathology</div>"
               "<div style=\"color:%8; font-size:%10px; opacity:0.8;\">Reg. No: PATH-12345</div>"
               "</div>")
        .arg(section_bg, top_rule, QString::number(padding), alignment, line, name_color,
             QString::number(name_font_size), title_color, QString::number(title_font_size),
             QString::number(qint64(title_font_size) - 1));
}
