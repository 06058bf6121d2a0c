/*
 * Asks for one line of text and blocks until the dialog closes. _build fills the card and wires
 * the buttons, _on_upload stores the trimmed text before it accepts, and show_input copies that
 * text out inside run_modal's callback, because the dialog is deleted right after it.
 */
#include "ui/input_dialog.h"

#include "ui/icons.h"
#include "ui/modal_run.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StyledInputDialog::StyledInputDialog(QWidget* parent, const QString& title, const QString& label,
                                     const QString& default_text)
    : DialogShell(parent)
{
    _build(title, label, default_text);
}

void StyledInputDialog::_build(const QString& title, const QString& label, const QString& default_text)
{
    const Theme& theme = ThemeManager::current();
    QFrame* card = add_card(QStringLiteral("inputCard"));
    add_title_bar(card, QStringLiteral("inputTitleBar"),
                  get_icon_pixmap(QStringLiteral("cloud-upload"), theme.primary, 18), QStringLiteral("primary"), title);

    QVBoxLayout* body = add_body(card, QStringLiteral("inputBody"), 12);
    auto* prompt = new QLabel(label, this);
    // Left to detect the format itself, a QLabel would render a text holding tags as markup.
    prompt->setTextFormat(Qt::PlainText);
    prompt->setObjectName(QStringLiteral("inputPrompt"));
    body->addWidget(prompt);
    _input = new QLineEdit(default_text, this);
    // With the default selected, the first key typed replaces it.
    _input->selectAll();
    _input->setFixedHeight(42);
    _input->setObjectName(QStringLiteral("inputField"));
    body->addWidget(_input);

    QHBoxLayout* row = add_button_row(card, QStringLiteral("inputBtnRow"));
    QPushButton* cancel = make_button(QStringLiteral("Cancel"), false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(cancel);
    QPushButton* upload = make_button(QStringLiteral("Upload"), true);
    connect(upload, &QPushButton::clicked, this, &StyledInputDialog::_on_upload);
    row->addWidget(upload);

    _input->setFocus();
}

void StyledInputDialog::_on_upload()
{
    // Blank input is stored too but does not accept: "   " trims to nothing and the dialog stays
    // open for another try.
    _text_value = _input->text().trimmed();
    if (!_text_value.isEmpty()) accept();
}

std::pair<QString, bool> show_input(QWidget* parent, const QString& title, const QString& label,
                                    const QString& default_text)
{
    // This stays the answer after a cancel, and also when the parent is destroyed during the loop,
    // since run_modal then skips the callback.
    std::pair<QString, bool> answer{QString(), false};
    run_modal(new StyledInputDialog(parent, title, label, default_text),
              [&answer](const StyledInputDialog& dialog, int code) {
                  if (code == QDialog::Accepted) answer = {dialog.get_text(), true};
              });
    return answer;
}
