#pragma once

#include <QWidget>

class QHBoxLayout;
class RibbonGroup;

// One tab's classic panel of groups, kept off screen at 0 x 0 px.
class RibbonPanel : public QWidget {
    Q_OBJECT

public:
    explicit RibbonPanel(QWidget* parent = nullptr);
    void add_group(RibbonGroup* group);
    // Closes the panel once its groups are in; the classic panel has nothing to arrange.
    void finalise();

    QHBoxLayout* _layout;
};
