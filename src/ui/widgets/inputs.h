#pragma once

#include <QLineEdit>

class QLabel;

// The themed single-line text field: 38 px, 4 px corners, the input border under the mouse and a
// 2 px primary border with focus. It takes no parent; a layout gives it one.
class ModernInput : public QLineEdit {
    Q_OBJECT

public:
    explicit ModernInput(const QString& placeholder = {});
};

// ModernInput with a leading search SVG icon using QLabel.
class SearchInput : public ModernInput {
    Q_OBJECT

public:
    explicit SearchInput(const QString& placeholder = QStringLiteral("Search..."));

    QLabel* icon_label;
};
