#pragma once

#include <QFrame>
#include <QVariant>

class QLabel;

// A 240 x 140 card: optional icon text and a caption, a large value and an optional indicator
// line coloured by `indicator_type` ("success", "warning", "error", "info"; else secondary text).
class MetricCard : public QFrame {
    Q_OBJECT

public:
    MetricCard(const QString& label, const QVariant& value, const QString& indicator = {},
               const QString& indicator_type = QStringLiteral("success"), const QString& icon_text = {},
               const QString& bg_color = {}, QWidget* parent = nullptr);

    QLabel* value_lbl;
    // Null unless the card was built with an indicator.
    QLabel* indicator_lbl = nullptr;
};
