/*
 * Builds the widgets of a designer toolbar: the scroll strip with its row, the separators and
 * captions, and the zoom group. The row comes first, since add_zoom_buttons fills it itself, while
 * a separator or caption is returned for the caller to place. Colours are read at each call, so
 * widgets already built keep their look.
 */
#include "ui/page_design/designer_bars/toolbar_pieces.h"

#include "ui/icons.h"
#include "ui/page_design/designer_bars/toolbar_styles.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

DesignerToolbar make_designer_toolbar()
{
    auto* area = new QScrollArea;
    // The bar keeps its own size, at least 780 wide, so a narrower view scrolls it instead of
    // squeezing the controls.
    area->setWidgetResizable(false);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // 56 leaves 12 px beyond the 44-high bar, room for the horizontal scroll bar.
    area->setMinimumHeight(56);
    area->setStyleSheet(toolbar_styles::scroll_area());

    auto* bar = new QFrame;
    bar->setObjectName(QStringLiteral("TemplateToolbar"));
    // The name selector matters because QLabel is itself a QFrame: a plain QFrame rule would also
    // reach the captions in the row.
    bar->setStyleSheet(QStringLiteral("QFrame#TemplateToolbar { background: transparent; }"));
    bar->setMinimumWidth(780);
    bar->setFixedHeight(44);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    return {area, bar, row};
}

QFrame* toolbar_separator()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(current_theme.border));
    return line;
}

QLabel* toolbar_caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(toolbar_styles::caption());
    label->setAlignment(Qt::AlignVCenter);
    return label;
}

ZoomButtons add_zoom_buttons(QHBoxLayout* row)
{
    const Theme& t = current_theme;
    const QString style = toolbar_styles::zoom_button();
    const auto button = [&](const QString& icon, const QString& tip) {
        auto* zoom = new QPushButton(get_icon(icon, t.text_primary), QString());
        zoom->setFixedSize(26, 26);
        zoom->setToolTip(tip);
        zoom->setStyleSheet(style);
        return zoom;
    };
    ZoomButtons buttons{button(QStringLiteral("zoom_out"), QStringLiteral("Zoom Out")),
                        new QLabel(QStringLiteral("100%")),
                        button(QStringLiteral("zoom_in"), QStringLiteral("Zoom In"))};
    buttons.label->setFixedWidth(36);
    buttons.label->setAlignment(Qt::AlignCenter);
    buttons.label->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(t.text_secondary));
    row->addWidget(buttons.zoom_out);
    row->addWidget(buttons.label);
    row->addWidget(buttons.zoom_in);
    return buttons;
}
