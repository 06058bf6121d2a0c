#pragma once

#include <QWidget>

// The wrapper around the page stack; it exists to carry the object name "ContentWrapper" that
// the application style sheet paints.
class OverlayWidget : public QWidget {
    Q_OBJECT

public:
    explicit OverlayWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};
