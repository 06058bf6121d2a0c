/*
 * Turns the JSON design of a header or footer band into one HTML fragment with inline styles.
 * generate_section_html wraps the design in a DesignMap, whose readers replace unusable values by
 * defaults, and hands it to image_band or text_band. A text band stacks a background layer, an
 * optional wave, an optional glass layer and the content, then joins the edge shapes on its outer
 * side. DesignMap only refers to the JSON, so the objects passed in have to stay alive while the
 * band is built.
 */
#include "unwired/render/html_preview/section_html.h"

#include "core/uploads.h"
#include "unwired/render/hex_colour.h"
#include "render/print_palette.h"

#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Stands in for a missing map as well as a missing value. Being an object, it fails the text,
// number and boolean tests of the readers, which then fall back.
const Json kEmpty = Json::object();

// One map of the design read leniently: every read falls back when the value is missing, of
// another kind or not in its allowed form.
class DesignMap {
public:
    // Both arms are const Json lvalues, so map_ binds to the given object or to kEmpty and not to
    // a temporary.
    explicit DesignMap(const Json& map) : map_(map.is_object() ? map : kEmpty) {}

    // A missing or malformed sub-map becomes an empty one, so nested reads need no check of their
    // own. The result refers to the JSON itself and does not depend on this wrapper.
    DesignMap group(const char* key) const { return DesignMap(value(key)); }

    QString colour(const char* key, const QString& fallback) const
    {
        const QString text = string(key);
        return is_hex_colour(text) ? text : fallback;
    }
    // A number outside the range moves to the nearest bound, while another kind of value takes the
    // fallback. With 100, 30, 500 a stored 900 gives 500, 5 gives 30, and the text "90" or the
    // decimal 90.5 gives 100.
    int whole(const char* key, int fallback, int lowest, int highest) const
    {
        const Json& v = value(key);
        if (!v.is_number_integer()) return fallback;
        // Read positive numbers as unsigned, so that none beyond qint64 wraps.
        if (v.is_number_unsigned()) {
            // Capped before the narrowing to int: 4294967297 would otherwise become 1. The cap is
            // converted to unsigned, so highest must not be negative.
            return std::clamp(int(std::min<quint64>(v.get<quint64>(), quint64(highest))), lowest, highest);
        }
        return int(std::clamp<qint64>(v.get<qint64>(), lowest, highest));
    }
    // Rounds to two decimals before clamping, so 1.456 becomes 1.46 and, with a lower bound of
    // 1.0, 0.5 becomes 1.0. NaN has to be turned away first, as clamping would let it through.
    double decimal(const char* key, double fallback, double lowest, double highest) const
    {
        const Json& v = value(key);
        if (!v.is_number() || !std::isfinite(v.get<double>())) return fallback;
        return std::clamp(std::round(v.get<double>() * 100.0) / 100.0, lowest, highest);
    }
    // The first option doubles as the default, so the order of a list matters and the list must
    // not be empty. The comparison is exact, including case.
    QString choice(const char* key, const QStringList& options) const
    {
        const QString text = string(key);
        return options.contains(text) ? text : options.first();
    }
    // On only for a stored true; the number 1 and the text "true" both read as off.
    bool flag(const char* key) const
    {
        const Json& v = value(key);
        return v.is_boolean() && v.get<bool>();
    }
    // The file URL of the picture a stored path names, escaped for an attribute; empty when
    // the path names no file.
    QString picture_url(const char* key) const
    {
        const QString file = resolve_stored_path(string(key));
        if (file.isEmpty() || !QFileInfo(file).isFile()) return {};
        // The path is percent-encoded as a URL first and escaped for HTML second.
        // PreviewRequests::of_page undoes the two in reverse when it collects the pictures a page
        // may load.
        return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded).toHtmlEscaped();
    }
    // Anything but text reads as empty. The text comes back raw, so whoever writes it into HTML
    // has to escape it, as lab_text does.
    QString string(const char* key) const
    {
        const Json& v = value(key);
        return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    }

private:
    const Json& value(const char* key) const
    {
        const auto found = map_.find(key);
        return found == map_.end() ? kEmpty : *found;
    }
    // A reference, not a copy: the JSON must outlive this wrapper and those that group() makes
    // from it.
    const Json& map_;
};

QString px(int value) { return QString::number(value) + QStringLiteral("px"); }

