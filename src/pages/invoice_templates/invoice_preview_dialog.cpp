#include "pages/invoice_templates/invoice_preview_dialog.h"

#include "data/json_text.h"
#include "operations/report_templates/template_styling.h"
#include "ui/page_design/invoice_editor/invoice_template_editor.h"
#include "ui/page_design/invoice_preview_widget.h"
#include "ui/theme.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

InvoicePreviewDialog::InvoicePreviewDialog(const Record& tmpl, Db& conn, QWidget* parent) : QDialog(parent)
{
    const Theme& t = current_theme;
    setWindowTitle(QStringLiteral("Preview — ")
                   + (tmpl.contains(QStringLiteral("name")) ? tmpl.value(QStringLiteral("name")).toString()
                                                            : QStringLiteral("Template")));
    resize(920, 740);
    setStyleSheet(QStringLiteral("background: %1;").arg(t.bg_main));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    try {
        const QVariantMap design = json_to_variant(stored_styling(tmpl.value(QStringLiteral("styling")))).toMap();
        auto editor = std::make_unique<InvoiceTemplateEditor>(nullptr, &conn, true);
        editor->_reset();
        for (auto key = design.constBegin(); key != design.constEnd(); ++key)
            editor->preview->_settings.insert(key.key(), key.value());
        editor->preview->update();
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        _editor = editor.release();
        scroll->setWidget(_editor);
        layout->addWidget(scroll, 1);
    } catch (const std::exception& error) {
        auto* failure = new QLabel(QStringLiteral("Preview error:\n") + QString::fromUtf8(error.what()));
        failure->setTextFormat(Qt::PlainText);
        failure->setAlignment(Qt::AlignCenter);
        failure->setWordWrap(true);
        failure->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(t.text_secondary));
        layout->addWidget(failure, 1);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->setStyleSheet(QStringLiteral("QDialogButtonBox { background: %1; border-top: 1px solid %2; padding: 8px; }"
                                          "QPushButton { background: %3; border: 1px solid %2; border-radius: 6px; "
                                          "padding: 6px 18px; color: %4; }"
                                          "QPushButton:hover { background: %5; }")
                               .arg(t.bg_surface, t.border, t.bg_main, t.text_primary, t.bg_hover));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
