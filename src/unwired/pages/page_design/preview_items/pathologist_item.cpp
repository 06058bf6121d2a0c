/*
 * Draws the signing pathologists with their texts, optional signature pictures and up to three
 * custom lines. Each new list or applied panel leads to `_render`, which deletes the children
 * recorded in `_data_items` and lays everything out again from `_settings` and rect(). It calls
 * `_render_one` for each pathologist; the drawing helpers take a starting y and return the y below
 * what they drew, and that chain is what stacks the parts. Any child a helper creates must be
 * added to `_data_items`, or it would survive the next redraw.
 */
#include "unwired/pages/page_design/preview_items/pathologist_item.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"
#include "ui/theme_colors.h"
#include "unwired/pages/page_design/preview_items/plain_text_item.h"

#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QPixmap>

#include <algorithm>

namespace {

// Signatures are scaled to this height; the layout steps 35 for one, which leaves 5 units beneath
// it.
constexpr double kSignatureHeight = 30;

// Tags that `_collect_lines` puts on each line and `draw_text` compares; they choose the colour as
// well as the font weight.
const QString kBold = QStringLiteral("bold");
const QString kNormal = QStringLiteral("normal");

}  // namespace

PathologistItem::PathologistItem(double x, double y, double w, double h)
    : SectionContentItem(x, y, w, h, QStringLiteral("PATHOLOGIST"), QStringLiteral("pathologist"), false)
{
    _highlight_pen = QPen(QColor(DESIGN_OUTLINE_SIGNATURE), 2, Qt::DashLine);
    // The reading code repeats these values as fallbacks for absent keys, so a changed default has
    // to change there too. The show_name, show_designation and show_education flags differ: they
    // start true here, but an absent key reads as false and hides the line.
    _settings = {
        {QStringLiteral("height"), whole(h)},
        {QStringLiteral("width"), whole(w)},
        {QStringLiteral("bg_color"), PRINT_PAPER},
        {QStringLiteral("text_color"), PRINT_TEXT},
        {QStringLiteral("label_color"), PRINT_LABEL},
        {QStringLiteral("border_width"), 0},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_color"), PRINT_BLACK},
        {QStringLiteral("font_size"), 9},
        {QStringLiteral("layout"), QStringLiteral("Horizontal")},
        {QStringLiteral("align"), QStringLiteral("Right")},
        {QStringLiteral("show_name"), true},
        {QStringLiteral("show_designation"), true},
        {QStringLiteral("show_education"), true},
        {QStringLiteral("show_signature"), false},
        {QStringLiteral("signature_position"), QStringLiteral("After Text")},
    };
    // The range 1 to 3 is repeated in `_render` and `_get_popup_fields`; a further custom field
    // needs all three loops extended.
    for (int i = 1; i <= 3; ++i) {
        _settings.insert(QStringLiteral("flex_field_%1_label").arg(i), QString());
        _settings.insert(QStringLiteral("flex_field_%1_value").arg(i), QString());
    }
}

// Replaces the whole list; an empty one brings the placeholder back.
void PathologistItem::set_pathologist(const SigningPathologists& pathologists)
{
    _pathologists_list = pathologists;
    _render();
}

void PathologistItem::set_pathologist(const SigningPathologist& pathologist)
{
    set_pathologist(SigningPathologists{pathologist});
}

void PathologistItem::_render()
{
    // The list is cleared right after its items are deleted, or the next redraw would delete them
    // a second time.
    qDeleteAll(_data_items);
    _data_items.clear();
    const QRectF r = rect();
    setBrush(QBrush(setting_color(_settings, QStringLiteral("bg_color"), PRINT_PAPER)));
    _draw_section_border();
    if (_pathologists_list.isEmpty()) {
        show_placeholder(true);
        return;
    }
    show_placeholder(false);
    QList<QPair<QString, QString>> flex_lines;
    for (int i = 1; i <= 3; ++i) {
        const QString label = setting_text(_settings, QStringLiteral("flex_field_%1_label").arg(i), QString());
        const QString value = setting_text(_settings, QStringLiteral("flex_field_%1_value").arg(i), QString());
        // The label decides whether a custom line exists: a value without a label is dropped, and
        // a label without a value gets a dash.
        if (!label.isEmpty()) flex_lines.append({label, value.isEmpty() ? QStringLiteral("\u2014") : value});
    }
    const bool side_by_side =
        setting_text(_settings, QStringLiteral("layout"), QStringLiteral("Horizontal")) == QLatin1String("Horizontal");
    // Leaves 10 units free on either side. In a rectangle 320 wide, two pathologists side by side
    // get (320 - 20) / 2 = 150 each, starting at x + 10 and x + 160; stacked, each gets the full
    // 300. The list is known to be non-empty here, so the division is sound.
    const double col_w =
        side_by_side ? (r.width() - 20) / static_cast<double>(_pathologists_list.size()) : r.width() - 20;
    double y = r.y() + 8;
    for (qsizetype i = 0; i < _pathologists_list.size(); ++i) {
        // The custom lines belong to the section, not to a person, so they are drawn once, under
        // the first pathologist.
        const QList<QPair<QString, QString>> lines = i == 0 ? flex_lines : QList<QPair<QString, QString>>{};
        if (side_by_side) {
            // Columns share one top, so the returned y matters only in the stacked layout, where
            // it is the next block's start.
            _render_one(_pathologists_list.at(i), r.x() + 10 + static_cast<double>(i) * col_w, col_w, r.y() + 8, lines);
        } else {
            y = _render_one(_pathologists_list.at(i), r.x() + 10, col_w, y, lines);
        }
    }
}

