#pragma once

#include <QImage>
#include <QList>

// The program's own artwork, drawn from geometry only (no fonts), so every build makes the
// same pictures.

// The product logo: the lens mark and the CORVUN word mark, dark on transparent, 974 x 205.
QImage draw_software_logo();

// The window icon: the lens mark in white on a rounded blue square, 256 x 256.
QImage draw_window_icon();

// The picture of the sign-in windows' left panel: cells and a lens over a blue gradient,
// 920 x 1280, so that the panel only ever scales it down.
QImage draw_login_picture();

// The frames of the loading animation: twelve dots circling, as coverage in the alpha channel.
QList<QImage> draw_loading_frames(int side);
