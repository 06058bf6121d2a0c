#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QBarSet;

// A chart's legend as a widget of its own above the chart: each bar set's colour and whole name,
// in rows centred across the card that wrap as the card narrows, where a legend inside the chart
// keeps one row and cuts every name to share it. Only a name wider than a whole row is cut, with
// "…", and it shows whole in its tooltip.
class ChartLegend : public QWidget {
    Q_OBJECT

public:
    struct Entry {
        QString name;
        QColor colour;
    };
    // An entry as it lies at a width: its box (swatch and text) and the text it shows there.
    struct Placed {
        QRect box;
        QString shown;
    };

    explicit ChartLegend(const QList<QBarSet*>& sets, QWidget* parent = nullptr);

    // Where the entries lie, in order, across `width` pixels.
    QList<Placed> placed(int width) const;
    const QList<Entry>& entries() const { return entries_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int entry_width(const Entry& entry) const;

    QList<Entry> entries_;
};
