#pragma once

#include <QFrame>

// A 56 px list row with a hover highlight: optional circular avatar, title, optional subtitle and
// an optional trailing widget (a badge) at the right end.
class ListViewItem : public QFrame {
    Q_OBJECT

public:
    explicit ListViewItem(const QString& title, const QString& subtitle = {}, const QString& icon_text = {},
                          QWidget* status_badge = nullptr, QWidget* parent = nullptr);
};
