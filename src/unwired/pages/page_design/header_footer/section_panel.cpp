/*
 * Switches one band between an uploaded picture and a text design and passes the caller's calls to
 * the panel in use. The radio buttons hold the mode, and the button group turns a switch into a
 * stack page and one `changed`. get_type reads the radio buttons, and get_config follows it to the
 * matching panel. Button ids and stack pages must keep the same order, 0 for image and 1 for text.
 */
#include "unwired/pages/page_design/header_footer/section_panel.h"

#include "ui/style/area_sheets.h"
#include "unwired/pages/page_design/header_footer/image_mode_panel.h"
#include "unwired/pages/page_design/header_footer/shown_page_sizing.h"
#include "unwired/pages/page_design/header_footer/text_mode_panel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// `title` is set before _build runs, which uses it for the icon, the box caption and both mode
// panels.
SectionPanel::SectionPanel(const QString& section_title, QWidget* parent) : QWidget(parent), title(section_title)
{
    _build();
}

void SectionPanel::_build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    const QString icon = title == QLatin1String("Header") ? QStringLiteral("📄") : QStringLiteral("📋");
    auto* box = new QGroupBox(icon + QLatin1Char(' ') + title + QStringLiteral(" Type"));
    box->setObjectName(QStringLiteral("DesignGroup"));
    box->setStyleSheet(design_group_sheet());
    layout->addWidget(box);
    auto* inner = new QVBoxLayout(box);
    inner->setSpacing(10);

    radio_image = new QRadioButton(QStringLiteral("Upload Image"));
    radio_text = new QRadioButton(QStringLiteral("Design with Text Template"));
    radio_image->setObjectName(QStringLiteral("SectionModeChoice"));
    radio_text->setObjectName(QStringLiteral("SectionModeChoice"));
    // Checked before the group is connected below: _on_mode_change uses `stack`, which does not
    // exist yet at this point.
    radio_image->setChecked(true);
    auto* radio_row = new QHBoxLayout;
    radio_row->addWidget(radio_image);
    radio_row->addWidget(radio_text);
    radio_row->addStretch();
    inner->addLayout(radio_row);

    auto* modes = new QButtonGroup(this);
    modes->addButton(radio_image, 0);
    modes->addButton(radio_text, 1);
    connect(modes, &QButtonGroup::idToggled, this, &SectionPanel::_on_mode_change);

    image_panel = new ImageModePanel(title);
    connect(image_panel, &ImageModePanel::settings_changed, this, &SectionPanel::changed);
    text_panel = new TextModePanel(title);
    connect(text_panel, &TextModePanel::settings_changed, this, &SectionPanel::changed);
    stack = new QStackedWidget;
    stack->addWidget(image_panel);
    stack->addWidget(text_panel);
    // Called once both pages are in, since it sets the size policy of the pages it finds.
    size_by_shown_page(stack);
    inner->addWidget(stack);
}

QString SectionPanel::get_type() const
{
    // The group is exclusive, so if the image button is not checked, the text button is.
    return radio_image->isChecked() ? QStringLiteral("image") : QStringLiteral("text");
}

Json SectionPanel::get_config() const
{
    return get_type() == QLatin1String("image") ? image_panel->get_config() : text_panel->get_config();
}

void SectionPanel::set_type_and_config(const QString& type_, const Json& cfg)
{
    if (type_ == QLatin1String("text")) {
        radio_text->setChecked(true);
        // If the mode was already "text", setChecked toggles nothing and the slot does not run, so
        // the page is set here as well.
        stack->setCurrentIndex(1);
        // On a real switch `changed` has already gone out once by now, with the panel's former
        // values; the load follows.
        text_panel->set_config(cfg);
    } else {
        radio_image->setChecked(true);
        stack->setCurrentIndex(0);
        image_panel->set_config(cfg);
    }
}

void SectionPanel::reset()
{
    radio_image->setChecked(true);
    stack->setCurrentIndex(0);
    image_panel->reset();
    text_panel->reset();
}

void SectionPanel::_on_mode_change(int id_, bool checked)
{
    // One switch toggles two buttons. Going from image to text reports (0, false) and (1, true);
    // only the second passes, so `changed` is emitted once.
    if (!checked) return;
    stack->setCurrentIndex(id_);
    emit changed();
}
