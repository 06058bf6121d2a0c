/*
 * Builds a themed group box around one centred label and answers each refresh with a bare signal.
 * The constructor runs _build once, and update_preview reads none of its arguments.
 */
#include "ui/page_design/body_styling/live_preview.h"

#include "ui/theme.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

LivePreview::LivePreview(QWidget* parent) : QWidget(parent) { _build(); }

void LivePreview::_build()
{
    // The colours are written into the style strings here, so a later theme change does not reach
    // a widget that is already built.
    const Theme& t = current_theme;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent: adding it to `layout` makes this widget its owner, as `inner`
    // hands the label to the group.
    auto* group = new QGroupBox(QStringLiteral("👁 Live Preview (A4 Format)"));
    group->setStyleSheet(QStringLiteral("QGroupBox { font-weight:bold; border:1px solid %1; border-radius:8px;"
                                        " margin-top:10px; padding:16px; background:%2; }"
                                        "QGroupBox::title { color:%3; subcontrol-origin:margin; left:14px;"
                                        " padding:0 6px; }")
                             .arg(t.border, t.bg_surface, t.primary));
    auto* inner = new QVBoxLayout(group);
    fallback = new QLabel(QStringLiteral("Please install Qt WebEngine for live preview"));
    fallback->setAlignment(Qt::AlignCenter);
    fallback->setMinimumHeight(300);
    fallback->setStyleSheet(QStringLiteral("color:%1; font-size:14px; background:%2; border:1px dashed %3;"
                                           " border-radius:8px;")
                                .arg(t.text_secondary, t.bg_main, t.border));
    inner->addWidget(fallback);
    layout->addWidget(group);
}

// Directly connected slots have run by the time this returns.
void LivePreview::update_preview(const QString& /*header_html*/, const QString& /*footer_html*/,
                                 const Json& /*lab_info*/, const Json& /*body_cfg*/)
{
    emit updated();
}
