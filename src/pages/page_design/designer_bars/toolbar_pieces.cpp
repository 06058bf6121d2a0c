/*
 * Makes the shared pieces of the designers' toolbars. DesignerToolbar wraps its groups in a flow
 * layout, and the free functions create captions and zoom buttons or tag a widget with the look
 * that the application sheet styles.
 */
#include "pages/page_design/designer_bars/toolbar_pieces.h"

#include "ui/flow_layout/flow_layout.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kGroupHeight = 34;

}  // namespace

DesignerToolbar::DesignerToolbar()
{
    setObjectName(QStringLiteral("TemplateToolbar"));
    // Constructed with this as its parent, it becomes the toolbar's layout, which add_group()
    // reaches through layout().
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
    // The flow layout sees the group as one item, so it moves to the next row whole.
    layout()->addWidget(group);
    return row;
}

QLabel* toolbar_caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setProperty("look", QStringLiteral("designer-caption"));
    label->setAlignment(Qt::AlignVCenter);
    return label;
}

ZoomButtons add_zoom_buttons(QHBoxLayout* row)
{
    const Theme& t = current_theme;
    // The icon takes its colour from the theme in force at this call.
    const auto button = [&](const QString& icon, const QString& tip) {
        auto* zoom = new QPushButton(get_icon(icon, t.text_primary), QString());
        zoom->setFixedSize(26, 26);
        zoom->setToolTip(tip);
        zoom->setProperty("look", QStringLiteral("designer-zoom"));
        return zoom;
    };
    ZoomButtons buttons{button(QStringLiteral("zoom_out"), QStringLiteral("Zoom Out")),
                        new QLabel(QStringLiteral("100%")),
                        button(QStringLiteral("zoom_in"), QStringLiteral("Zoom In"))};
    // A fixed width keeps the zoom-in button in place as the text changes, say from "50%" to
    // "100%".
    buttons.label->setFixedWidth(36);
    buttons.label->setAlignment(Qt::AlignCenter);
    buttons.label->setProperty("look", QStringLiteral("designer-zoom"));
    row->addWidget(buttons.zoom_out);
    row->addWidget(buttons.label);
    row->addWidget(buttons.zoom_in);
    return buttons;
}

void use_toolbar_look(QWidget* widget, const char* look)
{
    // Best called before the widget is first shown: Qt does not restyle a polished widget just
    // because a property changed.
    const QString name = QStringLiteral("designer-") + QLatin1String(look);
    widget->setProperty("look", name);
    // The pop-up list is a widget of its own and does not inherit the property.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) combo->view()->setProperty("look", name);
}
