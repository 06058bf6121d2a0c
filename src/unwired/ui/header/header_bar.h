#pragma once

#include <QWidget>

// A stand-alone 50 px bar: an update notice, the profile block (avatar and a placeholder name)
// and the contact block (phone icon and a placeholder number). Its texts are fixed.
class HeaderBar : public QWidget {
    Q_OBJECT

public:
    explicit HeaderBar(QWidget* parent = nullptr);

signals:
    void profile_clicked();
    // Nothing in the bar emits it.
    void settings_clicked();
    void contact_clicked();

private:
    void setup_ui();
};
