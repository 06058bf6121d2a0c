#pragma once

#include <QMargins>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The look every template library card shares, whichever buttons it carries: a fixed tile
// (280 x 210 unless the card has a size of its own) in the surface colour with a 2 px border (primary on the default
// template and under the mouse), the wrapping name, the filled badge, the framed picture area and the outlined buttons.
// Each card keeps its own texts, sizes and colours where the libraries differ.
namespace template_components {

// Object name "TemplateCard" (its frame rule, in the application sheet, goes by the name, so the
// children are not framed), the fixed size, the pointing hand and, on the default template, the
// look "default" that outlines it in the primary colour.
void style_template_card(QFrame& card, bool is_default, QSize size = QSize(280, 210));

// The card's vertical layout, by default with margins 14, 12, 14, 12 and spacing 8.
QVBoxLayout* template_card_layout(QFrame& card, const QMargins& margins = QMargins(14, 12, 14, 12), int spacing = 8);

// The template's name as plain text, 11 pt demi-bold, wrapping.
QLabel* template_card_name(const QString& name);

// The badge of the default template, filled in the primary colour.
QLabel* template_card_badge(const QString& text, int height);

// The picture area showing `placeholder` until a picture is put in.
QLabel* template_card_picture(const QString& placeholder, int height);

// Shows the picture file at the stored `path` (relative to the data folder or absolute) scaled
// to fit `box`, and returns true; returns false, leaving `picture` as it was, when `path` is
// empty or names no file. A file that is no readable image leaves the area empty.
bool show_template_picture(QLabel& picture, const QString& path, QSize box);

// A text button outlined and written in `color`, tinted with it under the mouse.
QPushButton* template_card_text_button(const QString& text, const QString& color, int height);

struct TemplateCardIconLook {
    QString icon_name;
    QString icon_color;
    QString border;
    QString hover_background;
    QString tooltip;
    int side;
    int icon_side;
};

// A square, outlined icon button.
QPushButton* template_card_icon_button(const TemplateCardIconLook& look);

}  // namespace template_components
