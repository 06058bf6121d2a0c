#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

class QPushButton;
class QSpinBox;
class QTextEdit;

// A frameless popup over the page in which the notes of a report are written as rich text, with
// a one-row toolbar of its own. Apply sends the whole document as HTML and closes; Cancel,
// Escape or a click outside close it and send nothing. Closing only hides it; it goes with its
// parent.
class NotesEditorDialog : public QWidget {
    Q_OBJECT

public:
    explicit NotesEditorDialog(const QString& initial_html = {}, QWidget* parent = nullptr,
                               std::optional<QPoint> pos = std::nullopt);

    QTextEdit* _editor;
    QPushButton* _bold_btn;
    QPushButton* _italic_btn;
    QPushButton* _underline_btn;
    QPushButton* _strike_btn;
    QSpinBox* _font_size_spin;
    QPushButton* _color_btn;
    QPushButton* _bullet_btn;
    QPushButton* _number_btn;
    QPushButton* _align_left;
    QPushButton* _align_center;
    QPushButton* _align_right;
    QPushButton* _clear_btn;

signals:
    void applied(const QString& html);

private:
    void _toggle_format(const QString& fmt);
    void _set_font_size(int size);
    void _pick_color();
    void _toggle_list(const QString& list_type);
    void _set_alignment(Qt::Alignment alignment);
    void _clear_formatting();
    void _update_toolbar_state();
    void _on_apply();
};
