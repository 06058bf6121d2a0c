#pragma once

#include <QWidget>

// The round tick of a report card, painted by itself so that no check-box style reaches it: a
// filled primary circle with a white tick when checked, an outlined circle otherwise. A press on
// it goes to the card beneath.
class CheckCircle : public QWidget {
    Q_OBJECT

public:
    explicit CheckCircle(QWidget* parent = nullptr);

    void set_checked(bool val);
    bool is_checked() const { return _checked; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _checked = false;
};
