/*
 * Builds the strip of design-wide controls and keeps what it shows in step with a design held
 * elsewhere. A user's change goes out as setting_changed with a design key, or as a request for a
 * colour or a picture that the receiver carries out. Values come back through the show_ functions,
 * which block the controls' signals where setting a value would otherwise be reported as a new
 * edit.
 */
#include "pages/page_design/invoice_editor/invoice_layout_bar.h"

#include "pages/page_design/designer_bars/layout_bar_pieces.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pairs each menu label with the design key it switches, in menu order. The keys are the
// visibility keys of the section schemas, so both places edit the same flag.
const QList<std::pair<QString, QString>>& visibility_rows()
{
    static const QList<std::pair<QString, QString>> rows = {
        {QStringLiteral("Header Image"), QStringLiteral("show_header_img")},
        {QStringLiteral("Logo"), QStringLiteral("show_logo")},
        {QStringLiteral("Company Info"), QStringLiteral("show_company")},
        {QStringLiteral("Title"), QStringLiteral("show_title")},
        {QStringLiteral("Patient Info"), QStringLiteral("show_patient_info")},
        {QStringLiteral("Items Table"), QStringLiteral("show_items_table")},
        {QStringLiteral("Totals"), QStringLiteral("show_totals")},
        {QStringLiteral("Signature"), QStringLiteral("show_signature")},
        {QStringLiteral("Terms"), QStringLiteral("show_terms")},
        {QStringLiteral("Footer Image"), QStringLiteral("show_footer_img")},
    };
    return rows;
}

const QStringList kFonts = {QStringLiteral("Segoe UI"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
                            QStringLiteral("Times New Roman"), QStringLiteral("Roboto")};

}  // namespace

InvoiceLayoutBar::InvoiceLayoutBar(QWidget* parent) : QScrollArea(parent)
{
    LayoutBarRow bar(this);
    bar.group(QStringLiteral("LAYOUT"));
    const auto margin = [&](const QString& caption, const QString& key, int start) {
        QSpinBox* box = bar.spin(caption, 0, 100, start);
        // Connected once the start value is set, so building the bar writes nothing.
        connect(box, &QSpinBox::valueChanged, this, [this, key](int value) { emit setting_changed(key, value); });
        return box;
    };
    // The start values stand until show_margins brings a design that holds these keys.
    _m_t = margin(QStringLiteral("T"), QStringLiteral("margin_top"), 20);
    _m_b = margin(QStringLiteral("B"), QStringLiteral("margin_bottom"), 20);
    _m_l = margin(QStringLiteral("L"), QStringLiteral("margin_left"), 25);
    _m_r = margin(QStringLiteral("R"), QStringLiteral("margin_right"), 25);
    bar.separator();

    bar.group(QStringLiteral("STYLE"));
    bar.caption(QStringLiteral("Primary:"));
    color_btn = bar.swatch(QString());
    // color_btn has to be assigned first, as show_colour styles it directly.
    show_colour(START_COLOUR);
    connect(color_btn, &QPushButton::clicked, this, &InvoiceLayoutBar::colour_requested);
    bar.caption(QStringLiteral("Font:"));
    font_combo = bar.combo(kFonts);
    // Connected after the list is filled, so the first family becoming current is not reported as
    // a choice.
    connect(font_combo, &QComboBox::currentTextChanged, this,
            [this](const QString& family) { emit setting_changed(QStringLiteral("font_family"), family); });
    bar.separator();

    bar.group(QStringLiteral("UPLOADS"));
    // The button sends just its design key; picking the file, copying it and changing the design
    // are left to whoever receives upload_requested.
    const auto upload = [&](const QString& text, const QString& key) {
        QPushButton* button = bar.button(text);
        connect(button, &QPushButton::clicked, this, [this, key] { emit upload_requested(key); });
        return button;
    };
    header_btn = upload(QStringLiteral("Header Image"), QStringLiteral("header_img_path"));
    footer_btn = upload(QStringLiteral("Footer Image"), QStringLiteral("footer_img_path"));
    sig_btn = upload(QStringLiteral("Signature"), QStringLiteral("sig_path"));
    bar.separator();

    bar.group(QStringLiteral("CONTENT"));
    _visibility_btn = bar.button(QStringLiteral("Show / Hide"));
    _visibility_btn->setIcon(get_icon(QStringLiteral("view"), current_theme.text_secondary));
    _visibility_btn->setIconSize(QSize(14, 14));
    // The button is the menu's parent because QPushButton::setMenu does not take ownership.
    _vis_menu = new QMenu(_visibility_btn);
    LayoutBarRow::use_menu_look(_vis_menu);
    for (const auto& [label, key] : visibility_rows()) {
        auto* entry = new QAction(label, _vis_menu);
        entry->setCheckable(true);
        // Ticked before toggled is connected, so building the menu sends no setting_changed.
        entry->setChecked(true);
        // The key travels with the entry, so show_visibility can find its value without the label.
        entry->setData(key);
        connect(entry, &QAction::toggled, this, [this, key](bool on) { emit setting_changed(key, on); });
        _vis_menu->addAction(entry);
        _visibility_entries << entry;
    }
    _visibility_btn->setMenu(_vis_menu);
    bar.finish();
}

void InvoiceLayoutBar::show_margins(const DesignSettings& settings)
{
    for (const auto& [box, key] : {std::pair{_m_t, "margin_top"}, std::pair{_m_b, "margin_bottom"},
                                   std::pair{_m_l, "margin_left"}, std::pair{_m_r, "margin_right"}}) {
        const QString name = QString::fromLatin1(key);
        // A key the design lacks leaves its box alone, so a partial set of settings can be shown.
        if (!settings.contains(name)) continue;
        bool number = false;
        const double value = settings.value(name).toDouble(&number);
        // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
        if (!number || !std::isfinite(value)) continue;
        // Without the blocker the box would report the value as a user's edit, and the rounded
        // number would be written over the design's own.
        const QSignalBlocker quiet(box);
        // The clamp comes before the cast, which drops the fraction: 25.9 shows as 25, 140 as 100
        // and -3 as 0.
        box->setValue(static_cast<int>(std::clamp(value, 0.0, 100.0)));
    }
}

void InvoiceLayoutBar::show_colour(const QString& colour)
{
    color_btn->setStyleSheet(LayoutBarRow::swatch_style(colour));
}

void InvoiceLayoutBar::show_visibility(const DesignSettings& settings)
{
    for (QAction* entry : std::as_const(_visibility_entries)) {
        const QString key = entry->data().toString();
        if (!settings.contains(key)) continue;
        // Blocks toggled, so showing a design does not send its own flags back as edits.
        const QSignalBlocker quiet(entry);
        entry->setChecked(settings.value(key).toBool());
    }
}

// Finds an entry by its exact label, such as "Items Table"; null when no entry has that text.
QAction* InvoiceLayoutBar::visibility_entry(const QString& label) const
{
    for (QAction* entry : _visibility_entries) {
        if (entry->text() == label) return entry;
    }
    return nullptr;
}
