/*
 * Draws the signature section, one block of text lines and an optional signature image per
 * pathologist, and returns the height it used. render_pathologist() chooses between stacked
 * blocks, equal columns and justified blocks; PathologistBlocks measures and draws a single block,
 * and justified_offsets() finds the left edges when blocks keep their own widths. Pagination calls
 * the same function on a scratch painter to reserve space, so the returned height must depend on
 * the settings, the signatories and the rectangle, not on the surface painted.
 */
#include "render/page/pathologist_block.h"

#include "core/uploads.h"
#include "render/page/section_frame.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cuts toward zero: 12.9 becomes 12 and -12.9 becomes -12.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

// The bold flag picks the colour as well as the font: bold lines use the text colour, the others
// the label colour.
struct Line {
    bool bold;
    QString text;
};

// Everything one call derives from the section settings, shared by every block.
class PathologistBlocks {
public:
    // Painter and settings are held by reference, so both must outlive this object. The fonts and
    // the line pitch are computed from font_size_, which must stay declared before them; a size of
    // 9 gives a pitch of 19.
    PathologistBlocks(QPainter& painter, const QVariantMap& settings)
        : painter_(painter), settings_(settings), font_size_(setting_number(settings, QStringLiteral("font_size"), 9)),
          regular_(report_font(font_size_)), bold_(report_font(font_size_, QFont::Bold)), pitch_(font_size_ + 10),
          text_color_(setting_color(settings, QStringLiteral("text_color"), PRINT_TEXT)),
          label_color_(setting_color(settings, QStringLiteral("label_color"), PRINT_LABEL)),
          align_(setting_text(settings, QStringLiteral("align"), QStringLiteral("Right"))),
          sig_position_(setting_text(settings, QStringLiteral("sig_position"), QStringLiteral("After Text"))),
          show_signature_(setting_flag(settings, QStringLiteral("show_signature"), false)),
          global_sig_path_(setting_text(settings, QStringLiteral("global_sig_path"), QString())),
          sig_width_(setting_number(settings, QStringLiteral("sig_width"), 0)),
          sig_height_(setting_number(settings, QStringLiteral("sig_height"), 30)),
          sig_rotation_(setting_number(settings, QStringLiteral("sig_rotation"), 0)),
          sig_opacity_(setting_number(settings, QStringLiteral("sig_opacity"), 100))
    {}

    double block_width(const SigningPathologist& p) const
    {
        const double text_w = max_text_width(collect_lines(p));
        const QImage image = signature(p, false);
        return combined_width(text_w, image.isNull() ? 0 : image.width());
    }

    double draw_block(const SigningPathologist& p, double x_start, double w_avail, double y_start)
    {
        const std::vector<Line> lines = collect_lines(p);
        const double text_w = max_text_width(lines);
        const QImage image = signature(p, true);
        const double sig_w = image.isNull() ? 0 : image.width();
        // The cap leaves 5 free on either side of the space given.
        const double block_w = std::min(combined_width(text_w, sig_w), w_avail - 10);

        double anchor_x = x_start + 5;
        double sig_dx = 0;
        double txt_dx = 0;
        // With a start of 100, a width of 200, text 60 wide and a signature 40 wide placed after
        // it, the block is 60 wide and begins at 100 + 200 - 60 - 5 = 235. The signature is
        // shifted by 20, so both end at 295.
        if (align_ == QLatin1String("Right")) {
            anchor_x = x_start + w_avail - block_w - 5;
            sig_dx = block_w - sig_w;
            txt_dx = block_w - text_w;
        } else if (align_ == QLatin1String("Center")) {
            anchor_x = x_start + (w_avail - block_w) / 2;
            sig_dx = (block_w - sig_w) / 2;
            txt_dx = (block_w - text_w) / 2;
        }

        if (sig_position_ == QLatin1String("Before Text")) {
            // The returned height includes the gap below the image and is 0 without one, so the
            // text then starts at the top.
            const double sig_h = draw_signature(image, anchor_x + sig_dx, y_start);
            return sig_h + draw_text(lines, anchor_x + txt_dx, y_start + sig_h);
        }
        if (sig_position_ == QLatin1String("After Text")) {
            const double text_h = draw_text(lines, anchor_x + txt_dx, y_start);
            return text_h + draw_signature(image, anchor_x + sig_dx, y_start + text_h);
        }
        if (sig_position_ == QLatin1String("Left Before Text")) {
            const double sig_h = draw_signature(image, anchor_x, y_start);
            // Side by side, the parts start from the anchor and ignore the two shifts. The gap of
            // 10 appears only if there is an image, in step with combined_width().
            const double text_h = draw_text(lines, anchor_x + sig_w + (sig_w > 0 ? 10 : 0), y_start);
            return std::max(sig_h, text_h);
        }
        if (sig_position_ == QLatin1String("Right After Text")) {
            const double text_h = draw_text(lines, anchor_x, y_start);
            const double sig_h = draw_signature(image, anchor_x + text_w + (text_w > 0 ? 10 : 0), y_start);
            // The parts share one top edge, so the taller one sets the height.
            return std::max(sig_h, text_h);
        }
        return 0;
    }

private:
    bool beside() const
    {
        return sig_position_ != QLatin1String("Before Text") && sig_position_ != QLatin1String("After Text");
    }

