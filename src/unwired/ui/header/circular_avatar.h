#pragma once

#include <QWidget>

// A person figure in white on a disc of the live theme's primary colour, read at every paint.
class CircularAvatar : public QWidget {
    Q_OBJECT

public:
    explicit CircularAvatar(int size = 40, QWidget* parent = nullptr);

    const int size;

protected:
    void paintEvent(QPaintEvent* event) override;
};
