#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

// The picture panel on the left of a sign-in window: the picture centre-cropped to cover the
// panel, its two left corners rounded. Without a picture, a block of the theme's primary colour.
class AuthImageFrame : public QFrame {
    Q_OBJECT

public:
    explicit AuthImageFrame(const QString& path, QWidget* parent = nullptr);

    const QString image_path;
    // Decoded once; null when the file is missing or undecodable.
    const QImage img;

protected:
    void paintEvent(QPaintEvent* event) override;
};