// Draws one pathologist's block from `y_start` and returns the y where a block below may begin.
// `signature_position` arranges the texts as well as the signature, so it must be one of the four
// names tested here; the custom lines follow underneath in every arrangement.
double PathologistItem::_render_one(const SigningPathologist& pathologist, double cx, double col_w, double y_start,
                                    const QList<QPair<QString, QString>>& flex_lines)
{
    const QString position =
        setting_text(_settings, QStringLiteral("signature_position"), QStringLiteral("After Text"));
    const bool show_signature = setting_flag(_settings, QStringLiteral("show_signature"), false);
    const bool at_side = position == QLatin1String("Left Before Text") || position == QLatin1String("Right After Text");
    // Width kept free beside the texts for a signature at the side. A 200 x 100 picture is scaled
    // to 60 x 30 and reserves 70, leaving 80 of a 150 column for text. With no readable picture it
    // stays 0 and the texts keep the full column.
    double reserve = 0;
    if (show_signature && at_side) {
        const QImage signature = signature_image(pathologist);
        if (!signature.isNull()) reserve = signature.width() + 10;
    }
    // Keeps what follows clear of a signature at the side when the texts are shorter: one line at
    // size 9 ends 19 below the start, so the block is taken as 35 high instead.
    const double side_floor = show_signature ? y_start + 35 : y_start;
    double y = y_start;
    if (position == QLatin1String("Before Text")) {
        // The inner call runs first: the signature is drawn at the top and its returned y becomes
        // the start of the texts. The next case nests the calls the other way round.
        y = draw_text(pathologist, cx, _render_signature(pathologist, cx, col_w, y_start), col_w);
    } else if (position == QLatin1String("After Text")) {
        y = _render_signature(pathologist, cx, col_w, draw_text(pathologist, cx, y_start, col_w));
    } else if (position == QLatin1String("Left Before Text")) {
        y = std::max(draw_text(pathologist, cx + reserve, y_start, col_w - reserve), side_floor);
        // The returned y is not needed, as `side_floor` already allows for the height. The slot is
        // exactly 10 wider than the picture, so `aligned_x` gives 5 units from the slot's left for
        // Left, Center and Right alike.
        _render_signature(pathologist, cx, reserve, y_start);
    } else if (position == QLatin1String("Right After Text")) {
        y = std::max(draw_text(pathologist, cx, y_start, col_w - reserve), side_floor);
        _render_signature(pathologist, cx + col_w - reserve, reserve, y_start);
    }
    const double fsize = setting_number(QStringLiteral("font_size"), 9);
    const QColor tcolor = setting_color(_settings, QStringLiteral("text_color"), PRINT_TEXT);
    const QColor lcolor = setting_color(_settings, QStringLiteral("label_color"), PRINT_LABEL);
    // These lines ignore the align setting: labels start 5 and values 70 from the column's left,
    // so the values line up under each other.
    for (const auto& [label, value] : flex_lines) {
        _data_items << add_plain_text(this, label + QLatin1Char(':'), lcolor, report_font(fsize), QPointF(cx + 5, y))
                    << add_plain_text(this, value, tcolor, report_font(fsize, QFont::Bold), QPointF(cx + 70, y));
        y += fsize + 10;
    }
    return y + 5;
}

// Gives the lines in drawing order, each with its weight tag. Empty texts are kept here and
// skipped by `draw_text`.
QList<QPair<QString, QString>> PathologistItem::_collect_lines(const SigningPathologist& pathologist) const
{
    QList<QPair<QString, QString>> lines;
    const auto add = [&](const char* flag, const QString& weight, const QString& text) {
        if (setting_flag(_settings, QString::fromLatin1(flag), false)) lines.append({weight, text});
    };
    add("show_name", kBold, pathologist.name);
    add("show_designation", kNormal, pathologist.designation);
    add("show_education", kNormal, pathologist.education);
    return lines;
}

