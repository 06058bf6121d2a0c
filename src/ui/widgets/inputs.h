#pragma once

#include <QLineEdit>

class QLabel;

// The themed single-line text field: 38 px, 4 px corners, the input border under the mouse and a
// 2 px primary border with focus. It takes no parent; a layout gives it one.
class ModernInput : public QLineEdit {
    Q_OBJECT

public:
    explicit ModernInput(const QString& placeholder = {});

    // One of many fields alike, whose look a sheet above it picks by a property: without a sheet
    // of its own, Qt parses and matches that one sheet for all of them.
    struct LookFromAbove {};
    ModernInput(const QString& placeholder, LookFromAbove);
};

// Sets a field's text with the start in view: setText leaves the cursor, and so the view, at the
// end, which shows only the tail of a long name.
void show_from_start(QLineEdit* field, const QString& text);

// ModernInput with a leading search SVG icon using QLabel.
class SearchInput : public ModernInput {
    Q_OBJECT

public:
    explicit SearchInput(const QString& placeholder = QStringLiteral("Search..."));

    QLabel* icon_label;
};
