#include "render/output/image_pages_pdf.h"

#include <QIODevice>

#include <stdexcept>

namespace {

// Objects 1 and 2 are the catalogue and the page tree, written last; pages follow from 3 on.
constexpr int kCatalogObject = 1;
constexpr int kPagesObject = 2;

// A4 in points (210 x 297 mm).
constexpr char kMediaBox[] = "[0 0 595.2756 841.8898]";
constexpr char kDrawImage[] = "q 595.2756 0 0 841.8898 0 0 cm /Im Do Q";

QByteArray reference(int object) { return QByteArray::number(object) + " 0 R"; }

}  // namespace

ImagePagesPdfWriter::ImagePagesPdfWriter(QIODevice& device) : device_(device), offsets_(kPagesObject, 0)
{
    // The binary comment line marks the file as binary for programs that guess.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int ImagePagesPdfWriter::begin_object()
{
    offsets_.append(written_);
    const int object = static_cast<int>(offsets_.size());
    write(QByteArray::number(object) + " 0 obj\n");
    return object;
}

void ImagePagesPdfWriter::write(const QByteArray& bytes)
{
    if (device_.write(bytes) != bytes.size()) throw std::runtime_error(device_.errorString().toStdString());
    written_ += bytes.size();
}

void ImagePagesPdfWriter::write_page(const DeflatedPageImage* image)
{
    QByteArray xobjects;
    if (image) {
        const int picture = begin_object();
        write("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(image->width) + " /Height "
              + QByteArray::number(image->height)
              + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length "
              + QByteArray::number(image->rgb_deflated.size()) + " >>\nstream\n");
        write(image->rgb_deflated);
        write("\nendstream\nendobj\n");
        xobjects = "/Im " + reference(picture);
    }
    const QByteArray drawing = image ? QByteArray(kDrawImage) : QByteArray();
    const int contents = begin_object();
    write("<< /Length " + QByteArray::number(drawing.size()) + " >>\nstream\n" + drawing + "\nendstream\nendobj\n");
    page_objects_.append(begin_object());
    write("<< /Type /Page /Parent " + reference(kPagesObject) + " /MediaBox " + kMediaBox
          + " /Resources << /XObject << " + xobjects + " >> >> /Contents " + reference(contents) + " >>\nendobj\n");
}

void ImagePagesPdfWriter::add_page(const DeflatedPageImage& image) { write_page(&image); }

void ImagePagesPdfWriter::finish()
{
    if (page_objects_.isEmpty()) write_page(nullptr);
    QByteArray kids;
    for (const int page : page_objects_) kids += reference(page) + ' ';
    offsets_[kPagesObject - 1] = written_;
    write(QByteArray::number(kPagesObject) + " 0 obj\n<< /Type /Pages /Kids [ " + kids + "] /Count "
          + QByteArray::number(page_objects_.size()) + " >>\nendobj\n");
    offsets_[kCatalogObject - 1] = written_;
    write(QByteArray::number(kCatalogObject) + " 0 obj\n<< /Type /Catalog /Pages " + reference(kPagesObject)
          + " >>\nendobj\n");
    const int info = begin_object();
    write("<< /Creator (Corvun) >>\nendobj\n");

    const qint64 table = written_;
    QByteArray xref = "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (const qint64 offset : offsets_) xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    write(xref);
    write("trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + reference(kCatalogObject)
          + " /Info " + reference(info) + " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}
