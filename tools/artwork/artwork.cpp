/*
 * Paints the logo, the window icon, the sign-in picture and the loading frames with QPainter into
 * 32-bit images that have an alpha channel. The first three share one lens mark, whose parts are
 * all fractions of the side passed in, so it scales to any size. The logo's letters are functions
 * returning pen paths, which are stroked one after another with the same thick pen. Each function
 * ends its painter before handing the image on, since an image should not be copied or returned
 * while it is still being painted.
 */
#include "artwork.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>

namespace {

const QColor kInk(0x1F, 0x2D, 0x3D);
const QColor kBlue(0x0B, 0x5E, 0xD7);

// A new QImage has undefined contents, so it must be cleared before anything is drawn on it.
QImage transparent_image(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A magnifying lens: a ring, a filled pupil and a short handle, in a square of `side` at `origin`.
void draw_lens_mark(QPainter& painter, const QPointF& origin, qreal side, const QColor& ring, const QColor& pupil)
{
    // The fractions keep the mark inside its square: the ring with half its pen spans 0.06 to 0.82
    // of the side, and the handle's round end reaches 0.9 + 0.05 = 0.95.
    const QPointF centre = origin + QPointF(side * 0.44, side * 0.44);
    const qreal radius = side * 0.33;
    painter.setPen(QPen(ring, side * 0.1, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    // The offset in x and in y of the ring's point at 45 degrees. Multiplied by 1.15 it lies about
    // 0.38 of the side from the centre, just at the ring's outer edge, so the handle does not show
    // inside the ring.
    const qreal reach = radius * std::sqrt(0.5);
    painter.drawLine(centre + QPointF(reach, reach) * 1.15, origin + QPointF(side * 0.9, side * 0.9));
    // The pen stays off and the pupil's brush stays set on return, so a caller must choose its own
    // before drawing on.
    painter.setPen(Qt::NoPen);
    painter.setBrush(pupil);
    painter.drawEllipse(centre, radius * 0.42, radius * 0.42);
}

// Letter strokes in a box of width w and height h (the pen's centre line).
using Letter = std::function<QPainterPath(qreal w, qreal h)>;

QPainterPath letter_c(qreal w, qreal h)
{
    QPainterPath path;
    // Qt counts angles anticlockwise from three o'clock: the stroke runs from 45 to 315 degrees
    // and leaves the right-hand quarter open.
    path.arcMoveTo(0, 0, w, h, 45);
    path.arcTo(0, 0, w, h, 45, 270);
    return path;
}

QPainterPath letter_o(qreal w, qreal h)
{
    QPainterPath path;
    path.addEllipse(0, 0, w, h);
    return path;
}

QPainterPath letter_r(qreal w, qreal h)
{
    // Diameter of the round part. With w 88 and h 112 it is 61.6, so the top line runs to x 57.2,
    // the half circle bulges out to 88 and the path returns to the stem at y 61.6.
    const qreal bowl = h * 0.55;
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, 0);
    path.lineTo(w - bowl / 2, 0);
    path.arcTo(w - bowl, 0, bowl, bowl, 90, -180);
    path.lineTo(0, bowl);
    path.moveTo(w * 0.5, bowl);
    path.lineTo(w, h);
    return path;
}

QPainterPath letter_v(qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(w / 2, h);
    path.lineTo(w, 0);
    return path;
}

QPainterPath letter_u(qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0, h - w / 2);
    // A half circle as wide as the letter, from left to right through the bottom. With 88 by 112
    // the sides stop at y 68 and the curve touches 112.
    path.arcTo(0, h - w, w, w, 180, 180);
    path.lineTo(w, 0);
    return path;
}

QPainterPath letter_n(qreal w, qreal h)
{
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, 0);
    path.lineTo(w, h);
    path.lineTo(w, 0);
    return path;
}

}  // namespace

