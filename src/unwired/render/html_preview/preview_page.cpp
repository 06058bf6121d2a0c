/*
 * Puts together the HTML of a sample report page from the caller's header and footer fragments and
 * three styling maps. _build_page wraps the maps in StylingSection readers, has page_styles turn
 * the table map into the style sheet, and gets the patient and pathologist blocks with their
 * styles inline; the result table takes its look from the sheet alone. Nothing here catches the
 * readers' exceptions, so a bad value ends the whole build and no partial page is returned.
 */
#include "unwired/render/html_preview/preview_page.h"

#include "unwired/render/html_preview/preview_pathologist_block.h"
#include "unwired/render/html_preview/preview_patient_block.h"
#include "unwired/render/html_preview/styling_section.h"
#include "render/print_palette.h"

#include <QStringList>

namespace {

struct SampleResult {
    const char* test;
    const char* result;
    const char* unit;
    const char* reference;
};

// The escapes sit in narrow literals and are read back with fromUtf8, so they rely on a UTF-8
// execution character set. The status printed beside each row is the fixed word "Normal", so a
// sample result has to lie within its reference, as 14.2 does in 13.0 to 17.0.
constexpr SampleResult kSampleResults[] = {
    {"Hemoglobin", "14.2", "g/dL", "13.0\u201317.0"},
    {"WBC Count", "7500", "/\u00B5L", "4000\u201311000"},
    {"Platelet Count", "250000", "/\u00B5L", "150000\u2013400000"},
    {"Blood Sugar (F)", "95", "mg/dL", "70\u2013100"},
    {"Creatinine", "1.1", "mg/dL", "0.7\u20131.3"},
};

QString result_table()
{
    QString rows;
    for (const SampleResult& row : kSampleResults) {
        // The texts enter the markup unescaped, so a reference with a less-than sign would have to
        // be written as an entity.
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>Normal</td></tr>")
                    .arg(QString::fromUtf8(row.test), QString::fromUtf8(row.result), QString::fromUtf8(row.unit),
                         QString::fromUtf8(row.reference));
    }
    return QStringLiteral("<table><tr><th>Test</th><th>Result</th><th>Unit</th><th>Reference</th><th>Status</th></tr>")
           + rows + QStringLiteral("</table>");
}

QString page_styles(const StylingSection& table)
{
    // Also colours the page heading further down, not just the header cells.
    const QString th_bg = table.colour("th_bg", PRINT_TEAL);
    const QString th_text = table.colour("th_text", PRINT_PAPER);
    const int th_font_size = table.size("th_font_size", 11);
    const QString th_font = table.font("th_font", QStringLiteral("Segoe UI"));
    const QString td_bg = table.colour("td_bg", PRINT_PAPER);
    const QString td_alt_bg = table.colour("td_alt_bg", PRINT_GREY_50);
    const QString td_text = table.colour("td_text", PRINT_TEXT);
    const int td_font_size = table.size("td_font_size", 11);
    const QString border_color = table.colour("border_color", PRINT_GREY_200);
    const int border_width = table.size("border_width", 1);
    const int border_radius = table.size("border_radius", 0);

    // Zero leaves the clause out; 6 gives " border-radius:6px; overflow:hidden;", with a leading
    // space because it follows another declaration directly.
    const QString corners =
        border_radius != 0 ? QStringLiteral(" border-radius:%1px; overflow:hidden;").arg(border_radius) : QString();
    // The table rules match any table inside .content, the patient block's "Table" layout
    // included, where inline styles win over them. The header row counts for nth-child, so
    // td_alt_bg falls on rows 2, 4 and 6, which are the first, third and fifth samples. The
    // min-height together with flex:1 on .content keeps the footer at the bottom of a short page
    // and lets a long one grow.
    const QStringList rules{
        QStringLiteral("* { margin:0; padding:0; box-sizing:border-box; }"),
        QStringLiteral("body { background:%1; display:flex; justify-content:center; padding:20px;"
                       " font-family:'Segoe UI',sans-serif; }")
            .arg(PREVIEW_BACKDROP),
        QStringLiteral(".a4 { width:794px; min-height:1123px; background:%1;"
                       " box-shadow:0 2px 20px rgba(0,0,0,.15); display:flex; flex-direction:column; }")
            .arg(PREVIEW_SHEET),
        QStringLiteral(".header-area { flex-shrink:0; }"),
        QStringLiteral(".content { flex:1; padding:30px 40px; color:%1; }").arg(PREVIEW_TEXT),
        QStringLiteral(".content h2 { font-size:16px; color:%1; margin-bottom:14px; }").arg(th_bg),
        QStringLiteral(".content table { width:100%; border-collapse:collapse; margin-top:10px;%1 }").arg(corners),
        QStringLiteral(".content th { background:%1; color:%2; padding:8px; font-size:%3px; text-align:left;"
                       " font-family:'%4',sans-serif; }")
            .arg(th_bg, th_text, QString::number(th_font_size), th_font),
        QStringLiteral(".content td { border:%1px solid %2; padding:6px 8px; font-size:%3px; color:%4;"
                       " background:%5; }")
            .arg(QString::number(border_width), border_color, QString::number(td_font_size), td_text, td_bg),
        QStringLiteral(".content tr:nth-child(even) td { background:%1; }").arg(td_alt_bg),
        QStringLiteral(".footer-area { flex-shrink:0; margin-top:auto; }"),
    };
    return rules.join(QLatin1Char('\n'));
}

}  // namespace

namespace LivePreviewPage {

QString _build_page(const QString& header_html, const QString& footer_html, const Json& lab_info, const Json& body_cfg)
{
    const QString lab_name =
        StylingSection(lab_info, QStringLiteral("lab_info")).text("name", QStringLiteral("Lab Name"));
    const StylingSection table = StylingSection::entry(body_cfg, "table");
    const StylingSection patient = StylingSection::entry(body_cfg, "patient");
    const StylingSection pathologist = StylingSection::entry(body_cfg, "pathologist");

    const QString styles = page_styles(table);
    // The patient box borrows its outline width from the table map. The default of 1 repeats the
    // one in page_styles, and both have to change together to stay equal.
    const QString patient_block = preview_patient_block(patient, table.size("border_width", 1));
    const QString pathologist_block = preview_pathologist_block(pathologist);
    const QString content = QStringLiteral("<h2>") + lab_name + QStringLiteral(" \u2014 Sample Report</h2>\n")
                            + patient_block + QLatin1Char('\n') + result_table() + QLatin1Char('\n')
                            + pathologist_block;
    // The fragments are joined with + and not passed through arg(), so a "%1" inside them stays as
    // written.
    return QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n") + styles
           + QStringLiteral("\n</style>\n</head>\n<body>\n<div class=\"a4\">\n<div class=\"header-area\">")
           + header_html + QStringLiteral("</div>\n<div class=\"content\">\n") + content
           + QStringLiteral("\n</div>\n<div class=\"footer-area\">") + footer_html
           + QStringLiteral("</div>\n</div>\n</body>\n</html>\n");
}

}  // namespace LivePreviewPage
