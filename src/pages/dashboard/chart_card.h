#pragma once

#include <QFrame>

// A framed card for one chart: an icon and a title above the chart, which takes all the height
// below them. Its look comes from the theme in force when it is built.
class ChartCard : public QFrame {
    Q_OBJECT

public:
    ChartCard(const QString& title_text, const QString& icon_name, QWidget* canvas, QWidget* parent = nullptr);

    QString title() const { return title_; }

private:
    QString title_;
};