// Joins four lengths in the clockwise order CSS expects. Each side falls back by itself: with the
// margin defaults 0, 0, 20, 0 and only a top of 5 stored, the result is 5px 0px 20px 0px.
QString sides(const DesignMap& map, const char* key, const int fallbacks[4])
{
    const DesignMap group = map.group(key);
    const char* names[] = {"top", "right", "bottom", "left"};
    QStringList parts;
    for (int i = 0; i < 4; ++i) parts << px(group.whole(names[i], fallbacks[i], 0, 200));
    return parts.join(QLatin1Char(' '));
}

// Without a picture a dashed box of the same height takes its place, so the band keeps its height
// in the page.
QString image_band(const QString& section, const DesignMap& cfg)
{
    static const int padding[4] = {10, 10, 10, 10};
    static const int margin[4] = {0, 0, 20, 0};
    const int height = cfg.whole("height", 100, 30, 500);
    const QString align =
        cfg.choice("alignment", {QStringLiteral("Center"), QStringLiteral("Left"), QStringLiteral("Right")}).toLower();
    const QString box = QStringLiteral("<div class=\"hf-band hf-%1\" style=\"text-align:%2; padding:%3; margin:%4;\">")
                            .arg(section, align, sides(cfg, "padding", padding), sides(cfg, "margin", margin));
    const QString url = cfg.picture_url("image_path");
    if (url.isEmpty()) {
        return box
               + QStringLiteral(
                     "<div style=\"height:%1; border:1px dashed %2; color:%3;"
                     " line-height:%1; text-align:center; font-size:12px;\">No image</div></div>")
                     .arg(px(height), PRINT_SLATE_300, PRINT_SLATE_400);
    }
    // Both values go in with one arg call. Chained calls would search the inserted URL again and
    // could take an encoded byte such as %20 for a place marker.
    return box
           + QStringLiteral("<img src=\"%1\" alt=\"\" style=\"height:%2; max-width:100%; object-fit:contain;\"></div>")
                 .arg(url, px(height));
}

