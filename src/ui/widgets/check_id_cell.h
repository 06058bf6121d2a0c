#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

class QPushButton;

// Compact cell widget: SVG toggle checkbox + ID label with hover.
class CheckIdCell : public QWidget {
    Q_OBJECT

public:
    CheckIdCell(const QString& id_text, const QIcon& icon_unchecked, const QIcon& icon_checked,
                QWidget* parent = nullptr);

    bool isChecked() const { return _checked; }
    // Sets the state without emitting toggled().
    void setChecked(bool val);
    QString id_text() const { return _id; }

signals:
    // The user flipped the tick.
    void toggled();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void _on_click();
    void _show_state();

    bool _checked = false;
    QIcon _icon_off;
    QIcon _icon_on;
    QString _id;
    QPushButton* _toggle;
};
