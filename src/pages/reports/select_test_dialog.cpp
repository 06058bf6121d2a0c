/*
 * Asks which test a custom parameter belongs to, in a frameless window of fixed size. The
 * constructor fills a combo box with the given tests and wires the two buttons to the dialog's
 * accept and reject. The caller runs the dialog and, once it is accepted, reads the test's id and
 * name from the combo's current entry.
 */
#include "pages/reports/select_test_dialog.h"

#include "ui/icon_combo_box.h"
#include "ui/style/dialog_looks.h"
#include "ui/styles.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SelectTestDialog::SelectTestDialog(const QList<DiagnosticTest>& tests, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Select Test"));
    setFixedSize(400, 200);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The window paints no background of its own, so what the user sees is the card, laid over the
    // dialog's full 400 by 200.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* card = new QFrame(this);
    card->setGeometry(0, 0, 400, 200);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Select Test"));
    title->setObjectName(QStringLiteral("SelectTestTitle"));
    auto* question = new QLabel(QStringLiteral("Add custom parameter to which test?"));
    question->setObjectName(QStringLiteral("SelectTestQuestion"));
    test_combo = new IconComboBox;
    test_combo->setFixedHeight(40);
    // The id travels as the entry's data, so two tests with the same name still give different
    // ids.
    for (const DiagnosticTest& test : tests) test_combo->addItem(test.name, test.id);
    test_combo->setObjectName(QStringLiteral("SelectTestCombo"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* add = new QPushButton(QStringLiteral("Add"));
    for (QPushButton* button : {cancel, add}) {
        button->setFixedSize(90, 36);
        button->setCursor(Qt::PointingHandCursor);
        buttons->addWidget(button);
    }
    cancel->setObjectName(QStringLiteral("SelectTestCancel"));
    add->setObjectName(QStringLiteral("SelectTestAdd"));
    layout->addWidget(title);
    layout->addWidget(question);
    layout->addWidget(test_combo);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &QDialog::accept);
    // On the dialog itself: the report form it opens over styles its frames and labels.
    const auto restyle = [this] { setStyleSheet(select_test_dialog_sheet(current_theme)); };
    restyle();
    // With `this` as context the connection ends with the dialog, so no theme change reaches a
    // deleted one.
    connect(style_signal(), &StyleSignal::styles_reapplied, this, restyle);
}

// An invalid QVariant when the dialog was given no tests, as the combo then has no current entry.
QVariant SelectTestDialog::chosen_test_id() const { return test_combo->currentData(); }

QString SelectTestDialog::chosen_test_name() const { return test_combo->currentText(); }
