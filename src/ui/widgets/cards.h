#pragma once

#include <QFrame>

// The surface card that holds a page's list or form, with a faint 1 px border.
class ModernCard : public QFrame {
    Q_OBJECT

public:
    explicit ModernCard(QWidget* parent = nullptr);
};

// A surface card without border, for form containers.
class FlatCard : public QFrame {
    Q_OBJECT

public:
    explicit FlatCard(QWidget* parent = nullptr);
};