double PathologistItem::draw_text(const SigningPathologist& pathologist, double x, double y, double avail_w)
{
    const double fsize = setting_number(QStringLiteral("font_size"), 9);
    const QColor tcolor = setting_color(_settings, QStringLiteral("text_color"), PRINT_TEXT);
    const QColor lcolor = setting_color(_settings, QStringLiteral("label_color"), PRINT_LABEL);
    for (const auto& [weight, content] : _collect_lines(pathologist)) {
        // Skipped before y advances, so a missing designation leaves no gap between name and
        // education.
        if (content.isEmpty()) continue;
        const bool bold = weight == kBold;
        QGraphicsTextItem* item = add_plain_text(this, content, bold ? tcolor : lcolor,
                                                 report_font(fsize, bold ? QFont::Bold : QFont::Normal), QPointF(x, y));
        // The width is known only once the item exists, so it is created at x and then moved to
        // its aligned place.
        item->setX(aligned_x(x, avail_w, item->boundingRect().width()));
        _data_items << item;
        // The step depends on the font size alone: 19 units at size 9.
        y += fsize + 10;
    }
    return y;
}

// Returns `y0` unchanged when the signature is switched off or has no readable picture, so the
// texts close up as if it were not there.
double PathologistItem::_render_signature(const SigningPathologist& pathologist, double cx, double col_w, double y0)
{
    if (!setting_flag(_settings, QStringLiteral("show_signature"), false)) return y0;
    const QImage signature = signature_image(pathologist);
    if (signature.isNull()) return y0;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(signature), this);
    item->setPos(aligned_x(cx, col_w, signature.width()), y0);
    _data_items << item;
    return y0 + 35;
}

QImage PathologistItem::signature_image(const SigningPathologist& pathologist) const
{
    QString path = pathologist.signature;
    // The shared signature stands in only for an empty path; a path that is set but unreadable
    // gives no picture.
    if (path.isEmpty()) path = setting_text(_settings, QStringLiteral("global_sig_path"), QString());
    const QImage image = read_image(path);
    // A null image is returned as it is, because scaling one makes Qt print a warning.
    return image.isNull() ? image : image.scaledToHeight(static_cast<int>(kSignatureHeight), Qt::SmoothTransformation);
}

// For content 60 wide in 150 units from x = 10, Right gives 95, Center 55 and Left 15. Any other
// value is placed as Left.
double PathologistItem::aligned_x(double x, double avail_w, double content_w) const
{
    const QString align = setting_text(_settings, QStringLiteral("align"), QStringLiteral("Right"));
    if (align == QLatin1String("Right")) return x + avail_w - content_w - 5;
    if (align == QLatin1String("Center")) return x + (avail_w - content_w) / 2;
    return x + 5;
}

// The combo choices are stored as settings and compared letter for letter in `_render`,
// `_render_one` and `aligned_x`, so a choice renamed here must be renamed there as well.
QList<PopupField> PathologistItem::_get_popup_fields() const
{
    using namespace popup_rows;
    QList<PopupField> flex{separator(), heading(QStringLiteral("✏️ Flex Data (Custom Fields)"))};
    for (int i = 1; i <= 3; ++i) {
        flex << text(QStringLiteral("flex_field_%1_label").arg(i), QStringLiteral("Field %1 Label").arg(i))
             << text(QStringLiteral("flex_field_%1_value").arg(i), QStringLiteral("Field %1 Value").arg(i));
    }
    return dimensions(300)
           + QList<PopupField>{heading(QStringLiteral("🎨 Styling")),
                               color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                               color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                               color(QStringLiteral("label_color"), QStringLiteral("Label Color")),
                               spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16,
                                    QStringLiteral("pt")),
                               combo(QStringLiteral("layout"), QStringLiteral("Layout"),
                                     {QStringLiteral("Horizontal"), QStringLiteral("Vertical")}),
                               combo(QStringLiteral("align"), QStringLiteral("Align"),
                                     {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")}),
                               separator()}
           + border_group(QStringLiteral("🔲 Border"))
           + QList<PopupField>{separator(),
                               heading(QStringLiteral("👁️ Visible Fields")),
                               check(QStringLiteral("show_name"), QStringLiteral("Name")),
                               check(QStringLiteral("show_designation"), QStringLiteral("Designation")),
                               check(QStringLiteral("show_education"), QStringLiteral("Education / Degree")),
                               check(QStringLiteral("show_signature"), QStringLiteral("Signature")),
                               combo(QStringLiteral("signature_position"), QStringLiteral("Signature Pos"),
                                     {QStringLiteral("Left Before Text"), QStringLiteral("Before Text"),
                                      QStringLiteral("After Text"), QStringLiteral("Right After Text")})}
           + flex;
}

// Merges the panel's values over the stored ones, so keys the panel does not return are kept. The
// announcement comes last, after the block has been redrawn from the new settings.
void PathologistItem::_on_popup_applied(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) _settings.insert(it.key(), it.value());
    apply_settings(_settings);
    _render();
    _emit_all();
}
