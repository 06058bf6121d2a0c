#pragma once

#include <QFrame>

// A framed card for one chart: an icon and a title above the chart (and its legend, where it has
// one), which takes all the height below them. Its look comes from the theme in force when it is built.
class ChartCard : public QFrame {
    Q_OBJECT

public:
    ChartCard(const QString& title_text, const QString& icon_name, QWidget* canvas, QWidget* parent = nullptr);

    QString title() const { return title_; }
    // Puts `legend` between the title and the chart.
    void set_legend(QWidget* legend);

private:
    QString title_;
};
