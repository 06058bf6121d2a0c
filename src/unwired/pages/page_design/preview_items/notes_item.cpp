/*
 * Keeps the notes text and its styling in `_settings` and draws them as one rich-text child.
 * Setting the text and applying settings both end in `_render_notes`, which drops the old child
 * and rebuilds it from `_settings` and rect(). That pass can enlarge the rectangle, so it then
 * stores the new height, redraws the border, moves the handles and announces the change.
 */
#include "unwired/pages/page_design/preview_items/notes_item.h"

#include "render/page/notes_block.h"
#include "render/print_palette.h"
#include "render/settings_values.h"
#include "ui/theme_colors.h"

#include <QBrush>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextDocument>

#include <utility>

namespace {

// Trims the outer whitespace only, then compares whole strings: " <p></p> " counts as empty, while
// "<p> </p>" is drawn as text.
bool notes_are_empty(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QLatin1String("<p></p>")
           || trimmed == QLatin1String("<html><body></body></html>");
}

}  // namespace

NotesItem::NotesItem(double x, double y, double w, double h)
    : SectionContentItem(x, y, w, h, QStringLiteral("NOTES AREA\n(Text injected from Report)"), QStringLiteral("notes"),
                         false)
{
    _highlight_pen = QPen(QColor(DESIGN_OUTLINE_NOTES), 2, Qt::DashLine);
    _settings = {
        {QStringLiteral("height"), whole(h)},
        {QStringLiteral("width"), whole(w)},
        {QStringLiteral("bg_color"), PRINT_NOTES_PAPER},
        {QStringLiteral("text_color"), PRINT_TEXT},
        {QStringLiteral("font_size"), 9},
        {QStringLiteral("border_width"), 1},
        {QStringLiteral("border_style"), QStringLiteral("solid")},
        {QStringLiteral("border_color"), PRINT_RULE},
        {QStringLiteral("notes_text"), QString()},
    };
    setBrush(QBrush(QColor(PRINT_NOTES_PAPER)));
}

// The text lives in `_settings`, so a later redraw for a new colour or padding still finds it.
void NotesItem::set_notes_text(const QString& text)
{
    _settings.insert(QStringLiteral("notes_text"), text);
    _render_notes();
}

void NotesItem::apply_settings(const QVariantMap& s)
{
    SectionContentItem::apply_settings(s);
    _render_notes();
}

// `_text_item` must be null before the early return below, because `_has_data` reads the pointer.
void NotesItem::_render_notes()
{
    delete _text_item;
    _text_item = nullptr;
    const QRectF r = rect();
    setBrush(QBrush(setting_color(_settings, QStringLiteral("bg_color"), PRINT_NOTES_PAPER)));
    _draw_section_border();
    if (notes_are_empty(setting_text(_settings, QStringLiteral("notes_text"), QString()))) {
        show_placeholder(true);
        return;
    }
    show_placeholder(false);
    const PageRenderer::NotesPadding pad = PageRenderer::notes_padding(_settings);
    // The document the printed page lays out, so the canvas wraps and grows as the page prints.
    std::unique_ptr<QTextDocument> document = PageRenderer::notes_document(_settings, r.width());
    _text_item = new QGraphicsTextItem(this);
    // setDocument does not take ownership, so the text item becomes the document's parent and
    // deletes it with itself; the unique_ptr has to let go, or it would destroy the document on
    // return.
    document->setParent(_text_item);
    _text_item->setDocument(document.release());
    _text_item->setDefaultTextColor(setting_color(_settings, QStringLiteral("text_color"), PRINT_TEXT));
    // A QGraphicsTextItem accepts hover events by default and would take them from the section
    // beneath it.
    _text_item->setAcceptHoverEvents(false);
    _text_item->setPos(r.x() + pad.left, r.y() + pad.top);
    _text_item->setZValue(2);
    // With text 180 high and paddings of 6 and 6, 192 is needed: a rectangle 150 high grows to
    // 192, one 200 high stays as it is.
    const double needed = _text_item->boundingRect().height() + pad.top + pad.bottom;
    if (needed <= r.height()) return;
    setRect(r.x(), r.y(), r.width(), needed);
    _settings.insert(QStringLiteral("height"), whole(needed));
    // The border grows too, or the old one would cross the text until the next drawing.
    _draw_section_border();
    _position_children();
    // Sent last, when rectangle, stored height, border and handles already agree.
    emit item_signals.settingsChanged(
        {{QStringLiteral("section"), _section}, {QStringLiteral("height"), whole(needed)}});
}

// notes_text has no row here; it arrives through set_notes_text or apply_settings.
QList<PopupField> NotesItem::_get_popup_fields() const
{
    using namespace popup_rows;
    return dimensions(500)
           + QList<PopupField>{heading(QStringLiteral("🎨 Styling")),
                               color(QStringLiteral("bg_color"), QStringLiteral("BG Color")),
                               color(QStringLiteral("text_color"), QStringLiteral("Text Color")),
                               spin(QStringLiteral("font_size"), QStringLiteral("Font Size"), 7, 16,
                                    QStringLiteral("pt")),
                               separator()}
           + sides_group(QStringLiteral("📐 Padding"), QStringLiteral("padding_")) + QList<PopupField>{separator()}
           + border_group(QStringLiteral("🔲 Border"));
}

// Replaces the inherited handler without calling it, since that one would ask for an image.
void NotesItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    open_properties_popup(event->screenPos());
    event->accept();
}

QVariantMap NotesItem::_popup_settings() const
{
    // The panel shows the paddings the text is drawn with, not 0 for those never set.
    QVariantMap shown = _settings;
    const PageRenderer::NotesPadding pad = PageRenderer::notes_padding(_settings);
    const std::pair<QString, double> drawn[] = {{QStringLiteral("padding_top"), pad.top},
                                                {QStringLiteral("padding_right"), pad.right},
                                                {QStringLiteral("padding_bottom"), pad.bottom},
                                                {QStringLiteral("padding_left"), pad.left}};
    for (const auto& [key, value] : drawn) {
        // Only absent keys are filled, so a stored 0 stays 0; a drawn padding of 7.5 is shown as
        // 7.
        if (!shown.contains(key)) shown.insert(key, whole(value));
    }
    return shown;
}