QImage draw_software_logo()
{
    constexpr int kWidth = 974;
    constexpr int kHeight = 205;
    QImage image = transparent_image(kWidth, kHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw_lens_mark(painter, QPointF(8, 8), kHeight - 16, kInk, kBlue);

    constexpr qreal kStroke = 22;
    constexpr qreal kLetterWidth = 88;
    constexpr qreal kLetterHeight = 112;
    constexpr qreal kGap = 26;
    const std::array<Letter, 6> word{letter_c, letter_o, letter_r, letter_v, letter_u, letter_n};
    painter.setPen(QPen(kInk, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Without this an open path such as the C would also be filled.
    painter.setBrush(Qt::NoBrush);
    // Leaves room after the lens square, which ends at 8 + 189 = 197. The sixth letter ends at 262
    // + 5 * 114 + 88 = 920, or 931 with half the pen, within the width of 974.
    qreal x = 262;
    const qreal top = (kHeight - kLetterHeight) / 2;
    for (const Letter& letter : word) {
        // Saving and restoring undoes the shift after each letter; otherwise the shifts would add
        // up on top of the growing x.
        painter.save();
        painter.translate(x, top);
        painter.drawPath(letter(kLetterWidth, kLetterHeight));
        painter.restore();
        x += kLetterWidth + kGap;
    }
    painter.end();
    return image;
}

QImage draw_window_icon()
{
    constexpr int kSide = 256;
    QImage image = transparent_image(kSide, kSide);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlue);
    painter.drawRoundedRect(QRectF(8, 8, kSide - 16, kSide - 16), 48, 48);
    draw_lens_mark(painter, QPointF(40, 40), kSide - 80, Qt::white, Qt::white);
    painter.end();
    return image;
}

QImage draw_login_picture()
{
    constexpr int kWidth = 920;
    constexpr int kHeight = 1280;
    // Needs no clearing, because the gradient covers every pixel.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(0x0B, 0x5E, 0xD7));
    sky.setColorAt(0.55, QColor(0x1E, 0x3A, 0x8A));
    sky.setColorAt(1, QColor(0x0F, 0x76, 0x6E));
    painter.fillRect(image.rect(), sky);

    // Cells: soft discs with a nucleus, as under a microscope.
    struct Cell {
        qreal x, y, radius;
    };
    // Centre and radius in pixels of the 920 x 1280 picture. The sixth cell reaches 820 + 110 =
    // 930 and is cut by the right edge.
    const std::array<Cell, 9> cells{{{150, 190, 120},
                                     {760, 300, 90},
                                     {720, 860, 120},
                                     {180, 700, 80},
                                     {420, 1000, 130},
                                     {820, 1120, 110},
                                     {90, 1130, 70},
                                     {470, 380, 60},
                                     {330, 560, 45}}};
    for (const Cell& cell : cells) {
        const QPointF centre(cell.x, cell.y);
        QRadialGradient body(centre, cell.radius);
        body.setColorAt(0, QColor(255, 255, 255, 70));
        body.setColorAt(1, QColor(255, 255, 255, 18));
        painter.setPen(QPen(QColor(255, 255, 255, 90), 3));
        painter.setBrush(body);
        painter.drawEllipse(centre, cell.radius, cell.radius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 80));
        // The nucleus sits a little up and to the right; its far side is about half the radius
        // from the centre, so it stays inside the cell.
        painter.drawEllipse(centre + QPointF(cell.radius * 0.15, -cell.radius * 0.1), cell.radius * 0.32,
                            cell.radius * 0.32);
    }

    // The lens in the middle, on a translucent ring, ties the picture to the product mark.
    const qreal side = 360;
    const QPointF origin((kWidth - side) / 2, (kHeight - side) / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    // The handle's tip is about 0.616 of the side from the middle of the square, so a radius of
    // 0.62 just covers the whole mark.
    painter.drawEllipse(origin + QPointF(side / 2, side / 2), side * 0.62, side * 0.62);
    draw_lens_mark(painter, origin, side, Qt::white, QColor(255, 255, 255, 200));
    painter.end();
    return image;
}

QList<QImage> draw_loading_frames(int side)
{
    // Number of dots and of frames alike: each frame moves the lead on by one dot, so the step
    // from the last frame to the first looks like any other.
    constexpr int kDots = 12;
    QList<QImage> frames;
    const QPointF centre(side / 2.0, side / 2.0);
    // Orbit and dot radius add up to 0.415 of the side, less than half, so no dot is cut off.
    const qreal orbit = side * 0.36;
    const qreal dot = side * 0.055;
    for (int frame = 0; frame < kDots; ++frame) {
        QImage image = transparent_image(side, side);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        for (int i = 0; i < kDots; ++i) {
            // The leading dot is solid; the ones behind it fade out.
            const int age = (frame - i + kDots) % kDots;
            // Multiplying before dividing keeps the integer steps: age 0 gives 255, age 1 gives
            // 239 and age 11 gives 72. Adding kDots above keeps the age from going negative: in
            // frame 0, dot 11 has age 1.
            painter.setBrush(QColor(0, 0, 0, 255 - age * 200 / kDots));
            // The quarter turn taken off puts dot 0 at the top; as y grows downwards, rising
            // angles run clockwise.
            const qreal angle = 2 * M_PI * i / kDots - M_PI / 2;
            painter.drawEllipse(centre + QPointF(std::cos(angle), std::sin(angle)) * orbit, dot, dot);
        }
        painter.end();
        frames << image;
    }
    return frames;
}
