/*
 * Declares a rich-text editor widget whose public methods mostly forward to an inner QTextEdit.
 * The toolbar slots are private and reach the text through that same editor, so calls from outside
 * and toolbar actions work on one document and one cursor.
 */
#pragma once

#include <QColor>
#include <QTextCursor>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QPushButton;
class QSpinBox;
class QTextCharFormat;
class QTextEdit;

// A formatting toolbar above a QTextEdit; the text goes in and out as Qt's rich-text HTML.
// Embedding forms append their own controls to `toolbar_layout`, after its stretch.
class RichTextEditorWidget : public QWidget {
    Q_OBJECT

public:
    explicit RichTextEditorWidget(const QString& html_content = {}, QWidget* parent = nullptr, int min_height = 150);

    QString toHtml() const;
    QString toPlainText() const;
    void setHtml(const QString& html);
    void setPlaceholderText(const QString& text);
    void insertPlainText(const QString& text);
    void moveCursorToEnd();
    void moveCursor(QTextCursor::MoveOperation operation, QTextCursor::MoveMode mode = QTextCursor::MoveAnchor);
    void insertHtml(const QString& html);
    QTextCursor textCursor() const;

    QHBoxLayout* toolbar_layout;
    QPushButton* btn_bold;
    QPushButton* btn_italic;
    QPushButton* btn_underline;
    QSpinBox* _font_size_spin;
    QPushButton* _color_btn;
    QPushButton* btn_bullet;
    QPushButton* btn_numbered;
    QPushButton* btn_left;
    QPushButton* btn_center;
    QPushButton* btn_right;
    QTextEdit* _editor;
    // The colour the chooser opens with and the button shows; both picking a colour and moving the
    // cursor into coloured text change it.
    QColor _current_color;

private:
    void _toggle_bold();
    void _toggle_italic();
    void _toggle_underline();
    void _set_font_size(int size);
    void _pick_color();
    void _toggle_list(int style);
    void _set_alignment(Qt::Alignment alignment);
    void _merge_format(const QTextCharFormat& fmt);
    void _update_toolbar_state();
    void _adjust_height();
    void _update_color_btn_style();

    // Empty until the first height adjustment, then the minimum height found at that time, which
    // later adjustments never go below.
    std::optional<int> _base_min_height;
};
