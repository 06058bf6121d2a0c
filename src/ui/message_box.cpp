/*
 * Builds the themed message box and runs it for the show_ functions. They all go through run_box,
 * which makes the box, may start a timer that closes it, and lets run_modal block, read the result
 * and delete the box. The kind of message picks icon, colour and accent, while the button texts
 * decide what each button does. Only "Yes" sets the result, so an accepted box is not by itself a
 * confirmed one.
 */
#include "ui/message_box.h"

#include "ui/icons.h"
#include "ui/modal_run.h"
#include "ui/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// Holds pointers to Theme members instead of colours, so one table serves whichever theme is
// current when a box looks its colour up.
const QHash<QString, QString Theme::*> ICON_COLORS{
    {QStringLiteral("warning"), &Theme::warning},
    {QStringLiteral("error"), &Theme::error},
};

// "info" and "question" have no entry in ICON_COLORS, so they share the primary colour and differ
// by icon.
const QHash<QString, QString> ICON_SVG_NAMES{
    {QStringLiteral("info"), QStringLiteral("info-circle")},
    {QStringLiteral("warning"), QStringLiteral("alert-triangle")},
    {QStringLiteral("error"), QStringLiteral("exclamation-circle")},
    {QStringLiteral("question"), QStringLiteral("help-circle")},
};

StyledMessageBox::StyledMessageBox(QWidget* parent, const QString& type, const QString& title, const QString& message,
                                   const QStringList& buttons)
    : DialogShell(parent), msg_type(type)
{
    _build(title, message, buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : buttons);
}

void StyledMessageBox::_build(const QString& title, const QString& message, const QStringList& buttons)
{
    const Theme& theme = ThemeManager::current();
    // The call binds tighter than `.*`: value() first picks the member, then it is read from the
    // theme. "error" gives theme.error, "question" gives theme.primary.
    const QString icon_color = theme.*ICON_COLORS.value(msg_type, &Theme::primary);
    const QString icon_name = ICON_SVG_NAMES.value(msg_type, QStringLiteral("info-circle"));

    QFrame* card = add_card(QStringLiteral("msgCard"));
    // A name for the style sheet to match, not a colour: "warning" and "error" stay as they are,
    // every other kind becomes "primary".
    const QString accent = ICON_COLORS.contains(msg_type) ? msg_type : QStringLiteral("primary");
    add_title_bar(card, QStringLiteral("msgTitleBar"), get_icon_pixmap(icon_name, icon_color, 18), accent, title);

    QVBoxLayout* body = add_body(card, QStringLiteral("msgBody"), 0);
    auto* large_icon = new QLabel(this);
    large_icon->setFixedSize(52, 52);
    large_icon->setAlignment(Qt::AlignCenter);
    large_icon->setPixmap(get_icon_pixmap(icon_name, icon_color, 28));
    large_icon->setObjectName(QStringLiteral("dialogLargeIcon"));
    large_icon->setProperty("accent", accent);
    auto* icon_row = new QHBoxLayout;
    icon_row->setAlignment(Qt::AlignCenter);
    icon_row->addWidget(large_icon);
    body->addLayout(icon_row);
    body->addSpacing(16);
    auto* message_label = new QLabel(message, this);
    message_label->setObjectName(QStringLiteral("msgText"));
    // Error texts and file names may hold "<" or "&"; as plain text they appear just as they were
    // passed.
    message_label->setTextFormat(Qt::PlainText);
    message_label->setWordWrap(true);
    message_label->setAlignment(Qt::AlignCenter);
    body->addWidget(message_label);

    QHBoxLayout* row = add_button_row(card, QStringLiteral("msgBtnRow"));
    QPushButton* ok = nullptr;
    QPushButton* no = nullptr;
    QPushButton* first = nullptr;
    for (const QString& text : buttons) {
        // Buttons are recognised by their exact text, so a translated or differently cased "Yes"
        // would get neither the fill nor the action.
        const bool is_ok = text == QLatin1String("OK");
        const bool is_yes = text == QLatin1String("Yes");
        QPushButton* button = make_button(text, is_ok || is_yes);
        if (!first) first = button;
        if (is_ok) {
            ok = button;
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
        } else if (is_yes) {
            connect(button, &QPushButton::clicked, this, &StyledMessageBox::_on_yes);
        } else if (text == QLatin1String("No")) {
            no = button;
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        }
        row->addWidget(button);
    }
    // Answers longer than a word widen the box rather than be cut, with room for the focus ring,
    // which is a pixel wider than a button's outline.
    const QMargins around = layout()->contentsMargins();
    // One pixel on either side of each button: three buttons need 6.
    const int ring_room = 2 * static_cast<int>(buttons.size());
    // The width only ever grows. With side margins of 10, a row of 500 and three buttons, the need
    // is 10 + 500 + 6 + 10 = 526, so a box of 420 becomes 526 and one of 600 stays.
    setFixedWidth(std::max(width(), around.left() + row->sizeHint().width() + ring_room + around.right()));
    // A question is never answered Yes by a Return meant for nothing in particular.
    let_return_press_buttons(ok);
    // The box opens ringed on the answer Return gives: OK, for a question the safe No, else the
    // first button.
    QPushButton* opening = ok ? ok : (no ? no : first);
    // `opening` is not null here, because the constructor swaps an empty button list for a single
    // "OK".
    opening->setFocus(Qt::OtherFocusReason);
}

void StyledMessageBox::_on_yes()
{
    // Kept apart from the dialog code, since "OK" and the closing timer end in accept() as well.
    _result_value = true;
    accept();
}

namespace {

// True when the box was answered "Yes".
bool run_box(QWidget* parent, const QString& msg_type, const QString& title, const QString& message,
             const QStringList& buttons, int auto_close_ms = 0)
{
    auto* box = new StyledMessageBox(parent, msg_type, title, message, buttons);
    if (auto_close_ms > 0) {
        // As a child of the box the timer dies with it, so it cannot fire on a box already closed
        // and deleted.
        auto* timer = new QTimer(box);
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, box, &QDialog::accept);
        // The time runs from here, but the timeout is delivered by the event loop that run_modal
        // starts below.
        timer->start(auto_close_ms);
    }
    // Stays false when the parent is destroyed during the loop, so a question cut short counts as
    // not confirmed.
    bool accepted = false;
    run_modal(box, [&accepted](const StyledMessageBox& closed, int) { accepted = closed.was_accepted(); });
    return accepted;
}

}  // namespace

void show_info(QWidget* parent, const QString& title, const QString& message, int auto_close_ms)
{
    run_box(parent, QStringLiteral("info"), title, message, {QStringLiteral("OK")}, auto_close_ms);
}

void show_warning(QWidget* parent, const QString& title, const QString& message)
{
    run_box(parent, QStringLiteral("warning"), title, message, {QStringLiteral("OK")});
}

void show_error(QWidget* parent, const QString& title, const QString& message)
{
    run_box(parent, QStringLiteral("error"), title, message, {QStringLiteral("OK")});
}

bool show_question(QWidget* parent, const QString& title, const QString& message)
{
    // With no "OK" in the list the focus opens on "No", which also comes first in the row.
    return run_box(parent, QStringLiteral("question"), title, message, {QStringLiteral("No"), QStringLiteral("Yes")});
}

bool confirm_discarding_input(QWidget* parent)
{
    // Any way of closing other than "Yes" gives false, so the caller keeps the input.
    return show_question(parent, QStringLiteral("Unsaved Changes"), QStringLiteral("Discard unsaved changes?"));
}
