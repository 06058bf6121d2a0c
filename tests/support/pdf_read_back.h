#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A PDF file read the way a person reads the printout, with outside tools only: pdfinfo for the
// sheets, pdftoppm for the page images, tesseract for the printed words and ZXingReader for
// the codes. Nothing of the program that wrote the file takes part.
struct PdfReadBack {
    // What went wrong running the tools; empty when every step ran.
    QString error;
    int pages = 0;
    // Each page's size in points, in page order.
    QList<QSizeF> page_sizes;
    // The page images, one PNG per page, in page order.
    QStringList page_images;
    // The words tesseract read, every page in page order, and each page's own.
    QString text;
    QStringList page_texts;
    // The text of every code ZXingReader found, page by page.
    QStringList codes;

    // Every page is an A4 portrait sheet (595.28 x 841.89 pt, to half a point).
    bool all_pages_a4() const;
    // Those of `phrases` the read text (of all pages, or of page `page` from 0) does not hold.
    // Case, the breaks between words and the glyphs OCR takes for one another ("I", "l", "|",
    // "1"; "O", "0") do not count.
    QStringList missing(const QStringList& phrases) const;
    QStringList missing_on_page(int page, const QStringList& phrases) const;
};

// Reads `pdf_path`, leaving the page images in `work_folder` (created when missing) for a reader
// to look at.
PdfReadBack read_back_pdf(const QString& pdf_path, const QString& work_folder, int dpi = 300);

// The words tesseract finds scattered over a page image, lines standing apart from the body
// included (a footer's page number is a short line of small type on its own); `error` says
// what went wrong when tesseract did not run to its end.
struct ScatteredWords {
    QString words;
    QString error;
};
ScatteredWords read_scattered_words(const QString& image);
