#pragma once

#include <QDialog>

class RichTextEditorWidget;

// A formatted note edited in a window of its own; the owner reads `get_html` after Apply.
class RichTextEditorDialog : public QDialog {
    Q_OBJECT

public:
    explicit RichTextEditorDialog(const QString& html_content = {}, QWidget* parent = nullptr);

    QString get_html() const;

    RichTextEditorWidget* editor_widget;

private:
    void _on_apply();

    QString _result_html;
};
