/*
 * Assembles the two-panel card that the sign-in windows share. The window's layout centres the
 * card, and the card's own layout sets picture and form side by side without a gap. Adding each
 * piece to its layout also passes ownership to the widget tree.
 */
#include "app/login/auth_split_card.h"

#include "app/login/auth_assets.h"
#include "app/login/auth_frame.h"
#include "app/login/auth_image_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The window must not have a layout yet, since Qt refuses to install a second one.
QVBoxLayout* build_auth_split_card(QWidget* window, const AuthSplitCardShape& shape)
{
    auto* main_layout = new QHBoxLayout(window);
    main_layout->setAlignment(Qt::AlignCenter);
    main_layout->setContentsMargins(0, 0, 0, 0);

    QFrame* container = create_auth_container();
    auto* container_layout = new QHBoxLayout(container);
    container_layout->setContentsMargins(0, 0, 0, 0);
    container_layout->setSpacing(0);

    auto* left_panel = new AuthImageFrame(auth_image_path(QStringLiteral("login.png")));
    left_panel->setMinimumWidth(shape.picture_min_width);
    left_panel->setMaximumWidth(shape.picture_max_width);
    container_layout->addWidget(left_panel);

    auto* right_panel = new QFrame;
    right_panel->setMinimumWidth(shape.form_min_width);
    right_panel->setMaximumWidth(shape.form_max_width);
    right_panel->setObjectName(QStringLiteral("AuthFormPanel"));
    auto* right_layout = new QVBoxLayout(right_panel);
    right_layout->setContentsMargins(shape.form_margins);
    // No automatic gaps, so the caller has to add any space between the header, form and footer
    // itself.
    right_layout->setSpacing(0);
    right_layout->addLayout(create_auth_header());

    container_layout->addWidget(right_panel);
    main_layout->addWidget(container);
    return right_layout;
}
