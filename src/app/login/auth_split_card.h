#pragma once

#include <QMargins>

class QVBoxLayout;
class QWidget;

struct AuthSplitCardShape {
    int picture_min_width;
    int picture_max_width;
    int form_min_width;
    int form_max_width;
    QMargins form_margins;
};

// Lays the shared card into `window`: centred, the login picture on the left and the form
// panel on the right with the header already in it. Returns the form panel's layout, to which
// the window adds its form, a stretch and the footer.
QVBoxLayout* build_auth_split_card(QWidget* window, const AuthSplitCardShape& shape);
