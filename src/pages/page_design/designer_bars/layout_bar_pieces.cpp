/*
 * Builds a designer's layout bar, a strip whose groups wrap onto further rows. Controls go into
 * the current group's row, which row() creates when there is none; group() and separator() end the
 * current one. finish() then puts the filled widget into the scroll area and leaves a
 * BarHeightFollower there, which fits the bar's height to its rows whenever the width changes. The
 * looks are dynamic properties that the application sheet matches.
 */
#include "pages/page_design/designer_bars/layout_bar_pieces.h"

#include "ui/flow_layout/flow_layout.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <algorithm>

namespace {

// The look the bar and its fields are matched by in the application sheet, whose text size the
// spin boxes' width is measured at.
const QString kLook = QStringLiteral("layout-bar");
constexpr int kFieldTextPx = 11;
constexpr int kBarHeight = 46;
// A spin box's border, padding and arrow buttons around its text.
constexpr int kSpinChrome = 34;

// The bar keeps the height of its wrapped rows: one row where the width allows, more where not,
// so that no control hides past the right edge.
class BarHeightFollower : public QObject {
public:
    // The area is the parent, so the follower lives just as long as the bar it watches and nobody
    // has to keep a pointer to it.
    BarHeightFollower(QScrollArea* area, QWidget* inner) : QObject(area), _area(area), _inner(inner)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _area && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) follow();
        // Returning false lets the area handle the event itself as well.
        return false;
    }

    void follow()
    {
        // The layout tells how high its rows get at this width. If they need 80, the bar becomes
        // 80 high; if they need 34, it stays at the minimum of 46.
        const int rows_height = _inner->layout()->heightForWidth(_area->width());
        const int height = std::max(kBarHeight, rows_height);
        // Setting the height raises another Resize event and so calls follow() again. The
        // comparison ends that loop, since the second pass finds the height already right.
        if (_area->height() != height) _area->setFixedHeight(height);
    }

private:
    QScrollArea* _area;
    QWidget* _inner;
};

QLabel* label(const QString& text, const char* look)
{
    auto* shown = new QLabel(text);
    shown->setProperty("look", QLatin1String(look));
    shown->setAlignment(Qt::AlignVCenter);
    return shown;
}

}  // namespace

// _inner has no parent until finish() hands it to the area. The members are initialised in their
// declared order, so _inner exists when the layout is built on it.
LayoutBarRow::LayoutBarRow(QScrollArea* area)
    : _area(area), _inner(new QWidget), _rows(new FlowLayout(_inner, -1, 10, 4))
{
    area->setProperty("look", kLook);
    area->horizontalScrollBar()->setProperty("look", kLook);
    // Makes the inner widget take the area's width, which the wrapping depends on.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(kBarHeight);
    _rows->setContentsMargins(12, 6, 12, 6);
}

void LayoutBarRow::finish()
{
    // The area takes ownership of the inner widget here. The first follow() call is made by hand,
    // so the height fits before any event arrives.
    _area->setWidget(_inner);
    (new BarHeightFollower(_area, _inner))->follow();
}

// A group and its controls stay together on one row; rows break between groups.
QHBoxLayout* LayoutBarRow::row()
{
    // Created on demand, so a control added right after a separator opens a new section even
    // without a heading.
    if (!_row) {
        auto* section = new QWidget;
        _row = new QHBoxLayout(section);
        _row->setContentsMargins(0, 0, 0, 0);
        _row->setSpacing(6);
        _rows->addWidget(section);
    }
    return _row;
}

void LayoutBarRow::group(const QString& text)
{
    // Dropping the pointer only ends the group; its section stays in the flow layout, and the
    // heading opens the next one.
    _row = nullptr;
    row()->addWidget(label(text, "layout-bar-group"));
}

void LayoutBarRow::caption(const QString& text) { row()->addWidget(label(text, "layout-bar-caption")); }

QSpinBox* LayoutBarRow::spin(const QString& caption_text, int minimum, int maximum, int value)
{
    caption(caption_text);
    auto* box = new QSpinBox;
    box->setObjectName(caption_text);
    // The range must come before the value, because setValue() clamps to the range in force: under
    // the default of 0 to 99, a value of 120 would become 99.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(QStringLiteral("px"));
    box->setSingleStep(1);
    box->setProperty("look", kLook);
    // Wide enough for the largest value with its suffix beside the arrows.
    QFont field_font = box->font();
    // Set by hand on a copy of the font, since the size from the application sheet need not have
    // reached the new box yet.
    field_font.setPixelSize(kFieldTextPx);
    const QString widest = QString::number(maximum) + box->suffix();
    // For a maximum of 200 this is the width of "200px" plus 34.
    box->setFixedWidth(QFontMetrics(field_font).horizontalAdvance(widest) + kSpinChrome);
    row()->addWidget(box);
    return box;
}

QComboBox* LayoutBarRow::combo(const QStringList& entries)
{
    auto* box = new QComboBox;
    box->addItems(entries);
    box->setProperty("look", kLook);
    row()->addWidget(box);
    return box;
}

QPushButton* LayoutBarRow::button(const QString& text)
{
    auto* pressed = new QPushButton(text);
    pressed->setProperty("look", kLook);
    row()->addWidget(pressed);
    return pressed;
}

QPushButton* LayoutBarRow::menu_button(const QString& text, const QString& icon, int min_width)
{
    QPushButton* pressed = button(text);
    pressed->setIcon(get_icon(icon, current_theme.text_secondary));
    pressed->setIconSize(QSize(14, 14));
    pressed->setMinimumWidth(min_width);
    pressed->setFixedHeight(28);
    return pressed;
}

QPushButton* LayoutBarRow::swatch(const QString& tooltip)
{
    auto* pressed = new QPushButton;
    pressed->setFixedSize(24, 24);
    pressed->setToolTip(tooltip);
    row()->addWidget(pressed);
    return pressed;
}

void LayoutBarRow::separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(24);
    line->setProperty("look", QStringLiteral("layout-bar-rule"));
    // The line goes at the end of the group it closes, so it wraps along with that group and never
    // starts a row by itself.
    row()->addWidget(line);
    _row = nullptr;
}

void LayoutBarRow::use_menu_look(QMenu* menu) { menu->setProperty("look", kLook); }

// The colours are fixed into the string, so a swatch needs a new one whenever its colour or the
// theme changes. The zero min-height keeps a larger minimum from an outer sheet from stretching
// the 24-pixel button.
QString LayoutBarRow::swatch_style(const QString& colour, const QString& radius)
{
    return QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3; min-height: 0px; }")
        .arg(colour, current_theme.border, radius);
}
