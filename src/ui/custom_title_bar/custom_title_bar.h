#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

// The title bar of the frameless main window: icon, product name, separator and page title,
// and minimise, maximise/restore and close at the right. Dragging it moves the window,
// a left double-click maximises or restores it. It acts on its top-level window directly.
class CustomTitleBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int TITLE_BAR_HEIGHT = 40;

    explicit CustomTitleBar(QWidget* parent = nullptr);

    void set_title(const QString& page_title);
    void update_maximize_icon();

    std::optional<QPoint> _drag_pos;
    QString _page_title = QStringLiteral("Home");
    QLabel* _brand_lbl;
    QLabel* _title_lbl;
    QPushButton* btn_min;
    QPushButton* btn_max;
    QPushButton* btn_close;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void _build_ui();
    // A control button of the bar; `look` names its rule in the application sheet.
    QPushButton* _ctrl_btn(const QString& text, const char* look);
    void _on_minimize();
    void _on_maximize_restore();
    void _on_close();
};
