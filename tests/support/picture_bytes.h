#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

// The bytes of a plain picture of `size` in `format`, for a file a picker is handed.
inline QByteArray picture_bytes(const QSize& size = QSize(8, 8), const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor("#0B5ED7"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
