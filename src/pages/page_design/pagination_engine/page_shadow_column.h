#pragma once

#include <QWidget>

// The grey column that holds report pages and paints a soft shadow under each one. Drawn by
// the column rather than as a graphics effect of the page, so a repaint of a page (every hover
// change) does not blur the whole sheet again.
class PageShadowColumn : public QWidget {
    Q_OBJECT

public:
    explicit PageShadowColumn(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
