#pragma once

#include <QLabel>

class QTextLayout;

// A label of plain text that wraps at word boundaries and, where one word is longer than the
// line (a file path, a long run of letters), inside the word, so the text never runs out of its
// box. Its height follows its width.
class WrapAnywhereLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrapAnywhereLabel(const QString& text, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the text out in lines of `width`; returns the height of the lines.
    qreal _lay_out(QTextLayout& layout, qreal width) const;
    // What the frame, the contents margins and the margin take around the text.
    QSize _frame_room() const;
};
