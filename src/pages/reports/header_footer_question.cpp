/*
 * Builds a fixed-size modal dialog with three answer buttons and turns the click into an optional
 * flag. The buttons are laid out and given their focus look, and the first takes the focus before
 * the dialog runs. Two of them write the answer and accept; rejecting leaves it empty, so a caller
 * must test for a value before reading the flag.
 */
#include "pages/reports/header_footer_question.h"

#include "ui/modal_run.h"
#include "ui/style/dialog_looks.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A floor: a layout that asks for 480 gets 480, one that asks for 400 stays at 450.
constexpr int kWidth = 450;
constexpr int kHeight = 180;

// Return presses the answer that holds the focus, which wears the ring of the message boxes'
// answers; the button's own sheet would outrank one on the window.
void answer_by_focus(QPushButton* button)
{
    button->setAutoDefault(true);
    button->setStyleSheet(button->styleSheet()
                          + QStringLiteral("QPushButton:focus { %1 }").arg(focus_ring_declarations(current_theme)));
}

}  // namespace

std::optional<bool> ask_header_footer(QWidget* parent, const QString& title)
{
    auto* dialog = new QDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setStyleSheet(header_footer_question_sheet(current_theme));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* question = new QLabel(QStringLiteral("Do you want to include the Header and Footer in the output?"));
    question->setWordWrap(true);
    layout->addWidget(question);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->setContentsMargins(0, 20, 0, 0);
    QPushButton* with = new PrimaryButton(QStringLiteral("Yes (With Header/Footer)"));
    QPushButton* blank = new SecondaryButton(QStringLiteral("No (Blank Space)"));
    QPushButton* cancel = new SecondaryButton(QStringLiteral("Cancel"));
    row->addWidget(with);
    row->addWidget(blank);
    row->addStretch();
    row->addWidget(cancel);
    // Joining the dialog's layout gives the parentless buttons the dialog as parent, which must
    // happen before the focus is set.
    layout->addLayout(row);
    for (QPushButton* button : {with, blank, cancel}) answer_by_focus(button);
    with->setFocus(Qt::OtherFocusReason);
    // Wider only where the platform's font needs it for the whole answers.
    dialog->setFixedSize(std::max(kWidth, layout->sizeHint().width()), kHeight);

    // The handlers hold this local by reference, so it must outlive the dialog's run.
    std::optional<bool> answer;
    QObject::connect(with, &QPushButton::clicked, dialog, [&answer, dialog] {
        answer = true;
        dialog->accept();
    });
    QObject::connect(blank, &QPushButton::clicked, dialog, [&answer, dialog] {
        answer = false;
        dialog->accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    run_modal(dialog, [](const QDialog&, int) {});
    return answer;
}