    double combined_width(double text_w, double sig_w) const
    {
        // Text 60 wide and a signature 40 wide need 60 when stacked, but 60 + 40 + 10 = 110 side
        // by side. The gap is dropped when either part is missing.
        if (!beside()) {
            return std::max(text_w, sig_w);
        }
        return text_w + sig_w + (text_w > 0 && sig_w > 0 ? 10 : 0);
    }

    std::vector<Line> collect_lines(const SigningPathologist& p) const
    {
        std::vector<Line> lines;
        if (setting_flag(settings_, QStringLiteral("show_name"), true)) {
            // Lines are added even if their text is empty; measuring and drawing both skip those,
            // so they take no width and no height.
            lines.push_back({true, p.name});
        }
        if (setting_flag(settings_, QStringLiteral("show_designation"), true)) {
            lines.push_back({false, p.designation});
        }
        if (setting_flag(settings_, QStringLiteral("show_education"), true)) {
            lines.push_back({false, p.education});
        }
        return lines;
    }

    double max_text_width(const std::vector<Line>& lines) const
    {
        double widest = 0;
        for (const Line& line : lines) {
            if (!line.text.isEmpty()) {
                widest =
                    std::max<double>(widest, QFontMetrics(line.bold ? bold_ : regular_).horizontalAdvance(line.text));
            }
        }
        return widest;
    }

    // The scaled signature image, rotated only for drawing; null when there is none to show.
    QImage signature(const SigningPathologist& p, bool rotated) const
    {
        // Tested first, so no file is touched when signatures are switched off.
        if (!show_signature_) {
            return {};
        }
        QString path = p.signature;
        // The shared signature stands in only when the pathologist has no path. A path whose file
        // does not exist gives no image at all.
        if (path.isEmpty()) {
            path = global_sig_path_;
        }
        path = resolve_stored_path(path);
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            return {};
        }
        QImage image = load_paint_image(path);
        if (image.isNull()) {
            return {};
        }
        // With both sizes set the image is stretched to exactly that size. With the height alone
        // it keeps its proportions: 200 x 100 at a height of 30 becomes 60 x 30.
        if (sig_width_ > 0 && sig_height_ > 0) {
            image =
                image.scaled(whole(sig_width_), whole(sig_height_), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        } else if (sig_height_ > 0) {
            image = image.scaledToHeight(whole(sig_height_), Qt::SmoothTransformation);
        }
        if (rotated && sig_rotation_ != 0) {
            // The result is as large as the turned outline, so its width and height differ from
            // the scaled ones: 60 x 30 turned by 90 degrees is 30 x 60. draw_block() places the
            // image by these new sizes.
            image = image.transformed(QTransform().rotate(sig_rotation_), Qt::SmoothTransformation);
        }
        return image;
    }

    double draw_text(const std::vector<Line>& lines, double x, double y)
    {
        double cursor = y;
        for (const Line& line : lines) {
            if (line.text.isEmpty()) {
                continue;
            }
            const QFont& font = line.bold ? bold_ : regular_;
            painter_.setPen(QPen(line.bold ? text_color_ : label_color_));
            painter_.setFont(font);
            // drawText() takes the baseline, so the ascent is added to make y the top of the line.
            painter_.drawText(whole(x), whole(cursor + QFontMetrics(font).ascent()), line.text);
            cursor += pitch_;
        }
        // Three lines with text at font size 9 return 3 x 19 = 57; skipped lines add nothing.
        return cursor - y;
    }

    double draw_signature(const QImage& image, double x, double y)
    {
        if (image.isNull()) {
            return 0;
        }
        // Restored after drawing, otherwise a faint signature would fade whatever is painted next.
        const double former = painter_.opacity();
        if (sig_opacity_ / 100.0 < 1.0) {
            painter_.setOpacity(sig_opacity_ / 100.0);
        }
        painter_.drawImage(whole(x), whole(y), image);
        painter_.setOpacity(former);
        // The 5 is the gap below the image and counts toward the block's height.
        return image.height() + 5;
    }

    QPainter& painter_;
    const QVariantMap& settings_;
    double font_size_;
    QFont regular_;
    QFont bold_;
    double pitch_;
    QColor text_color_;
    QColor label_color_;
    QString align_;
    QString sig_position_;
    bool show_signature_;
    QString global_sig_path_;
    double sig_width_;
    double sig_height_;
    double sig_rotation_;
    double sig_opacity_;
};

