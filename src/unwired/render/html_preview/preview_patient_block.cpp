/*
 * Draws the sample patient's details as an HTML fragment with inline styles, in the layout that
 * layout_style names. preview_patient_block first reads the whole look, so a bad value throws
 * whichever layout is chosen, and then passes it down: field_lines or table_row produce the
 * fields, grid may arrange them, and box puts the frame around them. "Compact" skips these and is
 * drawn by compact_line alone.
 */
#include "unwired/render/html_preview/preview_patient_block.h"

#include "render/print_palette.h"

#include <QList>
#include <QStringList>

#include <utility>

namespace {

// The layouts share these values, so a change of layout shows the same patient. They are put into
// the markup unescaped, so a new value with a special HTML character has to be escaped here.
const QString kPatientName = QStringLiteral("Rahul Sharma");
const QString kDoctorName = QStringLiteral("Dr. Anil Mehta");
const QString kAge = QStringLiteral("35");
const QString kGender = QStringLiteral("Male");
const QString kDate = QStringLiteral("2026-02-17");
const QString kSampleId = QStringLiteral("SMP-001");

using Field = std::pair<QString, QString>;

// read_look fills this by position. Reordering two members of one type, such as label_color and
// value_color, would still compile and swap their meaning, so both lists have to keep the same
// order.
struct PatientLook {
    QString section_bg;
    QString label_color;
    QString value_color;
    int font_size;
    QString font_family;
    int border_radius;
    int padding;
    bool show_border;
    QString border_color;
};

PatientLook read_look(const StylingSection& patient)
{
    return {patient.colour("section_bg", PRINT_MINT),
            patient.colour("label_color", PRINT_TEAL),
            patient.colour("value_color", PRINT_GREY_800),
            patient.size("font_size", 12),
            patient.font("font_family", QStringLiteral("Segoe UI")),
            patient.size("border_radius", 8),
            patient.size("padding", 12),
            patient.flag("show_border", true),
            patient.colour("border_color", PRINT_MINT_BORDER)};
}

QString font_clause(const PatientLook& look)
{
    return QStringLiteral("font-family:'%1',sans-serif; font-size:%2px;")
        .arg(look.font_family, QString::number(look.font_size));
}

// The box every layout but "Compact" draws its fields in.
QString box(const PatientLook& look, int border_width, const QString& inner)
{
    // The width is the table's, passed in by the caller. With show_border on and a width of 1 the
    // clause starts "border:1px solid" and ends in a space, as border-radius follows directly.
    const QString outline =
        look.show_border
            ? QStringLiteral("border:%1px solid %2; ").arg(QString::number(border_width), look.border_color)
            : QString();
    return QStringLiteral(
               "<div style=\"background:%1; %2border-radius:%3px; padding:%4px; margin-bottom:14px; %5\">"
               "%6</div>")
        .arg(look.section_bg, outline, QString::number(look.border_radius), QString::number(look.padding),
             font_clause(look), inner);
}

QString field_lines(const PatientLook& look, const QList<Field>& fields)
{
    QString lines;
    for (const auto& [label, value] : fields) {
        lines += QStringLiteral(
                     "<div><span style=\"color:%1; font-weight:600;\">%2</span> "
                     "<span style=\"color:%3;\">%4</span></div>")
                     .arg(look.label_color, label, look.value_color, value);
    }
    return lines;
}

// Each field's div becomes one cell, and cells fill row by row: six fields make three rows under
// "1fr 1fr" and two under "1fr 1fr 1fr".
QString grid(const PatientLook& look, const QString& columns, const QList<Field>& fields)
{
    return QStringLiteral("<div style=\"display:grid; grid-template-columns:%1; gap:6px 20px;\">%2</div>")
        .arg(columns, field_lines(look, fields));
}

QString table_row(const PatientLook& look, const QStringList& cells, bool first_row)
{
    const QString width = first_row ? QStringLiteral(" width:25%;") : QString();
    QString row = QStringLiteral("<tr>");
    // Cells come as label, value, label, value: four give pairs at i = 0 and i = 2. A last label
    // without a value is left out, and an empty list gives an empty row.
    for (qsizetype i = 0; i + 1 < cells.size(); i += 2) {
        row += QStringLiteral(
                   "<td style=\"background:%1; padding:4px 8px; font-weight:600; color:%2;"
                   " border:1px solid %3;%4\">%5</td>")
                   .arg(PRINT_SLATE_50, look.label_color, PRINT_SLATE_200, width, cells[i]);
        // No background is set, so the page's own td rules show in these cells, while the label
        // cells override them.
        row += QStringLiteral("<td style=\"padding:4px 8px; color:%1; border:1px solid %2;\">%3</td>")
                   .arg(look.value_color, PRINT_SLATE_200, cells[i + 1]);
    }
    return row + QStringLiteral("</tr>");
}

// Prints the values without labels and with the name in bold. The look's background, corner
// radius, label colour and show_border play no part: the bottom line is drawn in border_color in
// either case.
QString compact_line(const PatientLook& look)
{
    const QStringList values{kPatientName, kAge, kGender, kDate, kDoctorName};
    QStringList spans;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString weight = i == 0 ? QStringLiteral(" font-weight:600;") : QString();
        spans << QStringLiteral("<span style=\"color:%1;%2\">%3</span>").arg(look.value_color, weight, values[i]);
    }
    return QStringLiteral("<div style=\"padding:%1px 0; margin-bottom:14px; %2 border-bottom:1px solid %3;\">%4</div>")
        .arg(QString::number(look.padding), font_clause(look), look.border_color,
             spans.join(QStringLiteral(" &nbsp;|&nbsp;")));
}

}  // namespace

