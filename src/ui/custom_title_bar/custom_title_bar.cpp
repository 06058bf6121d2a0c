/*
 * Draws the bar that stands in for the system's title bar and turns clicks and drags on it into
 * actions on the top-level window. The constructor builds the row of labels and buttons, and the
 * button slots act on window(). The mouse handlers share _drag_pos, which holds a value only while
 * a left-button drag may be under way: the press sets it, a move uses it, and the release or a
 * hand-over to the window system clears it.
 */
#include "ui/custom_title_bar/custom_title_bar.h"

#include "ui/app_icon.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace {

const QString kRestoredMark = QStringLiteral("\u25A1");
const QString kMaximisedMark = QStringLiteral("\u2750");

// The application sheet gives each part its look by this name.
QLabel* named_label(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

}  // namespace

// A plain QWidget subclass does not paint a style sheet background by itself; WA_StyledBackground
// makes it do so.
CustomTitleBar::CustomTitleBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(TITLE_BAR_HEIGHT);
    setObjectName(QStringLiteral("CustomTitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    _build_ui();
}

void CustomTitleBar::_build_ui()
{
    auto* row = new QHBoxLayout(this);
    // No margin at the right, so the close button reaches the bar's very end.
    row->setContentsMargins(14, 0, 0, 0);
    row->setSpacing(0);

    auto* icon = named_label(QString(), "TitleBarIcon", this);
    const QString icon_path = application_icon_path();
    // Without the image file the label just stays empty and the rest of the bar is built as usual.
    if (QFile::exists(icon_path)) {
        icon->setPixmap(QPixmap(icon_path).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    row->addWidget(icon);

    _brand_lbl = named_label(QStringLiteral("Corvun"), "TitleBarBrand", this);
    QFont brand_font(QStringLiteral("Segoe UI"), 10);
    brand_font.setWeight(QFont::Medium);
    _brand_lbl->setFont(brand_font);
    row->addWidget(_brand_lbl);

    row->addWidget(named_label(QStringLiteral(" / "), "TitleBarSlash", this));

    _title_lbl = named_label(_page_title, "TitleBarPage", this);
    QFont title_font(QStringLiteral("Segoe UI"), 12);
    title_font.setWeight(QFont::ExtraBold);
    _title_lbl->setFont(title_font);
    row->addWidget(_title_lbl);
    row->addStretch();

    btn_min = _ctrl_btn(QStringLiteral("\u2500"), "TitleBarButton");
    btn_max = _ctrl_btn(kRestoredMark, "TitleBarButton");
    btn_close = _ctrl_btn(QStringLiteral("\u2715"), "TitleBarClose");
    connect(btn_min, &QPushButton::clicked, this, &CustomTitleBar::_on_minimize);
    connect(btn_max, &QPushButton::clicked, this, &CustomTitleBar::_on_maximize_restore);
    connect(btn_close, &QPushButton::clicked, this, &CustomTitleBar::_on_close);
    row->addWidget(btn_min);
    row->addWidget(btn_max);
    row->addWidget(btn_close);
}

QPushButton* CustomTitleBar::_ctrl_btn(const QString& text, const char* look)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(look));
    button->setFixedSize(46, TITLE_BAR_HEIGHT);
    button->setCursor(Qt::ArrowCursor);
    button->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    return button;
}

void CustomTitleBar::set_title(const QString& page_title)
{
    _page_title = page_title;
    _title_lbl->setText(page_title);
}

// The mark is read from the window's state only when this runs, so after a change made by other
// means than the bar's own button or double-click it has to be called again.
void CustomTitleBar::update_maximize_icon()
{
    btn_max->setText(window()->isMaximized() ? kMaximisedMark : kRestoredMark);
}

void CustomTitleBar::_on_minimize() { window()->showMinimized(); }

void CustomTitleBar::_on_maximize_restore()
{
    if (window()->isMaximized()) {
        window()->showNormal();
    } else {
        window()->showMaximized();
    }
    update_maximize_icon();
}

void CustomTitleBar::_on_close() { window()->close(); }

void CustomTitleBar::mousePressEvent(QMouseEvent* event)
{
    // Kept in screen coordinates, because the bar moves along with the window and a position
    // relative to it would shift during the drag.
    if (event->button() == Qt::LeftButton) _drag_pos = event->globalPosition().toPoint();
    QWidget::mousePressEvent(event);
}

void CustomTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* top = window();
    // The buttons are compared for equality, so a move with a second button held down does not
    // drag.
    if (_drag_pos && event->buttons() == Qt::LeftButton && !top->isMaximized()) {
        // Where the window system moves windows itself (snapping, other screens) it takes over
        // the drag; elsewhere the window follows the cursor step by step.
        QWindow* handle = top->windowHandle();
        // Once the window system has the drag, the release may not reach this widget, so the drag
        // is ended here.
        if (handle && handle->startSystemMove()) {
            _drag_pos.reset();
        } else {
            const QPoint cursor = event->globalPosition().toPoint();
            // Moves by the step since the last event: with the cursor going from (500, 20) to
            // (510, 25), a window at (100, 100) lands at (110, 105). The stored position then
            // advances, or the same step would be added again next time.
            top->move(top->pos() + (cursor - *_drag_pos));
            _drag_pos = cursor;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CustomTitleBar::mouseReleaseEvent(QMouseEvent* event)
{
    _drag_pos.reset();
    QWidget::mouseReleaseEvent(event);
}

void CustomTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) _on_maximize_restore();
    // The base handler forwards to mousePressEvent, so a left double-click also records a drag
    // position, which the following release clears.
    QWidget::mouseDoubleClickEvent(event);
}
