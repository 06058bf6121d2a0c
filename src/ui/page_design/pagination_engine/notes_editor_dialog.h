#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class RichTextEditorWidget;

// A frameless popup over the page in which the notes of a report are written as rich text.
// Apply sends the whole document as HTML and closes; Cancel, Escape or a click outside close
// it and send nothing. Closing only hides it; it goes with its parent.
class NotesEditorDialog : public QWidget {
    Q_OBJECT

public:
    explicit NotesEditorDialog(const QString& initial_html = {}, QWidget* parent = nullptr,
                               std::optional<QPoint> pos = std::nullopt);

    RichTextEditorWidget* editor() const { return _editor; }

signals:
    void applied(const QString& html);

private:
    void _on_apply();

    RichTextEditorWidget* _editor;
};
