/*
 * Measures and paints the top of the invoice, which is a header image, a company band or nothing.
 * Both entry points first derive the same plan from the settings, so the form that pagination
 * reserved room for is the form that gets drawn. The height and gap reported for a form must add
 * up to the distance its drawing routine moves down the page; a change to one needs the same
 * change in the other.
 */
#include "render/invoice/invoice_header_band.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kBandHeight = 80;
// A centred logo stands above the company lines, which the band moves down for.
constexpr int kCentredLogoShift = 70;
// Counted from the shifted top, so the divider of a centred band lies 70 + 140 = 210 units below
// where the band starts.
constexpr int kCentredBandHeight = 140;

enum class HeaderForm { None, Image, Band };

// The choices that measuring and painting share. The image and its height are set only for the
// Image form, and centred_logo only for the Band form.
struct HeaderPlan {
    HeaderForm form = HeaderForm::None;
    QImage image;
    int image_h = 0;
    bool centred_logo = false;
};

// A switch that is missing from the design counts as on.
bool flag(const InvoiceValues& v, const QString& key) { return setting_flag(v.s, key, true); }

// Gives a null image when the switch is off, the mode is not exactly "image", or no image comes
// back for the path; plan_header then falls back to the band.
QImage header_image(const InvoiceValues& v)
{
    if (!flag(v, QStringLiteral("show_header_img"))) return {};
    if (setting_text(v.s, QStringLiteral("header_mode"), QString()) != QLatin1String("image")) return {};
    return invoice_image(setting_text(v.s, QStringLiteral("header_img_path"), QString()));
}

// The image wins over the band whenever it loads. Without it the band needs the logo or the
// company lines switched on, so a design with only the image switch on and no image gets no header
// at all.
HeaderPlan plan_header(const InvoiceValues& v)
{
    HeaderPlan plan;
    const bool show_logo = flag(v, QStringLiteral("show_logo"));
    const bool show_company = flag(v, QStringLiteral("show_company"));
    if (!show_logo && !show_company && !flag(v, QStringLiteral("show_header_img"))) return plan;
    plan.image = header_image(v);
    if (!plan.image.isNull()) {
        plan.form = HeaderForm::Image;
        const int height = whole(setting_number(v.s, QStringLiteral("header_img_height"), 80));
        // A stored height of zero or less is replaced by 80, so the image form always has a
        // positive height to reserve.
        plan.image_h = height > 0 ? height : 80;
        return plan;
    }
    if (!show_logo && !show_company) return plan;
    plan.form = HeaderForm::Band;
    const QString align = setting_text(v.s, QStringLiteral("logo_alignment"), QStringLiteral("left"));
    // Any alignment other than "left" and "right" counts as centred. This looks at the switch and
    // not at whether the logo loads, so the band's height is known without reading the logo.
    plan.centred_logo = show_logo && align != QLatin1String("left") && align != QLatin1String("right");
    return plan;
}

double draw_image_band(const InvoicePaint& p, const HeaderPlan& plan, double cy)
{
    const InvoiceValues& v = p.v;
    const double width_pct = setting_number(v.s, QStringLiteral("header_img_width"), 100);
    // The width is a percentage of the content width: 50 on a content width of 700 draws 350
    // units, and centring then starts them 175 in from the left margin.
    const double draw_w = v.content_w * (width_pct > 0 ? width_pct : 100) / 100;
    const QString align = setting_text(v.s, QStringLiteral("header_img_alignment"), QStringLiteral("center"));
    double hx = v.ml + std::floor((v.content_w - draw_w) / 2);
    if (align == QLatin1String("left")) hx = v.ml;
    if (align == QLatin1String("right")) hx = v.ml + v.content_w - draw_w;
    p.painter.drawImage(QRect(whole(hx), whole(cy), whole(draw_w), plan.image_h), plan.image);
    // The recorded area spans the full content width, even where the image itself is narrower.
    p.record(QStringLiteral("header_img"), QRect(v.ml, whole(cy), v.content_w, plan.image_h));
    return cy + plan.image_h + 10;
}

