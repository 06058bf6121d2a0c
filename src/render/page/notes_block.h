#pragma once

#include <QRectF>
#include <QTextDocument>
#include <QVariantMap>

#include <memory>

class QPainter;

namespace PageRenderer {

// The report's remarks (`notes_text`, rich text) in a tinted box as tall as the text needs.
// Empty notes draw nothing and return 0, or the designer placeholder (with `_design_mode`)
// and the rectangle's height. Settings that carry a text slice (pagination splits remarks too
// long for a page) print only those lines. Returns the height used.
double render_notes(QPainter& painter, const QRectF& rect, const QVariantMap& settings);

struct NotesPadding {
    double top, bottom, left, right;
};
NotesPadding notes_padding(const QVariantMap& settings);

// The remarks laid out for a section `width` wide, as the notes painter prints them.
std::unique_ptr<QTextDocument> notes_document(const QVariantMap& settings, double width);

}  // namespace PageRenderer
