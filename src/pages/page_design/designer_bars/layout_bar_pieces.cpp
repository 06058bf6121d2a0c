#include "pages/page_design/designer_bars/layout_bar_pieces.h"

#include "ui/flow_layout/flow_layout.h"
#include "ui/icon_loader.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <algorithm>

namespace {

constexpr int kFieldTextPx = 11;
constexpr int kBarHeight = 46;
// A spin box's border, padding and arrow buttons around its text.
constexpr int kSpinChrome = 34;

// The bar keeps the height of its wrapped rows: one row where the width allows, more where not,
// so that no control hides past the right edge.
class BarHeightFollower : public QObject {
public:
    BarHeightFollower(QScrollArea* area, QWidget* inner) : QObject(area), _area(area), _inner(inner)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _area && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) follow();
        return false;
    }

    void follow()
    {
        const int rows_height = _inner->layout()->heightForWidth(_area->width());
        const int height = std::max(kBarHeight, rows_height);
        if (_area->height() != height) _area->setFixedHeight(height);
    }

private:
    QScrollArea* _area;
    QWidget* _inner;
};

QLabel* label(const QString& text, const QString& style)
{
    auto* shown = new QLabel(text);
    shown->setStyleSheet(style);
    shown->setAlignment(Qt::AlignVCenter);
    return shown;
}

QString spin_style(const Theme& t)
{
    return QStringLiteral(
               "QSpinBox { background: %1; border: 1px solid %2; border-radius: 6px; "
               "padding: 2px 4px; color: %3; font-size: %5px; min-height: 22px; }"
               "QSpinBox:focus { border-color: %4; }")
        .arg(t.bg_main, t.border, t.text_primary, t.primary)
        .arg(kFieldTextPx);
}

QString combo_style(const Theme& t)
{
    return QStringLiteral(
               "QComboBox { background: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 6px; "
               "color: %3; font-size: 11px; min-height: 22px; } QComboBox:focus { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; "
               "width: 20px; border: none; }"
               "QComboBox::down-arrow { image: url(%5); width: 12px; height: 12px; margin-right: 2px; }")
        .arg(t.bg_main, t.border, t.text_primary, t.primary,
             get_svg_data_uri(QStringLiteral("chevron-down"), t.text_secondary));
}

QString button_style(const Theme& t)
{
    return QStringLiteral(
               "QPushButton { background: %1; border: 1px solid %2; border-radius: 6px; padding: 2px 8px; "
               "color: %3; font-size: 11px; text-align: left; min-height: 22px; }"
               "QPushButton:hover { background: %4; } QPushButton::menu-indicator { width: 0px; }")
        .arg(t.bg_main, t.border, t.text_primary, t.primary + QStringLiteral("15"));
}

}  // namespace

LayoutBarRow::LayoutBarRow(QScrollArea* area)
    : _area(area), _inner(new QWidget), _rows(new FlowLayout(_inner, -1, 10, 4))
{
    const Theme& t = current_theme;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(kBarHeight);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: %1; border-bottom: 1px solid %2; }"
                                       "QScrollBar:horizontal { height: 4px; background: transparent; }"
                                       "QScrollBar::handle:horizontal { background: %2; border-radius: 2px; }"
                                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
                            .arg(t.bg_surface, t.border));
    _rows->setContentsMargins(12, 6, 12, 6);
}

void LayoutBarRow::finish()
{
    _area->setWidget(_inner);
    (new BarHeightFollower(_area, _inner))->follow();
}

// A group and its controls stay together on one row; rows break between groups.
QHBoxLayout* LayoutBarRow::row()
{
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
    _row = nullptr;
    row()->addWidget(
        label(text, QStringLiteral("color: %1; font-weight: 700; font-size: 11px;").arg(current_theme.text_primary)));
}

void LayoutBarRow::caption(const QString& text)
{
    row()->addWidget(
        label(text, QStringLiteral("color: %1; font-size: 11px; font-weight: 500;").arg(current_theme.text_secondary)));
}

QSpinBox* LayoutBarRow::spin(const QString& caption_text, int minimum, int maximum, int value)
{
    caption(caption_text);
    auto* box = new QSpinBox;
    box->setObjectName(caption_text);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setSuffix(QStringLiteral("px"));
    box->setSingleStep(1);
    box->setStyleSheet(spin_style(current_theme));
    // Wide enough for the largest value with its suffix beside the arrows.
    QFont field_font = box->font();
    field_font.setPixelSize(kFieldTextPx);
    const QString widest = QString::number(maximum) + box->suffix();
    box->setFixedWidth(QFontMetrics(field_font).horizontalAdvance(widest) + kSpinChrome);
    row()->addWidget(box);
    return box;
}

QComboBox* LayoutBarRow::combo(const QStringList& entries)
{
    auto* box = new QComboBox;
    box->addItems(entries);
    box->setStyleSheet(combo_style(current_theme));
    row()->addWidget(box);
    return box;
}

QPushButton* LayoutBarRow::button(const QString& text)
{
    auto* pressed = new QPushButton(text);
    pressed->setStyleSheet(button_style(current_theme));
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
    line->setStyleSheet(QStringLiteral("color: %1;").arg(current_theme.border));
    row()->addWidget(line);
    _row = nullptr;
}

QString LayoutBarRow::menu_style()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QMenu { background: %1; border: 1px solid %2; border-radius: 6px; padding: 4px; }"
               "QMenu::item { padding: 6px 16px; color: %3; font-size: 12px; }"
               "QMenu::item:selected { background: %4; }"
               "QMenu::item:disabled { color: %5; }"
               "QMenu::indicator { width: 16px; height: 16px; }")
        .arg(t.bg_surface, t.border, t.text_primary, t.primary + QStringLiteral("20"), t.text_secondary);
}

QString LayoutBarRow::swatch_style(const QString& colour, const QString& radius)
{
    return QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: %3; min-height: 0px; }")
        .arg(colour, current_theme.border, radius);
}
