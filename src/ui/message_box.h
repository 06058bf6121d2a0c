#pragma once

#include "ui/dialog_shell.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

struct Theme;

// The kinds whose icon takes a signal colour of the live theme; every other kind takes the
// theme's primary colour when its box is built.
extern const QHash<QString, QString Theme::*> ICON_COLORS;
// Kind -> icon name; a kind missing here shows "info-circle".
extern const QHash<QString, QString> ICON_SVG_NAMES;

// The themed modal box behind show_info, show_warning, show_error and show_question. Title and
// message are shown as plain text, so names and error texts are never read as markup.
class StyledMessageBox : public DialogShell {
    Q_OBJECT

public:
    // An empty button list means the single button "OK". "OK" accepts, "Yes" accepts and marks
    // the box accepted, "No" rejects; any other text is a button without action. "OK" and "Yes"
    // are filled in the primary colour, the others outlined.
    StyledMessageBox(QWidget* parent, const QString& type, const QString& title, const QString& message,
                     const QStringList& buttons = {});

    // True only once "Yes" was pressed.
    bool was_accepted() const { return _result_value; }
    const QString msg_type;

private:
    void _build(const QString& title, const QString& message, const QStringList& buttons);
    void _on_yes();

    bool _result_value = false;
};

// Each blocks until its box closes; the information box also closes itself after auto_close_ms
// (none when 0 or less).
void show_info(QWidget* parent, const QString& title, const QString& message, int auto_close_ms = 3000);
void show_warning(QWidget* parent, const QString& title, const QString& message);
void show_error(QWidget* parent, const QString& title, const QString& message);
// True only when the user answered "Yes".
bool show_question(QWidget* parent, const QString& title, const QString& message);

// Asked before a form with unsaved input is closed (Back or Close): true when the user lets the
// input go.
bool confirm_discarding_input(QWidget* parent);
