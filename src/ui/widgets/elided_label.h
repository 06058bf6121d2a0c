#pragma once

#include <QLabel>

// A one-line label of plain text that asks for no more room than "…": text too long for its
// width ends in "…", cut again at every resize, and reads whole in the tooltip.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // In place of setText(), which would show the text uncut.
    void set_full_text(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _elide();
    // The room `text` takes on one line, with the label's frame and margins.
    QSize size_for(const QString& text) const;

    QString _full_text;
};