// CSS of the background layer, drawn under the band's content.
QString background_css(const DesignMap& bg, double* opacity, QString* wave)
{
    // The branches below compare by position in this list, so the order must stay in step with
    // them. Solid Color comes first as the default and is handled by the last return.
    static const QStringList types = {QStringLiteral("Solid Color"),      QStringLiteral("Linear Gradient"),
                                      QStringLiteral("Radial Gradient"),  QStringLiteral("Wavy Background"),
                                      QStringLiteral("Background Image"), QStringLiteral("Pattern Background")};
    // opacity and wave are results besides the returned CSS: opacity stays 1.0 for types without
    // that setting, and wave is written only for the wavy type.
    const QString type = bg.choice("type", types);
    *opacity = 1.0;
    if (type == types[1]) {
        *opacity = bg.whole("opacity", 100, 10, 100) / 100.0;
        // The number fills %1; the two-text arg call then takes the lowest markers left, %2 and
        // %3.
        return QStringLiteral("background:linear-gradient(%1deg, %2, %3);")
            .arg(bg.whole("angle", 90, 0, 360))
            .arg(bg.colour("color1", PRINT_TEAL), bg.colour("color2", PRINT_TEAL_DEEP));
    }
    if (type == types[2]) {
        *opacity = bg.whole("opacity", 100, 10, 100) / 100.0;
        return QStringLiteral("background:radial-gradient(circle, %1, %2);")
            .arg(bg.colour("color1", PRINT_TEAL_LIGHT), bg.colour("color2", PRINT_SLATE_900));
    }
    // The curve is closed along the bottom of its view box, so the fill lies below it.
    // preserveAspectRatio none lets the drawing stretch to the full band width at whatever
    // wave_height is set.
    if (type == types[3]) {
        *wave = QStringLiteral(
                    "<svg viewBox=\"0 0 1200 100\" preserveAspectRatio=\"none\" style=\"position:absolute;"
                    " left:0; bottom:0; width:100%; height:%1;\"><path d=\"M0,60 C300,0 600,100 900,40"
                    " C1050,10 1150,40 1200,50 L1200,100 L0,100 Z\" fill=\"%2\"/></svg>")
                    .arg(px(bg.whole("wave_height", 20, 5, 60)), bg.colour("wave_color", PRINT_TEAL));
        return QStringLiteral("background:%1;").arg(bg.colour("base_color", PRINT_MINT));
    }
    // Opacity defaults to 80 percent here, not 100. If no picture is found the CSS is empty and
    // the layer shows nothing.
    if (type == types[4]) {
        *opacity = bg.whole("opacity", 80, 10, 100) / 100.0;
        const QString url = bg.picture_url("image_path");
        return url.isEmpty() ? QString() : QStringLiteral("background:url('%1') center / cover no-repeat;").arg(url);
    }
    if (type == types[5]) {
        static const QStringList patterns = {QStringLiteral("Dots"),    QStringLiteral("Stripes"),
                                             QStringLiteral("Grid"),    QStringLiteral("Diagonal Lines"),
                                             QStringLiteral("Chevron"), QStringLiteral("Cross Hatch"),
                                             QStringLiteral("Waves"),   QStringLiteral("Circles")};
        // Paired by index with patterns, so both lists must change together: Grid is entry 2 and
        // takes the two crossed gradients. Some entries end background-image themselves with a
        // semicolon in order to add a background-size.
        static const QStringList images = {
            QStringLiteral("radial-gradient(%1 2px, transparent 2.5px); background-size:16px 16px"),
            QStringLiteral("repeating-linear-gradient(90deg, %1 0 4px, transparent 4px 16px)"),
            QStringLiteral("linear-gradient(%1 1px, transparent 1px), linear-gradient(90deg, %1 1px, transparent 1px);"
                           " background-size:20px 20px"),
            QStringLiteral("repeating-linear-gradient(45deg, %1 0 2px, transparent 2px 12px)"),
            QStringLiteral("linear-gradient(135deg, %1 25%, transparent 25%), linear-gradient(225deg, %1 25%,"
                           " transparent 25%); background-size:20px 20px"),
            QStringLiteral("repeating-linear-gradient(45deg, %1 0 1px, transparent 1px 10px),"
                           " repeating-linear-gradient(-45deg, %1 0 1px, transparent 1px 10px)"),
            QStringLiteral("radial-gradient(circle at 50% 0, transparent 8px, %1 9px, transparent 10px);"
                           " background-size:20px 10px"),
            QStringLiteral("radial-gradient(circle, transparent 5px, %1 6px, transparent 7px);"
                           " background-size:20px 20px"),
        };
        // choice() returns a member of patterns, so indexOf cannot give -1 here. The arg call
        // below fills every %1 of the chosen image with the same colour.
        const QString image = images[patterns.indexOf(bg.choice("pattern", patterns))];
        return QStringLiteral("background-color:%1; background-image:%2;")
            .arg(bg.colour("bg", PRINT_MINT), image.arg(bg.colour("fg", PRINT_TEAL)));
    }
    return QStringLiteral("background:%1;").arg(bg.colour("color", PRINT_PAPER));
}

QString text_css(const DesignMap& text)
{
    static const QStringList families = {
        QStringLiteral("Segoe UI"),        QStringLiteral("Inter"),   QStringLiteral("Roboto"),
        QStringLiteral("Open Sans"),       QStringLiteral("Lato"),    QStringLiteral("Montserrat"),
        QStringLiteral("Poppins"),         QStringLiteral("Nunito"),  QStringLiteral("Raleway"),
        QStringLiteral("Source Sans Pro"), QStringLiteral("Arial"),   QStringLiteral("Helvetica"),
        QStringLiteral("Times New Roman"), QStringLiteral("Georgia"), QStringLiteral("Courier New")};
    // The position sets the numeric weight: SemiBold is entry 2, giving 400 + 200 = 600. Inserting
    // a name would shift the weights after it.
    static const QStringList weights = {QStringLiteral("Normal"), QStringLiteral("Medium"), QStringLiteral("SemiBold"),
                                        QStringLiteral("Bold"), QStringLiteral("ExtraBold")};
    static const QStringList aligns = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
                                       QStringLiteral("Justify")};
    // Normal 400 up to ExtraBold 800.
    const int weight = 400 + 100 * int(weights.indexOf(text.choice("font_weight", weights)));
    // The arg calls use up the markers in ascending order: family and size, then weight, then
    // alignment, colour and spacing, then line height. Reordering the calls would put values under
    // the wrong property.
    return QStringLiteral(
               "font-family:'%1', sans-serif; font-size:%2; font-weight:%3; text-align:%4; color:%5;"
               " letter-spacing:%6; line-height:%7;")
        .arg(text.choice("font_family", families), px(text.whole("font_size", 14, 8, 72)))
        .arg(weight)
        .arg(text.choice("text_align", aligns).toLower(), text.colour("text_color", PRINT_BLACK),
             px(text.whole("letter_spacing", 0, 0, 10)))
        .arg(text.decimal("line_height", 1.4, 1.0, 3.0));
}

