#pragma once

#include "operations/settings/support_contacts.h"
#include "pages/page_hooks.h"

#include <QWidget>

class QLabel;
class SettingsService;

// How to reach support and send feedback: two e-mail addresses and a telephone number with its
// calling hours. Read once when the page is built; the values can be selected and copied, and
// nothing on the page opens a mail program or a dialler.
class ContactPage : public QWidget, public RibbonPage {
    Q_OBJECT

public:
    explicit ContactPage(SettingsService& settings, QWidget* parent = nullptr);

    // Offers no search and no buttons of its own.
    void on_page_shown(NavBarAccessor& nav_bar) override;

    QLabel* val_feedback;
    QLabel* val_support;
    QLabel* phone_number;

private:
    void setup_ui(const SupportContacts& contacts);
};