double draw_company_band(const InvoicePaint& p, const HeaderPlan& plan, double cy)
{
    const InvoiceValues& v = p.v;
    QPainter& painter = p.painter;
    int header_h = kBandHeight;
    const QRect header_rect(v.ml, whole(cy), v.content_w, header_h);
    painter.fillRect(header_rect, design_color(v.s, QStringLiteral("header_bg"), PRINT_INVOICE_HEADER));
    p.record(QStringLiteral("company"), header_rect);

    const QString align = setting_text(v.s, QStringLiteral("logo_alignment"), QStringLiteral("left"));
    const bool left = align == QLatin1String("left");
    const bool right = align == QLatin1String("right");
    int logo_x_shift = 0;
    if (flag(v, QStringLiteral("show_logo"))) {
        const QImage logo = invoice_image(setting_text(v.s, QStringLiteral("logo_path"), QString()));
        if (!logo.isNull()) {
            const int logo_x = left ? v.ml + 10 : right ? v.ml + v.content_w - 110 : v.ml + (v.content_w - 100) / 2;
            painter.drawImage(QRect(logo_x, whole(cy) + 8, 100, 64), logo);
            // Only a logo that was really drawn on the left pushes the text aside; it ends 110
            // units in, which leaves 20 clear before the text.
            if (left) logo_x_shift = 130;
        }
    }

    // The company lines sit on the side opposite the logo: right-aligned beside a left logo,
    // left-aligned beside a right one, and centred over the full width otherwise.
    Qt::Alignment text_align = Qt::AlignHCenter;
    int tx = v.ml;
    int tw = v.content_w;
    if (left) {
        text_align = Qt::AlignRight;
        tx = v.ml + logo_x_shift;
        tw = v.content_w - logo_x_shift - 10;
    } else if (right) {
        text_align = Qt::AlignLeft;
        tx = v.ml + 10;
        // The text runs from 10 to content width - 120, which stays 10 units clear of a right logo
        // starting at content width - 110.
        tw = v.content_w - 130;
    }
    if (plan.centred_logo) {
        cy += kCentredLogoShift;
        header_h = kCentredBandHeight;
    }

    if (flag(v, QStringLiteral("show_company"))) {
        const QString family = setting_text(v.s, QStringLiteral("header_font"), v.font_family);
        const int top = whole(cy);
        QFont name_font = invoice_font(family, setting_number(v.s, QStringLiteral("title_size"), 20), QFont::Bold);
        name_font.setLetterSpacing(QFont::AbsoluteSpacing, setting_number(v.s, QStringLiteral("letter_spacing"), 0));
        painter.setFont(name_font);
        painter.setPen(v.primary);
        draw_line_within(painter, QRect(tx, top + 8, tw, 30), text_align | Qt::AlignVCenter,
                         setting_text(v.s, QStringLiteral("company_name"), QStringLiteral("Laboratory Name")));

        painter.setFont(invoice_font(family, v.base_size - 2, QFont::Normal, true));
        painter.setPen(design_color(v.s, QStringLiteral("header_text_color"), PRINT_TEXT));
        draw_line_within(painter, QRect(tx, top + 36, tw, 18), text_align | Qt::AlignVCenter,
                         setting_text(v.s, QStringLiteral("company_tagline"), QString()));

        const QString address = setting_text(v.s, QStringLiteral("company_address"), QString());
        if (!address.isEmpty()) {
            painter.setFont(invoice_font(family, v.base_size - 2));
            draw_line_within(painter, QRect(tx, top + 54, tw, 18), text_align | Qt::AlignVCenter, address);
        }
    }

    painter.setPen(QPen(v.primary, 2));
    painter.drawLine(QPointF(v.ml, cy + header_h), QPointF(v.ml + v.content_w, cy + header_h));
    return cy + header_h + 15;
}

}  // namespace

// The band's height and gap sum to what draw_company_band advances: 81 + 14 = 80 + 15 normally,
// and 211 + 14 = 210 + 15 with a centred logo.
InvoiceBlock header_block(const InvoiceValues& v)
{
    const HeaderPlan plan = plan_header(v);
    switch (plan.form) {
    case HeaderForm::Image: return {static_cast<double>(plan.image_h), 10};
    case HeaderForm::Band: {
        // The divider's pen reaches one unit below its line.
        const int divider = plan.centred_logo ? kCentredLogoShift + kCentredBandHeight : kBandHeight;
        return {divider + 1.0, 14};
    }
    case HeaderForm::None: break;
    }
    return {};
}

double draw_header(const InvoicePaint& p, double cy)
{
    const HeaderPlan plan = plan_header(p.v);
    switch (plan.form) {
    case HeaderForm::Image: return draw_image_band(p, plan, cy);
    case HeaderForm::Band: return draw_company_band(p, plan, cy);
    case HeaderForm::None: break;
    }
    return cy;
}
