#pragma once

#include <QByteArray>
#include <QList>

class QIODevice;

// A page picture already compressed as a zlib stream of 8-bit RGB samples.
struct DeflatedPageImage {
    int width = 0;
    int height = 0;
    QByteArray rgb_deflated;
};

// Writes a PDF of A4 portrait pages to `device`, each page one image drawn over the whole
// sheet. The images are stored as given (/FlateDecode), not compressed again. An empty list
// gives one blank page.
void write_image_pages_pdf(const QList<DeflatedPageImage>& images, QIODevice& device);
