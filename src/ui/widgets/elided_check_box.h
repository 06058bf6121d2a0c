#pragma once

#include <QCheckBox>

// A check box whose label, too long for its width, ends in "…" and then reads whole in the
// tooltip. It asks for the room of its whole label yet gives way down to "…"; a click on the
// cut label still ticks it. The label is shown as written ("&" marks no shortcut letter) and is
// fixed when the box is built.
class ElidedCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit ElidedCheckBox(const QString& label, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // The label as it is drawn at the present width.
    QString shown_text() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _update_tooltip();

    QString _label;
};
