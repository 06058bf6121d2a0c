/*
 * Edits HTML in a modal-style dialog and keeps the result apart from the editor. The result starts
 * as the HTML passed in and changes on Apply, so after Cancel get_html() still returns the
 * original text and unfinished edits are dropped.
 */
#include "unwired/ui/widgets/rich_text_editor/rich_text_editor_dialog.h"

#include "ui/widgets/rich_text_editor/rich_text_editor_widget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RichTextEditorDialog::RichTextEditorDialog(const QString& html_content, QWidget* parent)
    : QDialog(parent), _result_html(html_content)
{
    setWindowTitle(QStringLiteral("Edit Notes — Rich Text"));
    setMinimumSize(600, 420);
    resize(650, 480);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    editor_widget = new RichTextEditorWidget(html_content, this);
    layout->addWidget(editor_widget, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setFixedSize(90, 32);
    cancel->setObjectName(QStringLiteral("RichTextCancel"));
    auto* apply = new QPushButton(QStringLiteral("Apply"));
    apply->setFixedSize(90, 32);
    apply->setObjectName(QStringLiteral("RichTextApply"));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &RichTextEditorDialog::_on_apply);
}

QString RichTextEditorDialog::get_html() const { return _result_html; }

void RichTextEditorDialog::_on_apply()
{
    // Stored before accept(), because that call closes the dialog and tells listeners, who may
    // read get_html() at once. The text is the editor's own HTML, so it can differ from the input
    // even without an edit.
    _result_html = editor_widget->toHtml();
    accept();
}