QString preview_patient_block(const StylingSection& patient, int table_border_width)
{
    const PatientLook look = read_look(patient);
    const QString layout = patient.choice("layout_style", QStringLiteral("Horizontal"));
    if (layout == QLatin1String("Horizontal")) {
        return box(look, table_border_width,
                   grid(look, QStringLiteral("1fr 1fr"),
                        {{QStringLiteral("Patient:"), kPatientName},
                         {QStringLiteral("Age:"), kAge},
                         {QStringLiteral("Gender:"), kGender},
                         {QStringLiteral("Report Date:"), kDate},
                         {QStringLiteral("Ref. Doctor:"), kDoctorName},
                         {QStringLiteral("Sample ID:"), kSampleId}}));
    }
    if (layout == QLatin1String("Table")) {
        const QString rows =
            table_row(look, {QStringLiteral("Patient"), kPatientName, QStringLiteral("Age"), kAge}, true)
            + table_row(look, {QStringLiteral("Gender"), kGender, QStringLiteral("Date"), kDate}, false);
        return box(look, table_border_width,
                   QStringLiteral("<table style=\"width:100%; border-collapse:collapse;\">%1</table>").arg(rows));
    }
    if (layout == QLatin1String("Compact")) return compact_line(look);
    if (layout == QLatin1String("Vertical")) {
        return box(look, table_border_width,
                   field_lines(look, {{QStringLiteral("Patient:"), kPatientName},
                                      {QStringLiteral("Age:"), kAge},
                                      {QStringLiteral("Gender:"), kGender},
                                      {QStringLiteral("Date:"), kDate}}));
    }
    // Reached by any layout name not matched above; the comparisons are case-sensitive. Six fields
    // in three columns give two rows: Patient, Doctor, Date, and then Age, Lab, Sample ID.
    return box(look, table_border_width,
               grid(look, QStringLiteral("1fr 1fr 1fr"),
                    {{QStringLiteral("Patient:"), kPatientName},
                     {QStringLiteral("Doctor:"), kDoctorName},
                     {QStringLiteral("Date:"), kDate},
                     {QStringLiteral("Age:"), kAge},
                     {QStringLiteral("Lab:"), QStringLiteral("City Lab")},
                     {QStringLiteral("Sample ID:"), kSampleId}}));
}
