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

// Writes a PDF of A4 portrait pages to a device page by page, each page one image drawn over
// the whole sheet, so a page's data is written and let go as soon as it is given. The images
// are stored as given (/FlateDecode), not compressed again. Throws std::runtime_error with the
// device's error when a write fails.
class ImagePagesPdfWriter {
public:
    explicit ImagePagesPdfWriter(QIODevice& device);

    void add_page(const DeflatedPageImage& image);

    // Writes the page tree and the cross-reference table; no pages given gives one blank page.
    void finish();

private:
    int begin_object();
    void write(const QByteArray& bytes);
    void write_page(const DeflatedPageImage* image);

    QIODevice& device_;
    qint64 written_ = 0;
    QList<qint64> offsets_;
    QList<int> page_objects_;
};
