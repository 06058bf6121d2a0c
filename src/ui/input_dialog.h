#pragma once

#include "ui/dialog_shell.h"

#include <QString>
#include <utility>

class QLineEdit;
class QWidget;

// The themed one-line question behind show_input: a prompt, a field holding the default text
// (selected, with the caret in it), "Cancel" and "Upload". Blank input keeps it open.
class StyledInputDialog : public DialogShell {
    Q_OBJECT

public:
    StyledInputDialog(QWidget* parent, const QString& title, const QString& label, const QString& default_text = {});

    // The trimmed text of the last press of "Upload".
    QString get_text() const { return _text_value; }

private:
    void _build(const QString& title, const QString& label, const QString& default_text);
    void _on_upload();

    QString _text_value;
    QLineEdit* _input = nullptr;
};

// (the trimmed text, true) after "Upload" with non-blank text; (empty, false) otherwise.
std::pair<QString, bool> show_input(QWidget* parent, const QString& title, const QString& label,
                                    const QString& default_text = {});
