#pragma once

#include <QLabel>
#include <QString>

// A label that looks like a link and acts on a press anywhere on it; the link is never followed.
class PressableLabel : public QLabel {
    Q_OBJECT

public:
    explicit PressableLabel(const QString& rich_text, QWidget* parent = nullptr);

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