// Gives empty text when no picture is found, so the layouts can insert the result without a test.
QString logo_html(const DesignMap& logo)
{
    const QString url = logo.picture_url("logo_path");
    if (url.isEmpty()) return {};
    const QString shadow = logo.flag("shadow") ? QStringLiteral(" box-shadow:0 2px 8px rgba(0,0,0,0.25);") : QString();
    return QStringLiteral(
               "<img class=\"hf-logo\" src=\"%1\" alt=\"\" style=\"width:%2; height:%3; border-radius:%4;"
               " object-fit:contain;%5\">")
        .arg(url, px(logo.whole("width", 80, 20, 400)), px(logo.whole("height", 60, 20, 400)),
             px(logo.whole("border_radius", 0, 0, 50)), shadow);
}

// Trimmed before the test, so a name of blanks only counts as missing. The fallback is escaped
// like a stored text.
QString lab_text(const DesignMap& lab, const char* key, const QString& fallback = {})
{
    const QString text = lab.string(key).trimmed();
    return (text.isEmpty() ? fallback : text).toHtmlEscaped();
}

// Prepares the logo, name, address and contacts once, then arranges them in one of five layouts.
// The first layout in the list is the default and is built at the end, after the other four have
// been tested.
QString content_html(const DesignMap& cfg, const DesignMap& lab)
{
    static const QStringList layouts = {QStringLiteral("Left Logo + Right Text"), QStringLiteral("Centered Design"),
                                        QStringLiteral("3 Column Layout"), QStringLiteral("Minimal Modern"),
                                        QStringLiteral("Bold Professional")};
    const QString layout = cfg.choice("layout", layouts);
    const DesignMap logo = cfg.group("logo");
    const QString logo_img = logo_html(logo);
    const QString name = lab_text(lab, "name", QStringLiteral("Lab Name"));
    QStringList contacts;
    // Empty entries are skipped so that joining leaves no stray separator: a phone and a website
    // without an email give just one dot between them.
    for (const char* key : {"phone", "email", "website"}) {
        const QString text = lab_text(lab, key);
        if (!text.isEmpty()) contacts << text;
    }
    // The line breaks are inserted after lab_text has escaped the address; in the other order the
    // tags would appear as text.
    const QString address = lab_text(lab, "address").replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    const QString details =
        (address.isEmpty() ? QString() : QStringLiteral("<div>%1</div>").arg(address))
        + (contacts.isEmpty() ? QString() : QStringLiteral("<div>%1</div>").arg(contacts.join(QStringLiteral(" · "))));
    // A template that each layout using it fills with the name. Its em size follows the font size
    // set around the content: at the default 14px the name is 19.6px high.
    const QString title =
        QStringLiteral("<div class=\"hf-name\" style=\"font-size:1.4em; font-weight:bolder;\">%1</div>");

    if (layout == layouts[1]) {
        // One arg call for all three texts matters here too: the lab name is free text and may
        // itself contain something like %2, which a later call would replace.
        return QStringLiteral(
                   "<div style=\"display:flex; flex-direction:column; align-items:center; gap:8px;"
                   " text-align:center;\">%1<div>%2%3</div></div>")
            .arg(logo_img, title.arg(name), details);
    }
    // Uses address and contacts separately instead of details, as each has its own column; the
    // contacts are stacked one per line.
    if (layout == layouts[2]) {
        return QStringLiteral(
                   "<div style=\"display:grid; grid-template-columns:1fr 2fr 1fr; align-items:center;"
                   " gap:12px;\"><div>%1</div><div>%2%3</div><div>%4</div></div>")
            .arg(logo_img, title.arg(name),
                 address.isEmpty() ? QString() : QStringLiteral("<div>%1</div>").arg(address),
                 contacts.join(QStringLiteral("<br>")));
    }
    // This layout shows neither logo nor address, and the name keeps the size of the surrounding
    // text.
    if (layout == layouts[3]) {
        return QStringLiteral(
                   "<div style=\"display:flex; justify-content:space-between; align-items:baseline;"
                   " gap:12px;\"><div class=\"hf-name\">%1</div><div>%2</div></div>")
            .arg(name, contacts.join(QStringLiteral(" · ")));
    }
    // The name has its own larger style here in place of title. The logo is written last, so
    // space-between pushes it to the right edge.
    if (layout == layouts[4]) {
        return QStringLiteral(
                   "<div style=\"display:flex; justify-content:space-between; align-items:center; gap:16px;\">"
                   "<div><div class=\"hf-name\" style=\"font-size:1.8em; font-weight:800;"
                   " text-transform:uppercase;\">%1</div>%2</div>%3</div>")
            .arg(name, details, logo_img);
    }
    // Only this layout reads the logo position.
    const QString position =
        logo.choice("position", {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")});
    // The logo comes first in the markup, so row-reverse moves it to the right of the text and
    // column puts it above.
    const QString direction = position == QLatin1String("Right")    ? QStringLiteral("row-reverse")
                              : position == QLatin1String("Center") ? QStringLiteral("column")
                                                                    : QStringLiteral("row");
    return QStringLiteral(
               "<div style=\"display:flex; flex-direction:%1; align-items:center; gap:16px;\">%2"
               "<div style=\"flex:1;\">%3%4</div></div>")
        .arg(direction, logo_img, title.arg(name), details);
}

// A band-wide shape drawn under a header or over a footer.
QString shape_svg(const QString& section, const QString& path, const QString& colour, int height)
{
    // The paths are filled down to the bottom of the view box, which suits a shape standing on top
    // of a footer. Mirrored for a header, the filled side touches the band above it.
    const QString flip = section == QLatin1String("header") ? QStringLiteral(" transform:scaleY(-1);") : QString();
    return QStringLiteral(
               "<svg viewBox=\"0 0 1200 100\" preserveAspectRatio=\"none\" style=\"display:block;"
               " width:100%; height:%1;%2\"><path d=\"%3\" fill=\"%4\"/></svg>")
        .arg(px(height), flip, path, colour);
}

// Steps 100 units at a time, with y at 100 for even steps and 0 for odd ones: 0,100 then 100,0
// then 200,100. Twelve steps make six teeth and end at 1200,100, so the path closes along the
// bottom edge.
QString zigzag_path()
{
    QString path = QStringLiteral("M0,100");
    for (int x = 0; x <= 1200; x += 100) path += QStringLiteral(" L%1,%2").arg(x).arg((x / 100) % 2 ? 0 : 100);
    return path + QStringLiteral(" Z");
}

// Builds the band's own style first, then its layers from back to front, and last the edge pieces
// that sit outside it.
QString text_band(const QString& section, const DesignMap& cfg, const DesignMap& lab)
{
    const DesignMap effects = cfg.group("effects");
    double opacity = 1.0;
    QString wave;
    // Has to run before the layers are written, since it also fills opacity and wave.
    const QString layer = background_css(cfg.group("background"), &opacity, &wave);

    // position:relative makes the band the frame for its absolutely placed layers, and
    // overflow:hidden clips them to the rounded corners.
    QString box = QStringLiteral("position:relative; overflow:hidden; padding:16px 24px;");
    box += QStringLiteral(" border-radius:%1;").arg(px(effects.whole("corner_radius", 0, 0, 30)));
    const DesignMap shadow = effects.group("shadow");
    if (shadow.flag("enabled")) {
        box += QStringLiteral(" box-shadow:%1 %2 %3 %4;")
                   .arg(px(shadow.whole("x", 0, -20, 20)), px(shadow.whole("y", 4, -20, 20)),
                        px(shadow.whole("blur", 10, 0, 50)), shadow.colour("color", PRINT_SOFT_SHADOW));
    }
    const DesignMap border = effects.group("border");
    static const QStringList border_styles = {QStringLiteral("None"), QStringLiteral("Solid"), QStringLiteral("Dashed"),
                                              QStringLiteral("Dotted"), QStringLiteral("Double")};
    const QString border_style = border.choice("style", border_styles);
    const int border_width = border.whole("width", 0, 0, 10);
    // Both parts are needed: the width defaults to 0, so a style of Dashed alone draws no border.
    if (border_style != QLatin1String("None") && border_width > 0) {
        box += QStringLiteral(" border:%1 %2 %3;")
                   .arg(px(border_width), border_style.toLower(), border.colour("color", PRINT_BLACK));
    }
    const DesignMap glass = effects.group("glass");
    QString glass_layer;
    if (glass.flag("enabled")) {
        box += QStringLiteral(" backdrop-filter:blur(%1);").arg(px(glass.whole("blur", 10, 0, 30)));
        // A white film over the background; the stored percentage becomes a CSS fraction, 60
        // giving 0.6.
        glass_layer =
            QStringLiteral("<div style=\"position:absolute; inset:0; background:rgba(255,255,255,%1);\"></div>")
                .arg(glass.whole("opacity", 60, 10, 90) / 100.0);
    }

    QString band = QStringLiteral("<div class=\"hf-band hf-%1\" style=\"%2\">").arg(section, box);
    // The opacity sits on this layer alone, so a faded background leaves the text at full
    // strength.
    band += QStringLiteral("<div style=\"position:absolute; inset:0; %1 opacity:%2;\"></div>").arg(layer).arg(opacity);
    // The layers carry no z-index and are painted in the order written. The content comes last and
    // is positioned too; unpositioned, it would be painted beneath them.
    band += wave + glass_layer;
    band += QStringLiteral("<div style=\"position:relative; %1\">%2</div></div>")
                .arg(text_css(cfg.group("text")), content_html(cfg, lab));

    // Collected from the band outwards: divider, wave separator, shape. Each is switched on
    // independently, so from none to all three may be present.
    QStringList edges;
    const DesignMap divider = effects.group("divider");
    static const QStringList divider_styles = {QStringLiteral("None"),   QStringLiteral("Solid"),
                                               QStringLiteral("Dashed"), QStringLiteral("Dotted"),
                                               QStringLiteral("Double"), QStringLiteral("Groove")};
    const QString divider_style = divider.choice("style", divider_styles);
    if (divider_style != QLatin1String("None")) {
        edges << QStringLiteral("<div style=\"border-top:%1 %2 %3;\"></div>")
                     .arg(px(divider.whole("thickness", 1, 1, 8)), divider_style.toLower(),
                          divider.colour("color", PRINT_SLATE_200));
    }
    const DesignMap separator = effects.group("wave_separator");
    if (separator.flag("enabled")) {
        edges << shape_svg(section, QStringLiteral("M0,50 C300,100 900,0 1200,50 L1200,100 L0,100 Z"),
                           separator.colour("color", PRINT_TEAL), separator.whole("height", 15, 5, 40));
    }
    const DesignMap shape = effects.group("svg_divider");
    static const QStringList shapes = {QStringLiteral("None"),  QStringLiteral("Wave"),   QStringLiteral("Triangle"),
                                       QStringLiteral("Curve"), QStringLiteral("Zigzag"), QStringLiteral("Tilt")};
    const QString shape_name = shape.choice("shape", shapes);
    if (shape_name != QLatin1String("None")) {
        // Indexed by the position of the name in shapes; the empty first entry keeps the place of
        // None, so that Wave finds entry 1.
        const QString paths[] = {
            QString(),
            QStringLiteral("M0,60 C200,100 400,20 600,60 C800,100 1000,20 1200,60 L1200,100 L0,100 Z"),
            QStringLiteral("M0,100 L600,0 L1200,100 Z"),
            QStringLiteral("M0,100 Q600,0 1200,100 Z"),
            zigzag_path(),
            QStringLiteral("M0,100 L1200,0 L1200,100 Z")};
        edges << shape_svg(section, paths[shapes.indexOf(shape_name)], shape.colour("color", PRINT_TEAL), 24);
    }
    // Below the header band, above the footer band.
    if (section == QLatin1String("header")) return band + edges.join(QString());
    // For a footer the pieces stand above the band, so the order is turned round to shape, wave
    // separator, divider, band. The divider thus stays next to the band, as it does in a header.
    std::reverse(edges.begin(), edges.end());
    return edges.join(QString()) + band;
}

}  // namespace

QString generate_section_html(const QString& section, const QString& type_, const Json& config, const Json& lab)
{
    // Any section other than "footer" counts as a header, so the class name and the later
    // comparisons see just these two words.
    const QString band = section == QLatin1String("footer") ? QStringLiteral("footer") : QStringLiteral("header");
    const DesignMap cfg(config);
    // The temporary wrapper around lab lives until text_band has returned, and the returned text
    // holds no reference to it.
    if (type_ == QLatin1String("text")) return text_band(band, cfg, DesignMap(lab));
    return image_band(band, cfg);
}
