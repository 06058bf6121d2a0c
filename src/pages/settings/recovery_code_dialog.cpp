#include "pages/settings/recovery_code_dialog.h"

#include "ui/icons.h"
#include "ui/modal_run.h"
#include "ui/theme.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RecoveryCodeDialog::RecoveryCodeDialog(QWidget* parent, const QString& code) : DialogShell(parent)
{
    const Theme& theme = ThemeManager::current();
    QFrame* card = add_card(QStringLiteral("recoveryCard"));
    add_title_bar(card, QStringLiteral("recoveryTitleBar"), get_icon_pixmap(QStringLiteral("key"), theme.primary, 18),
                  theme.primary, QStringLiteral("Recovery Code"));
    QVBoxLayout* body = add_body(card, QStringLiteral("recoveryBody"), 12);
    auto* note = new QLabel(QStringLiteral("Keep this code somewhere safe. To restore this computer's backups on "
                                           "another computer, enter it there under \"From another computer\". "
                                           "It is shown only now."),
                            this);
    note->setWordWrap(true);
    note->setObjectName(QStringLiteral("recoveryNote"));
    body->addWidget(note);
    auto* field = new QLineEdit(code, this);
    field->setObjectName(QStringLiteral("recoveryCode"));
    field->setReadOnly(true);
    field->setFixedHeight(42);
    body->addWidget(field);
    QHBoxLayout* row = add_button_row(card, QStringLiteral("recoveryBtnRow"));
    copy_button = make_button(QStringLiteral("Copy"), false);
    connect(copy_button, &QPushButton::clicked, this, [this, code] {
        QGuiApplication::clipboard()->setText(code);
        copy_button->setText(QStringLiteral("Copied"));
    });
    row->addWidget(copy_button);
    QPushButton* done = make_button(QStringLiteral("OK"), true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
}

void show_recovery_code(QWidget* parent, const QString& code)
{
    run_modal(new RecoveryCodeDialog(parent, code), [](const RecoveryCodeDialog&, int) {});
}
