#pragma once

#include <QLayout>
#include <QList>

namespace template_editor {

// A layout that arranges widgets in a flow, wrapping to new rows. The designer's own: items at
// their size hints, left to right, rows aligned at their top; one spacing serves both directions,
// and a negative one gives 6 across and 4 down. The style is never asked for a spacing.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int margin = 0, int spacing = -1);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;

    // The height the items need in `rect`; places them there unless `test_only`.
    int _do_layout(const QRect& rect, bool test_only) const;

    int _h_spacing;
    int _v_spacing;
    QList<QLayoutItem*> _items;
};

}  // namespace template_editor
