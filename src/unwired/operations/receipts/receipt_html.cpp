/*
 * Turns one stored receipt into a complete HTML page. generate_receipt_html loads the receipt,
 * settings, design and advances in that order, since the design falls back on the settings and the
 * identity needs both. The results are gathered in plain structs, and ReceiptDocument then builds
 * the page from them without touching the database. Settings text is escaped while the identity is
 * built, so the blocks insert it as it stands. A block that is switched off comes back as an empty
 * string and leaves no trace in the page.
 */
#include "unwired/operations/receipts/receipt_html.h"

#include "core/uploads.h"
#include "core/utc_stamp.h"
#include "data/repositories/advance_payments.h"
#include "data/repositories/receipts.h"
#include "data/repositories/report_templates.h"
#include "data/repositories/system_settings.h"
#include "operations/advance_payments/advance_payment.h"
#include "operations/receipts/receipt.h"
#include "operations/receipts/receipt_billing.h"
#include "operations/receipts/receipt_currency.h"
#include "operations/receipts/stored_invoice_design.h"
#include "unwired/operations/receipts/receipt_html_design.h"
#include "render/print_palette.h"

#include <QFileInfo>
#include <QUrl>

#include <exception>
#include <optional>

namespace {

// Used when the design has no terms_text. The newline between the two sentences becomes a
// line-break tag in terms().
const QString kDefaultTerms = QStringLiteral(
    "1. All bills are final and non-refundable.\n2. For discrepancies, contact administration within 7 days.");
// The block names in print order when the design gives no section_order. They have to match the
// names tested in block(), because an unknown name yields nothing there. Watermark and footer are
// not in the list: html() adds them before and after it.
const QStringList kDefaultOrder = {QStringLiteral("header"), QStringLiteral("title"),  QStringLiteral("patient"),
                                   QStringLiteral("table"),  QStringLiteral("totals"), QStringLiteral("signature"),
                                   QStringLiteral("terms")};

// A settings value, or `fallback` when it is missing, null, empty or 0.
QString setting_or(const Record& settings, const QString& key, const QString& fallback)
{
    // A numeric 0 reads as the text "0" and so counts as unset, while the text "0.0" is kept.
    const QVariant value = settings.value(key);
    const QString text = value.toString();
    if (text.isEmpty() || text == QLatin1String("0")) return fallback;
    return text;
}

// A whole-number settings value; missing, 0 or not a number gives `fallback`.
int setting_int(const Record& settings, const QString& key, int fallback)
{
    bool ok = false;
    // Read as a double and then cut to an int, so "150.9" gives 150, while "0.5" becomes 0 and
    // ends in the fallback.
    const int number = static_cast<int>(settings.value(key).toDouble(&ok));
    return ok && number != 0 ? number : fallback;
}

// The file a stored image path names, when it is there.
QString existing_file(const QString& stored)
{
    // An empty result covers a path that does not resolve as well as one that names a folder or a
    // missing file, so callers have a single case to test.
    const QString file = resolve_stored_path(stored);
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

// Makes a file URL fit for a src attribute. Full encoding turns a space into %20, and the escaping
// afterwards deals with characters such as &, which a URL may keep. The result can hold percent
// signs followed by digits, so the callers pass it to arg() as an argument and never use it as a
// template.
QString image_source(const QString& file)
{
    return html_escaped(QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded));
}

// Expects text that is already escaped, since escaping it afterwards would turn the inserted tags
// into visible text. Carriage returns are dropped, so a Windows line end gives one break and
// leaves no stray character.
QString with_breaks(const QString& escaped)
{
    return QString(escaped).remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// A width of 0 or less means full width, and a height of 0 or less leaves that attribute out.
// Width 0 with height 80 gives width="100%" height="80"; width 300 with height 0 gives just
// width="300".
QString size_attributes(int width, int height)
{
    QString attributes = width > 0 ? QStringLiteral(" width=\"%1\"").arg(width) : QStringLiteral(" width=\"100%\"");
    if (height > 0) attributes += QStringLiteral(" height=\"%1\"").arg(height);
    return attributes;
}

// What the settings and the design give the document.
struct Identity {
    QString company;   // escaped
    QString address;   // escaped, lines broken
    QString tagline;   // escaped
    QString currency;  // escaped
    QString logo_file;
    // True when a logo path is set, even if its file is gone; company_block() then still reserves
    // the logo's column.
    bool logo_configured = false;
    QString header_file;
    // 0 stands for the full available width, see size_attributes().
    int header_width = 0;
    // The sizes set in this struct repeat the fallbacks in identity_of(), which assigns every
    // field. A new default therefore has to be entered there to have an effect.
    int header_height = 80;
    QString footer_file;
    int footer_width = 0;
    int footer_height = 60;
    QString signature_file;
    int signature_width = 150;
    int signature_height = 60;
    // A percentage: signature() divides it by 100.
    int signature_opacity = 80;
};

// The design keys together with the two image paths. The paths are held apart from the keys
// because they can also come from the template's columns or from the settings.
struct LoadedDesign {
    QVariantMap keys;
    QString header_path;
    QString footer_path;
};

// Picks the design in order of preference: the default template's styling, then
// invoice_template_json from the settings, then an empty map, with which the blocks fall back on
// the defaults they pass to the getters. The image paths start as the settings' values and are
// replaced by the template's where it has them. A failure in the template part is swallowed, and
// whatever was filled in before it stays.
LoadedDesign load_design(Db& conn, const Record& settings)
{
    LoadedDesign loaded{{},
                        settings.value(QStringLiteral("invoice_header_img_path")).toString(),
                        settings.value(QStringLiteral("invoice_footer_img_path")).toString()};
    bool found = false;
    try {
        const std::optional<Record> invoice_template = get_default_invoice_template(conn);
        if (invoice_template) {
            // Once the styling yields a design, even one without keys, the older design is not
            // read at all.
            if (const auto design =
                    stored_invoice_design(invoice_template->value(QStringLiteral("styling")).toString())) {
                loaded.keys = *design;
                found = true;
            }
            // For each image the template's own column wins, then the same key inside its design;
            // if both are empty, the settings path from above stays. With an empty column and
            // "a.png" in the design, a.png is used. When the styling gave no design, loaded.keys
            // is still empty here, because the older design is read after this loop.
            for (const QString& key : {QStringLiteral("header_img_path"), QStringLiteral("footer_img_path")}) {
                QString path = invoice_template->value(key).toString();
                if (path.isEmpty()) path = loaded.keys.value(key).toString();
                if (path.isEmpty()) continue;
                (key.startsWith(QLatin1String("header")) ? loaded.header_path : loaded.footer_path) = path;
            }
        }
    } catch (const std::exception&) {
        // The template is an extra: without it the older design or the defaults apply.
    }
    const QString older = settings.value(QStringLiteral("invoice_template_json")).toString();
    // An older design that yields nothing becomes an empty map, so the receipt is still printed
    // with the defaults.
    if (!found && !older.isEmpty()) loaded.keys = stored_invoice_design(older).value_or(QVariantMap());
    return loaded;
}

// Resolves the settings into values the blocks can insert directly. Company, address, tagline and
// currency are escaped here once; escaping them again in a block would show entities on the page.
// The file fields end up empty when the file does not exist, and the blocks test for that instead
// of looking at the disk.
Identity identity_of(const Record& settings, const LoadedDesign& design)
{
    Identity identity;
    identity.company =
        html_escaped(setting_or(settings, QStringLiteral("billing_company_name"), QStringLiteral("Laboratory Name")));
    identity.address = with_breaks(html_escaped(setting_or(settings, QStringLiteral("billing_address"), {})));
    identity.tagline = html_escaped(setting_or(settings, QStringLiteral("billing_tagline"), {}));
    identity.currency = html_escaped(setting_or(settings, QStringLiteral("currency_symbol"), QStringLiteral("\u20B9")));
    const QString logo = setting_or(settings, QStringLiteral("billing_logo_path"), {});
    identity.logo_configured = !logo.isEmpty();
    identity.logo_file = existing_file(logo);
    identity.header_file = existing_file(design.header_path);
    identity.header_width = setting_int(settings, QStringLiteral("invoice_header_img_width"), 0);
    identity.header_height = setting_int(settings, QStringLiteral("invoice_header_img_height"), 80);
    identity.footer_file = existing_file(design.footer_path);
    identity.footer_width = setting_int(settings, QStringLiteral("invoice_footer_img_width"), 0);
    identity.footer_height = setting_int(settings, QStringLiteral("invoice_footer_img_height"), 60);
    identity.signature_file = existing_file(setting_or(settings, QStringLiteral("signature_img_path"), {}));
    identity.signature_width = setting_int(settings, QStringLiteral("signature_width"), 150);
    identity.signature_height = setting_int(settings, QStringLiteral("signature_height"), 60);
    identity.signature_opacity = setting_int(settings, QStringLiteral("signature_opacity"), 80);
    return identity;
}

// The advance deducted when the receipt was stored, and the references of the active advances of
// its reports taken by then.
struct AdvanceRow {
    double deducted = 0;
    QStringList references;
};

// The deducted amount comes from the receipt itself, and the query supplies the references alone.
// The amount therefore stands even when the advances cannot be read.
AdvanceRow advance_row(Db& conn, const Receipt& receipt)
{
    AdvanceRow row;
    row.deducted = receipt.advance_deducted();
    const QList<qint64> report_ids = receipt.report_ids();
    // Without reports there is nothing to look up, and the deducted amount is still returned.
    if (report_ids.isEmpty()) return row;
    try {
        for (const Record& stored : get_advance_payments_for_reports(conn, report_ids)) {
            // An advance stamped later than the receipt is skipped. One with the very same stamp
            // is kept, since the test is strictly greater.
            const AdvancePayment advance = advance_payment_from_record(stored);
            // Both are UTC stamps of the same form, so their text orders them.
            if (advance.created_at > receipt.created_at) continue;
            row.references << advance_number(advance);
        }
    } catch (const std::exception&) {
        // A failure part way drops the references gathered so far, so the receipt shows the full
        // list or none.
        row.references.clear();
    }
    return row;
}

// Builds the blocks of one receipt's document.
class ReceiptDocument {
public:
    // Keeps references, not copies, so all four arguments have to live until html() has returned.
    ReceiptDocument(const Receipt& receipt, const Identity& identity, const ReceiptHtmlDesign& design,
                    const AdvanceRow& advance)
        : r_(receipt), id_(identity), d_(design), advance_(advance)
    {}

    QString html() const;

private:
    QString header() const;
    QString company_block() const;
    QString title() const;
    QString patient() const;
    QString items_table() const;
    QString totals() const;
    QString signature() const;
    QString terms() const;
    QString watermark() const;
    QString footer() const;
    QString block(const QString& name) const;

    // The currency was escaped in identity_of(), so the blocks put the result into the markup as
    // it is.
    QString money(double amount) const { return currency_amount(id_.currency, amount); }
    // An empty stored status counts as Unpaid. The badge and the PAID stamp both ask here, and
    // both compare with "Paid" exactly, case included.
    QString status() const { return r_.payment_status.isEmpty() ? QStringLiteral("Unpaid") : r_.payment_status; }
    // The fallback for header_font and table_font below, so a design that sets font_family alone
    // changes both.
    QString font_family() const { return d_.raw_text(QStringLiteral("font_family"), QStringLiteral("Segoe UI")); }
    QString header_font() const { return d_.text(QStringLiteral("header_font"), font_family()); }
    QString table_font() const { return d_.text(QStringLiteral("table_font"), font_family()); }
    // Sizes the company name; title() reads the same key and goes 2 px smaller.
    QString title_size() const { return d_.size(QStringLiteral("title_size"), 20); }
    QString letter_spacing() const { return d_.size(QStringLiteral("letter_spacing"), 0); }

    const Receipt& r_;
    const Identity& id_;
    const ReceiptHtmlDesign& d_;
    const AdvanceRow& advance_;
};

// Has three outcomes: the header image, the company block or nothing. The image needs header_mode
// "image", its flag and an existing file; if one of these is missing, the company block takes its
// place as long as show_company is on. The logo is part of that block, so show_logo on its own
// prints nothing.
QString ReceiptDocument::header() const
{
    const bool show_company = d_.flag(QStringLiteral("show_company"), true);
    const bool show_header_img = d_.flag(QStringLiteral("show_header_img"), true);
    if (!show_company && !show_header_img && !d_.flag(QStringLiteral("show_logo"), true)) return {};
    if (d_.raw_text(QStringLiteral("header_mode"), QStringLiteral("logo")) == QLatin1String("image") && show_header_img
        && !id_.header_file.isEmpty()) {
        return QStringLiteral(
                   "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-bottom:15px;\">"
                   "<tr><td align=\"%1\"><img src=\"%2\"%3></td></tr></table>")
            .arg(d_.alignment(QStringLiteral("header_img_alignment"), QStringLiteral("center")),
                 image_source(id_.header_file), size_attributes(id_.header_width, id_.header_height));
    }
    return show_company ? company_block() : QString();
}

QString ReceiptDocument::company_block() const
{
    const QString primary = d_.color(QStringLiteral("primary_color"), PRINT_INVOICE_BLUE);
    const QString header_text = d_.color(QStringLiteral("header_text_color"), PRINT_TEXT);
    QString logo_image;
    if (d_.flag(QStringLiteral("show_logo"), true) && !id_.logo_file.isEmpty()) {
        logo_image = QStringLiteral(
                         "<img src=\"%1\" width=\"120\" height=\"80\" style=\"max-height:80px; "
                         "max-width:120px;\">")
                         .arg(image_source(id_.logo_file));
    }
    // The cell depends on whether a logo is configured, not on whether it can be shown. With a
    // missing file or show_logo off it stays as an empty 130 px column and the text keeps its
    // place; with no logo configured there is no cell.
    const QString logo_cell = id_.logo_configured
                                  ? QStringLiteral(
                                        "<td width=\"130\" style=\"vertical-align: middle; padding: 8px 15px 8px "
                                        "8px;\">%1</td>")
                                        .arg(logo_image)
                                  : QString();
    // The text is aligned away from the logo: a logo on the left puts the text right, one on the
    // right puts it left, and a centred one centres both. Any other value is treated as left, here
    // and in the choice of rows below.
    const QString logo_alignment = d_.raw_text(QStringLiteral("logo_alignment"), QStringLiteral("left"));
    const QString text_alignment = logo_alignment == QLatin1String("right")    ? QStringLiteral("left")
                                   : logo_alignment == QLatin1String("center") ? QStringLiteral("center")
                                                                               : QStringLiteral("right");
    // Slot %6 occurs twice, which gives tagline and address the same colour. An empty tagline
    // still leaves its line.
    const QString text_cell =
        QStringLiteral(
            "<td style=\"text-align: %1; vertical-align: middle; padding: 8px;\">"
            "<span style=\"font-size: %2px; font-weight: bold; color: %3; letter-spacing: %4px;\">%5</span>"
            "<br><span style=\"font-size: 11px; font-style: italic; color: %6;\">%7</span>"
            "<br><span style=\"font-size: 12px; color: %6; margin-top: 4px;\">%8</span></td>")
            .arg(text_alignment, title_size(), primary, letter_spacing(), id_.company, header_text, id_.tagline,
                 id_.address);
    QString rows;
    if (logo_alignment == QLatin1String("center")) {
        // Centred, the logo gets a row of its own above the text, and logo_cell is not used.
        rows = QStringLiteral("<tr><td align=\"center\" style=\"padding: 8px;\">%1</td></tr><tr>%2</tr>")
                   .arg(logo_image, text_cell);
    } else if (logo_alignment == QLatin1String("right")) {
        rows = QStringLiteral("<tr>%1%2</tr>").arg(text_cell, logo_cell);
    } else {
        rows = QStringLiteral("<tr>%1%2</tr>").arg(logo_cell, text_cell);
    }
    return QStringLiteral(
               "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-bottom: 2px solid "
               "%1; padding-bottom: 8px; margin-bottom: 15px; background-color: %2; font-family: '%3', "
               "sans-serif;\">%4</table>")
        .arg(primary, d_.color(QStringLiteral("header_bg"), PRINT_INVOICE_HEADER), header_font(), rows);
}

// Derives its sizes from the keys that style the company name. With the defaults 20 and 0, the
// title is 18 px high with 2 px letter spacing. number() is used in place of size() because the
// value is calculated with before it becomes text.
QString ReceiptDocument::title() const
{
    if (!d_.flag(QStringLiteral("show_title"), true)) return {};
    return QStringLiteral(
               "<p style=\"text-align: %1; font-family: '%2', sans-serif; font-size: %3px; font-weight: "
               "bold; letter-spacing: %4px; margin: 15px 0; color: %5;\">OFFICIAL RECEIPT</p>")
        .arg(d_.alignment(QStringLiteral("title_alignment"), QStringLiteral("center")), header_font(),
             css_number(d_.number(QStringLiteral("title_size"), 20) - 2),
             css_number(d_.number(QStringLiteral("letter_spacing"), 0) + 2),
             d_.color(QStringLiteral("title_color"), PRINT_TEXT));
}

QString ReceiptDocument::patient() const
{
    if (!d_.flag(QStringLiteral("show_patient_info"), true)) return {};
    // Every status but an exact "Paid" gets the due colours; the badge text is then the one thing
    // that tells such statuses apart.
    const bool paid = status() == QLatin1String("Paid");
    const QString badge = QStringLiteral(
                              "<span style=\"background-color: %1; color: %2; padding: 3px 8px; font-weight: bold; "
                              "font-size: 12px;\">%3</span>")
                              .arg(paid ? PRINT_PAID_SHADE : PRINT_DUE_SHADE, paid ? PRINT_SIGNED_GREEN : PRINT_DUE_RED,
                                   html_escaped(status()));
    const QString& stamp = r_.created_at;
    // When no local date can be had from the stamp, its first ten characters are shown, for
    // example 2026-12-21 out of "2026-12-21 10:54:17".
    const QString date = local_iso_date_of_stamp(stamp);
    // The values go into the templates below as they stand, so each has to be finished markup.
    // Three are escaped here, and the badge was built with its text escaped; escaping it again
    // would print its tags.
    const QList<QPair<QString, QString>> pairs = {
        {QStringLiteral("Receipt No:"), html_escaped(r_.receipt_number)},
        {QStringLiteral("Date:"), html_escaped(date.isEmpty() ? stamp.left(10) : date)},
        {QStringLiteral("Patient:"), html_escaped(r_.patient_name)},
        {QStringLiteral("Status:"), badge},
    };
    const QString weight =
        d_.flag(QStringLiteral("patient_label_bold"), true) ? QStringLiteral("bold") : QStringLiteral("normal");
    const QString label_color = d_.color(QStringLiteral("patient_label_color"), PRINT_LABEL_STRONG);
    const QString value_color = d_.color(QStringLiteral("patient_value_color"), PRINT_TEXT);
    const QString size = d_.size(QStringLiteral("patient_label_font_size"), 11);
    const QString background = d_.color(QStringLiteral("patient_bg"), PRINT_PAPER);
    // A width of 0, the default, or below leaves out the whole border declaration, and
    // patient_border_color then has no effect.
    const double border_width = d_.number(QStringLiteral("patient_border_width"), 0);
    const QString border =
        border_width > 0
            ? QStringLiteral("border: %1px solid %2;")
                  .arg(css_number(border_width), d_.color(QStringLiteral("patient_border_color"), PRINT_LIGHT_RULE))
            : QString();
    // "horizontal" gives one paragraph and "vertical" one row per pair. Any other value, "table"
    // included, ends in the grid at the bottom with two pairs per row.
    const QString layout = d_.raw_text(QStringLiteral("patient_layout"), QStringLiteral("table"));
    if (layout == QLatin1String("horizontal")) {
        QString spans;
        for (const auto& [label, value] : pairs) {
            spans += QStringLiteral(
                         "<span style=\"font-weight: %1; color: %2; font-size: %3px; margin-right: 4px;\">"
                         "%4</span><span style=\"color: %5; font-size: %3px; margin-right: 16px;\">%6</span>")
                         .arg(weight, label_color, size, label, value_color, value);
        }
        return QStringLiteral("<p style=\"margin-bottom: 20px; background: %1; %2 padding: 8px;\">%3</p>")
            .arg(background, border, spans);
    }
    // Serves the vertical layout and the grid. Its three slots are filled in one arg() call, so
    // percent signs inside the rows are not taken for slots.
    const QString table = QStringLiteral(
        "<table width=\"100%\" cellpadding=\"4\" cellspacing=\"0\" "
        "style=\"margin-bottom: 20px; background: %1; %2\">%3</table>");
    QString rows;
    if (layout == QLatin1String("vertical")) {
        for (const auto& [label, value] : pairs) {
            rows += QStringLiteral(
                        "<tr><td width=\"25%\" style=\"font-weight: %1; color: %2; font-size: %3px;\">%4"
                        "</td><td style=\"color: %5; font-size: %3px;\">%6</td></tr>")
                        .arg(weight, label_color, size, label, value_color, value);
        }
        return table.arg(background, border, rows);
    }
    // Takes the pairs two at a time: 0 and 1 in the first row, 2 and 3 in the second. The inner
    // loop reads first + 1 without a check, so the number of pairs has to stay even. The second
    // pair of a row is right-aligned, and the cell widths 15, 35, 15 and 35 add up to 100 percent.
    for (int first = 0; first < pairs.size(); first += 2) {
        rows += QStringLiteral("<tr>");
        for (int at = first; at < first + 2; ++at) {
            const QString align = at == first ? QString() : QStringLiteral("text-align: right;");
            rows += QStringLiteral(
                        "<td width=\"15%\" style=\"font-weight: %1; color: %2; font-size: %3px; %4\">%5</td>"
                        "<td width=\"35%\" style=\"color: %6; font-size: %3px; %4\">%7</td>")
                        .arg(weight, label_color, size, align, pairs.at(at).first, value_color, pairs.at(at).second);
        }
        rows += QStringLiteral("</tr>");
    }
    return table.arg(background, border, rows);
}

// Builds the header row and then one row per item; a receipt without items still prints the header
// row.
QString ReceiptDocument::items_table() const
{
    if (!d_.flag(QStringLiteral("show_items_table"), true)) return {};
    const QString border_color = d_.color(QStringLiteral("table_border_color"), PRINT_TABLE_BORDER);
    // A left border for the columns after the first, so the lines fall between columns and not on
    // the outer edge. It is empty unless table_col_border is on.
    const QString separator = d_.flag(QStringLiteral("table_col_border"), false)
                                  ? QStringLiteral("border-left:1px solid %1;").arg(border_color)
                                  : QString();
    // Filled in two passes. The first puts in sizes and colours and writes %1 and %2 back into
    // slots 3 and 7. arg() with several arguments does not rescan what it inserts, so these two
    // survive for header_cell to fill with the alignment and the separator.
    const QString header_style =
        QStringLiteral(
            "padding: %1px; background-color: %2; font-weight: bold; %3border-bottom: 1px solid %4; "
            "font-size: %5px; color: %6;%7")
            .arg(d_.size(QStringLiteral("table_header_padding"), 8),
                 d_.color(QStringLiteral("table_header_bg"), PRINT_HEADER_SHADE), QStringLiteral("%1"), border_color,
                 d_.size(QStringLiteral("table_header_font_size"), 11),
                 d_.color(QStringLiteral("table_header_text_color"), PRINT_TEXT), QStringLiteral("%2"));
    const auto header_cell = [&](const QString& width_key, double width, const QString& align, bool first,
                                 const QString& text) {
        const QString style = header_style.arg(align, first ? QString() : QStringLiteral(" ") + separator);
        return QStringLiteral("<td width=\"%1%\" style=\"%2\">%3</td>").arg(d_.size(width_key, width), style, text);
    };
    QString html = QStringLiteral(
                       "<table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-bottom: "
                       "25px; border: 1px solid %1;\"><tr>")
                       .arg(border_color);
    // The default widths 45, 20, 10 and 25 add up to 100 percent, so a changed default has to be
    // balanced by another. Each column has its own key in the design.
    html +=
        header_cell(QStringLiteral("table_col1_width_pct"), 45, {}, true, QStringLiteral("Description (Test Name)"));
    html += header_cell(QStringLiteral("table_col2_width_pct"), 20, QStringLiteral("text-align: right; "), false,
                        QStringLiteral("Unit Price"));
    html += header_cell(QStringLiteral("table_col3_width_pct"), 10, QStringLiteral("text-align: center; "), false,
                        QStringLiteral("Qty"));
    html += header_cell(QStringLiteral("table_col4_width_pct"), 25, QStringLiteral("text-align: right; "), false,
                        QStringLiteral("Amount"));
    html += QStringLiteral("</tr>");

    const QString padding = d_.size(QStringLiteral("table_row_padding"), 8);
    const QString row_border = d_.color(QStringLiteral("table_row_border_color"), PRINT_LIGHT_RULE);
    const QString font_size = d_.size(QStringLiteral("table_row_font_size"), 11);
    const QString text_color = d_.color(QStringLiteral("table_row_text_color"), PRINT_TEXT);
    const bool zebra = d_.flag(QStringLiteral("table_zebra"), false);
    const QString row_bg = d_.color(QStringLiteral("table_row_bg"), PRINT_PAPER);
    const QString alt_bg = d_.color(QStringLiteral("table_alt_row_bg"), PRINT_ALT_ROW);
    const QString cell = QStringLiteral(
        "<td style=\"padding:%1px; border-bottom:1px solid %2; %3font-size:%4px; "
        "color:%5;%6\">%7</td>");
    for (qsizetype index = 0; index < r_.items.size(); ++index) {
        const ReceiptItem& item = r_.items.at(index);
        // The content slot receives %1 again, so one prepared cell serves both the unit price and
        // the amount.
        const QString number_cell = cell.arg(padding, row_border, QStringLiteral("text-align:right; "), font_size,
                                             text_color, QStringLiteral(" ") + separator, QStringLiteral("%1"));
        // The index starts at 0, so with table_zebra on the second, fourth and later even-numbered
        // rows get the alternate colour.
        html += QStringLiteral("<tr style=\"background-color: %1;\">").arg(zebra && index % 2 == 1 ? alt_bg : row_bg);
        // The four cells follow the order of the header cells above; a new column has to be added
        // in both places.
        html +=
            cell.arg(padding, row_border, QString(), font_size, text_color, QString(), html_escaped(item.test_name));
        html += number_cell.arg(money(item.unit_price));
        html += cell.arg(padding, row_border, QStringLiteral("text-align:center; "), font_size, text_color,
                         QStringLiteral(" ") + separator, html_escaped(QString::number(item.quantity)));
        html += number_cell.arg(money(item.subtotal));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// Takes the amounts from the receipt and adds nothing up, so a change to the arithmetic does not
// belong here. The order of the appended rows is the order on the page.
QString ReceiptDocument::totals() const
{
    if (!d_.flag(QStringLiteral("show_totals"), true)) return {};
    const QString text_color = d_.color(QStringLiteral("totals_text_color"), PRINT_TEXT);
    const QString border_color = d_.color(QStringLiteral("totals_border_color"), PRINT_LIGHT_RULE);
    const QString label_style =
        QStringLiteral("padding: 8px 15px; font-size: 13px; color: %1; border-bottom: 1px solid %2;")
            .arg(text_color, PRINT_TOTALS_RULE);
    const QString value_style =
        QStringLiteral(
            "padding: 8px 15px; text-align: right; font-size: 13px; color: %1; border-bottom: 1px solid "
            "%2;")
            .arg(text_color, PRINT_TOTALS_RULE);
    // Widths are given on the first row alone, which sets the columns for the rows after it. Label
    // and value are inserted as they are and must be finished markup.
    const auto plain_row = [&](const QString& label, const QString& value, bool widths = false) {
        return QStringLiteral("<tr><td%1 style=\"%2\">%3</td><td%4 style=\"%5\">%6</td></tr>")
            .arg(widths ? QStringLiteral(" width=\"55%\"") : QString(), label_style, label,
                 widths ? QStringLiteral(" width=\"45%\"") : QString(), value_style, value);
    };
    QString rows = plain_row(QStringLiteral("Subtotal:"), money(r_.subtotal), true);
    rows += plain_row(QStringLiteral("Discount:"), QStringLiteral("- ") + money(r_.discount));
    rows += plain_row(QStringLiteral("Tax:"), money(r_.tax));
    // Nothing deducted means no row at all. If there are no references, or they could not be read,
    // the row appears without its Ref line.
    if (advance_.deducted > 0) {
        const QString references =
            advance_.references.isEmpty()
                ? QString()
                : QStringLiteral("<br><span style=\"font-size:10px; color:%1; font-weight:normal;\">Ref: %2</span>")
                      .arg(PRINT_FAINT_TEXT, advance_.references.join(QStringLiteral(", ")));
        // Slot %1 stays open for the alignment: empty for the label cell, right for the value
        // cell. net_style and due_style below work the same way.
        const QString advance_style =
            QStringLiteral("padding: 8px 15px; %1font-size: 13px; color: ") + PRINT_ADVANCE_GREEN
            + QStringLiteral("; font-weight: bold; border-top: 1px dashed ") + PRINT_ADVANCE_RULE + QStringLiteral(";");
        rows += QStringLiteral("<tr><td style=\"%1\">Advance Payment%2</td><td style=\"%3\">- %4</td></tr>")
                    .arg(advance_style.arg(QString()), references,
                         advance_style.arg(QStringLiteral("text-align: right; ")), money(advance_.deducted));
    }
    const double grand_total = r_.grand_total;
    const QString net_style = QStringLiteral(
                                  "padding: 10px 15px; %1font-weight: bold; font-size: 15px; color: %2; "
                                  "border-top: 2px solid %3; border-bottom: 1px solid ")
                              + PRINT_TOTALS_RULE + QStringLiteral(";");
    // A net total below 0 is shown as 0: 120 prints as 120, but -50 prints as 0.
    rows += QStringLiteral(
                "<tr style=\"background-color: %1;\"><td style=\"%2\">Net Total:</td><td style=\"%3\">%4"
                "</td></tr>")
                .arg(d_.color(QStringLiteral("totals_highlight_bg"), PRINT_SHADE),
                     net_style.arg(QString(), text_color, border_color),
                     net_style.arg(QStringLiteral("text-align: right; "), text_color, border_color),
                     money(grand_total > 0 ? grand_total : 0));
    // The payment mode comes straight from the receipt, so it is escaped here before it joins the
    // label.
    rows += plain_row(QStringLiteral("Paid (") + html_escaped(r_.payment_mode) + QStringLiteral("):"),
                      money(r_.amount_paid));
    const QString due_style = QStringLiteral("padding: 8px 15px; %1font-weight: bold; color: ") + PRINT_DUE_RED
                              + QStringLiteral("; font-size: 13px;");
    rows +=
        QStringLiteral("<tr><td style=\"%1\">Balance Due:</td><td style=\"%2\">%3</td></tr>")
            .arg(due_style.arg(QString()), due_style.arg(QStringLiteral("text-align: right; ")), money(r_.due_amount));
    return QStringLiteral(
               "<table width=\"55%\" cellpadding=\"0\" cellspacing=\"0\" style=\"margin-left: auto; border: "
               "1px solid %1; border-collapse: collapse; background-color: %2;\">%3</table>")
        .arg(border_color, d_.color(QStringLiteral("totals_bg"), PRINT_PAPER), rows);
}

QString ReceiptDocument::signature() const
{
    if (!d_.flag(QStringLiteral("show_signature"), true)) return {};
    // The stamp needs auto_stamp, which is off by default, and a status of exactly "Paid".
    const QString stamp = d_.flag(QStringLiteral("auto_stamp"), false) && status() == QLatin1String("Paid")
                              ? QStringLiteral(
                                    "<div style=\"position: absolute; right: 50px; bottom: 80px; border: 3px solid %1; "
                                    "color: %1; font-size: 24px; font-weight: bold; padding: 5px 15px; transform: "
                                    "rotate(-15deg); opacity: 0.8; border-radius: 4px;\">PAID</div>")
                                    .arg(PRINT_SIGNED_GREEN)
                              : QString();
    // Without a signature file a line to sign on is printed. Otherwise the percentage becomes a
    // CSS opacity with two decimals, 80 giving 0.80; QString::number writes a decimal point
    // whatever the locale, as CSS requires.
    const QString mark =
        id_.signature_file.isEmpty()
            ? QStringLiteral("<span style=\"font-size: 13px;\">_________________________</span>")
            : QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" style=\"opacity: %4;\">")
                  .arg(image_source(id_.signature_file), QString::number(id_.signature_width),
                       QString::number(id_.signature_height), QString::number(id_.signature_opacity / 100.0, 'f', 2));
    return QStringLiteral(
               "<br><br><br><table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"position: "
               "relative;\"><tr><td style=\"text-align: right; padding-right: 20px;\">%1%2<br><span "
               "style=\"font-size: 12px; color: %3;\">Authorized Signature</span></td></tr></table>")
        .arg(stamp, mark, PRINT_LABEL);
}

// The slots are numbered by argument, not by position: %4 and %5 take the last two arguments, the
// colours, although %4 comes first in the markup. The company name was escaped in identity_of()
// and goes in unchanged.
QString ReceiptDocument::terms() const
{
    if (!d_.flag(QStringLiteral("show_terms"), true)) return {};
    return QStringLiteral(
               "<br><table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-top: 1px solid "
               "%4; padding-top: 8px;\"><tr><td style=\"font-size: 11px; color: %5;\"><b>%1</b><br>%2"
               "<br><br><i>Thank you for choosing %3. We wish you good health!</i></td></tr></table>")
        .arg(d_.text(QStringLiteral("terms_title"), QStringLiteral("Terms & Conditions:")),
             with_breaks(d_.text(QStringLiteral("terms_text"), kDefaultTerms)), id_.company, PRINT_LIGHT_RULE,
             PRINT_FAINT_TEXT);
}

// No text, the default, means no watermark. The opacity is a percentage, so the default 20 becomes
// 0.20. The colour is the page's own text_color, and changing that key alters both.
QString ReceiptDocument::watermark() const
{
    const QString text = d_.text(QStringLiteral("watermark_text"), {});
    if (text.isEmpty()) return {};
    return QStringLiteral(
               "<div style=\"position: fixed; top: 50%; left: 50%; transform: translate(-50%, -50%) "
               "rotate(-45deg); font-size: 100px; color: %1; opacity: %2; z-index: -100; font-weight: "
               "bold; white-space: nowrap; font-family: '%3', sans-serif;\">%4</div>")
        .arg(d_.color(QStringLiteral("text_color"), PRINT_TEXT),
             QString::number(d_.number(QStringLiteral("watermark_opacity"), 20) / 100.0, 'f', 2), header_font(), text);
}

// Needs both the flag, on by default, and an existing file; without the file no empty table is
// left behind. block() does not know this part, so section_order can neither move nor drop it.
QString ReceiptDocument::footer() const
{
    if (!d_.flag(QStringLiteral("show_footer_img"), true) || id_.footer_file.isEmpty()) return {};
    return QStringLiteral(
               "<br><table width=\"100%\" cellpadding=\"0\" cellspacing=\"0\"><tr><td align=\"center\">"
               "<img src=\"%1\"%2></td></tr></table>")
        .arg(image_source(id_.footer_file), size_attributes(id_.footer_width, id_.footer_height));
}

// An unrecognised name gives an empty string, so html() passes over it without an error. A new
// block needs a line here and, to print by default, an entry in kDefaultOrder.
QString ReceiptDocument::block(const QString& name) const
{
    if (name == QLatin1String("header")) return header();
    if (name == QLatin1String("title")) return title();
    if (name == QLatin1String("patient")) return patient();
    if (name == QLatin1String("table")) return items_table();
    if (name == QLatin1String("totals")) return totals();
    if (name == QLatin1String("signature")) return signature();
    if (name == QLatin1String("terms")) return terms();
    return {};
}

QString ReceiptDocument::html() const
{
    QString body = watermark();
    // Blocks print in the order the list gives them, and a name left out of it is not printed.
    for (const QString& name : d_.list(QStringLiteral("section_order"), kDefaultOrder)) body += block(name);
    body += footer();
    // All nine slots are filled in one call. That keeps percent signs in the body, such as a width
    // of 100% or the %20 in an image URL, from being read as slots. The four margins go in CSS
    // order: top, right, bottom, left.
    return QStringLiteral(
               "<html><body style=\"background-color: %1; font-family: '%2', Arial, sans-serif; font-size: "
               "%3px; color: %4; margin: 0; padding: %5px %6px %7px %8px;\">%9</body></html>")
        .arg(d_.color(QStringLiteral("bg_color"), PRINT_PAPER), table_font(), d_.size(QStringLiteral("font_size"), 12),
             d_.color(QStringLiteral("text_color"), PRINT_TEXT), d_.size(QStringLiteral("margin_top"), 15),
             d_.size(QStringLiteral("margin_right"), 15), d_.size(QStringLiteral("margin_bottom"), 15),
             d_.size(QStringLiteral("margin_left"), 15), body);
}

}  // namespace

// An unknown id gives a small page of its own instead of an exception. Errors from reading the
// receipt or the settings are not caught and reach the caller, unlike those met in load_design()
// and advance_row(), which carry on without the extra data.
QString generate_receipt_html(Db& db_conn, qint64 receipt_id)
{
    const std::optional<Record> stored = get_receipt_with_items(db_conn, receipt_id);
    if (!stored) return QStringLiteral("<h1>Receipt Not Found</h1>");
    const Receipt receipt = receipt_from_record(*stored);
    const Record settings = get_system_settings(db_conn);
    const LoadedDesign design = load_design(db_conn, settings);
    const Identity identity = identity_of(settings, design);
    const AdvanceRow advance = advance_row(db_conn, receipt);
    // The temporary ReceiptHtmlDesign lives until the end of this full expression, so the
    // reference that ReceiptDocument keeps is valid while html() runs. Storing the document in a
    // variable first would leave that reference dangling; the design would then need a variable
    // too.
    return ReceiptDocument(receipt, identity, ReceiptHtmlDesign(design.keys), advance).html();
}
