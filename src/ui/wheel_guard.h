#pragma once

#include <QObject>

// Installed on the application: the wheel changes a combo box or spin box only while it has the
// keyboard focus, which a box takes from a click or Tab, never from the wheel. Over one without
// focus the wheel scrolls the view around it instead, so scrolling a long form never turns a
// value the user passes over.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    explicit WheelGuard(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;
};
