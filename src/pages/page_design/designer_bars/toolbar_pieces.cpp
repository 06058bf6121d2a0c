#include "pages/page_design/designer_bars/toolbar_pieces.h"

#include "pages/page_design/designer_bars/toolbar_styles.h"
#include "ui/flow_layout/flow_layout.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kGroupHeight = 34;

}  // namespace

DesignerToolbar::DesignerToolbar()
{
    const Theme& t = current_theme;
    setObjectName(QStringLiteral("TemplateToolbar"));
    setStyleSheet(
        QStringLiteral("QFrame#TemplateToolbar { background: %1; border: none; border-bottom: 1px solid %2; }")
            .arg(t.bg_surface, t.border));
    auto* flow = new FlowLayout(this, -1, 14, 6);
    flow->setContentsMargins(12, 6, 12, 6);
}

QHBoxLayout* DesignerToolbar::add_group()
{
    auto* group = new QWidget;
    group->setFixedHeight(kGroupHeight);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    layout()->addWidget(group);
    return row;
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
