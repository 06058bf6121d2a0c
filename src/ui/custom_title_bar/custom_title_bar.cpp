#include "ui/custom_title_bar/custom_title_bar.h"

#include "ui/app_icon.h"
#include "ui/theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace {

const QString kRestoredMark = QStringLiteral("\u25A1");
const QString kMaximisedMark = QStringLiteral("\u2750");

QLabel* plain_label(const QString& text, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(style);
    return label;
}

}  // namespace

CustomTitleBar::CustomTitleBar(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(TITLE_BAR_HEIGHT);
    setObjectName(QStringLiteral("CustomTitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    _build_ui();
}

void CustomTitleBar::_build_ui()
{
    const Theme& theme = ThemeManager::current();
    const bool dark = theme.name == QLatin1String("dark");
    const QString hover_bg = dark ? QStringLiteral("#334155") : QStringLiteral("#E2E8F0");
    setStyleSheet(QStringLiteral("#CustomTitleBar { background-color: %1; border-bottom: 1px solid %2; }")
                      .arg(dark ? QStringLiteral("#1E293B") : QStringLiteral("#FFFFFF"),
                           dark ? QStringLiteral("#334155") : QStringLiteral("#E2E8F0")));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 0, 0, 0);
    row->setSpacing(0);

    auto* icon =
        plain_label(QString(), QStringLiteral("background: transparent; border: none; margin-right: 4px;"), this);
    const QString icon_path = application_icon_path();
    if (QFile::exists(icon_path)) {
        icon->setPixmap(QPixmap(icon_path).scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    row->addWidget(icon);

    _brand_lbl = plain_label(
        QStringLiteral("Corvun"),
        QStringLiteral("color: %1; background: transparent; border: none;").arg(theme.text_secondary), this);
    QFont brand_font(QStringLiteral("Segoe UI"), 10);
    brand_font.setWeight(QFont::Medium);
    _brand_lbl->setFont(brand_font);
    row->addWidget(_brand_lbl);

    row->addWidget(plain_label(QStringLiteral(" / "),
                               QStringLiteral("color: %1; background: transparent; border: none; font-size: 13px;"
                                              " font-weight: bold;")
                                   .arg(dark ? QStringLiteral("#64748B") : QStringLiteral("#CBD5E1")),
                               this));

    _title_lbl = plain_label(
        _page_title,
        QStringLiteral("color: %1; background: transparent; border: none; letter-spacing: 0.5px;").arg(theme.primary),
        this);
    QFont title_font(QStringLiteral("Segoe UI"), 12);
    title_font.setWeight(QFont::ExtraBold);
    _title_lbl->setFont(title_font);
    row->addWidget(_title_lbl);
    row->addStretch();

    const QString button_text_color = QStringLiteral("#64748B");
    btn_min = _ctrl_btn(QStringLiteral("\u2500"), button_text_color, hover_bg, 46, TITLE_BAR_HEIGHT);
    btn_max = _ctrl_btn(kRestoredMark, button_text_color, hover_bg, 46, TITLE_BAR_HEIGHT);
    btn_close = _ctrl_btn(QStringLiteral("\u2715"), button_text_color, QStringLiteral("#EF4444"), 46, TITLE_BAR_HEIGHT,
                          QStringLiteral("#FFFFFF"));
    connect(btn_min, &QPushButton::clicked, this, &CustomTitleBar::_on_minimize);
    connect(btn_max, &QPushButton::clicked, this, &CustomTitleBar::_on_maximize_restore);
    connect(btn_close, &QPushButton::clicked, this, &CustomTitleBar::_on_close);
    row->addWidget(btn_min);
    row->addWidget(btn_max);
    row->addWidget(btn_close);
}

QPushButton* CustomTitleBar::_ctrl_btn(const QString& text, const QString& fg, const QString& hover_bg, int w, int h,
                                       const QString& hover_text)
{
    auto* button = new QPushButton(text, this);
    button->setFixedSize(w, h);
    button->setCursor(Qt::ArrowCursor);
    button->setFont(QFont(QStringLiteral("Segoe UI"), 12));
    const QString hover_color = hover_text.isEmpty() ? QString() : QStringLiteral(" color: %1;").arg(hover_text);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; border-radius: 0px;"
                       " font-size: 13px; }"
                       " QPushButton:hover { background: %2; border-radius: 0px;%3 }")
            .arg(fg, hover_bg, hover_color));
    return button;
}

void CustomTitleBar::set_title(const QString& page_title)
{
    _page_title = page_title;
    _title_lbl->setText(page_title);
}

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
    if (event->button() == Qt::LeftButton) _drag_pos = event->globalPosition().toPoint();
    QWidget::mousePressEvent(event);
}

void CustomTitleBar::mouseMoveEvent(QMouseEvent* event)
{
    QWidget* top = window();
    if (_drag_pos && event->buttons() == Qt::LeftButton && !top->isMaximized()) {
        // Where the window system moves windows itself (snapping, other screens) it takes over
        // the drag; elsewhere the window follows the cursor step by step.
        QWindow* handle = top->windowHandle();
        if (handle && handle->startSystemMove()) {
            _drag_pos.reset();
        } else {
            const QPoint cursor = event->globalPosition().toPoint();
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
    QWidget::mouseDoubleClickEvent(event);
}