// Left edges of blocks that keep their own widths, spread over `avail_w` by the justify mode.
std::vector<double> justified_offsets(const QString& mode, const std::vector<double>& widths, double x0, double avail_w)
{
    // The caller passes at least two blocks whose widths together stay below avail_w, so the
    // division by n - 1 below is defined and the free width is positive.
    const auto n = static_cast<double>(widths.size());
    double total = 0;
    for (double w : widths) {
        total += w;
    }
    const double rem_w = avail_w - total;
    std::vector<double> offsets(widths.size());
    if (mode == QLatin1String("End")) {
        // Runs from the right edge backwards but keeps the order. Widths 100 and 80 in 400 from x0
        // = 10 put the second block at 330 and the first at 210.
        double cursor = x0 + avail_w;
        for (size_t i = widths.size(); i-- > 0;) {
            cursor -= widths[i];
            offsets[i] = cursor;
            cursor -= 20;
        }
        return offsets;
    }
    double offset = x0;
    // The even gap holds for a mode not named below. In the same example 220 is free, so the
    // blocks stand at 10 and 330 and the last ends at the right edge.
    double gap = rem_w / (n - 1);
    if (mode == QLatin1String("Start")) {
        gap = 20;
    } else if (mode == QLatin1String("Center")) {
        // The blocks with gaps of 20 are centred as one run: 200 wide in 400, they start at 110
        // and 230.
        offset = x0 + (avail_w - (total + 20 * (n - 1))) / 2;
        gap = 20;
    } else if (mode == QLatin1String("Space Around")) {
        // Half a gap goes before the first block and half remains after the last. With 220 free
        // and two blocks the gap is 110, which gives 65 and 275.
        offset = x0 + (rem_w / n) / 2;
        gap = rem_w / n;
    }
    for (size_t i = 0; i < widths.size(); ++i) {
        offsets[i] = offset;
        offset += widths[i] + gap;
    }
    return offsets;
}

}  // namespace

namespace PageRenderer {

double render_pathologist(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                          const SigningPathologists& pathologists)
{
    const QString bg_default = PRINT_PAPER;
    if (pathologists.isEmpty()) {
        // Returning 0 makes the section take no space in a real report; in design mode the
        // placeholder fills the rectangle and its full height is returned.
        if (!setting_flag(settings, QStringLiteral("_design_mode"), false)) {
            return 0;
        }
        paint_design_placeholder(
            painter, rect, setting_color(settings, QStringLiteral("bg_color"), bg_default),
            QStringLiteral("PATHOLOGIST"),
            QStringLiteral("\u21B3 Select a pathologist from toolbar  \u00B7  Right-click for settings"));
        return rect.height();
    }
    // The frame goes down first, so the blocks are painted over its background.
    paint_section_frame(painter, rect, settings, {bg_default, PRINT_BLACK});

    PathologistBlocks blocks(painter, settings);
    const double x0 = rect.x() + 10;
    double y0 = rect.y() + 8;
    // A layout other than Horizontal stacks the blocks, each over the full inner width with 5
    // below it. Two blocks 57 high return 8 + 62 + 62 = 132.
    if (setting_text(settings, QStringLiteral("layout"), QStringLiteral("Horizontal")) != QLatin1String("Horizontal")) {
        for (const SigningPathologist& p : pathologists) {
            y0 += blocks.draw_block(p, x0, rect.width() - 20, y0) + 5;
        }
        return y0 - rect.y();
    }

    std::vector<double> widths;
    double total_bw = 0;
    for (const SigningPathologist& p : pathologists) {
        widths.push_back(blocks.block_width(p));
        total_bw += widths.back();
    }
    const double avail_w = rect.width() - 20;
    const auto n = static_cast<double>(pathologists.size());
    double max_h = 0;
    // Blocks too wide to stand freely, or a single one, get equal columns, and the alignment
    // setting then works inside the column. Three blocks in 600 get 200 each.
    if (total_bw >= avail_w || pathologists.size() == 1) {
        const double col_w = avail_w / n;
        for (qsizetype i = 0; i < pathologists.size(); ++i) {
            max_h = std::max(max_h, blocks.draw_block(pathologists[i], x0 + i * col_w, col_w, y0));
        }
    } else {
        const std::vector<double> offsets = justified_offsets(
            setting_text(settings, QStringLiteral("justify_content"), QStringLiteral("Space Between")), widths, x0,
            avail_w);
        for (qsizetype i = 0; i < pathologists.size(); ++i) {
            const auto at = static_cast<size_t>(i);
            // Each block is given just its own measured width here, so the offsets decide where it
            // stands.
            max_h = std::max(max_h, blocks.draw_block(pathologists[i], offsets[at], widths[at], y0));
        }
    }
    // The tallest block sets the height of the row: 57 high, with 8 above and 10 below, returns
    // 75.
    y0 += max_h + 10;
    return y0 - rect.y();
}

}  // namespace PageRenderer
