#include "render/output/image_pages_pdf.h"

#include <QIODevice>

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <string>

namespace {

// A4 in points (210 x 297 mm).
constexpr char kMediaBox[] = "[0 0 595.2756 841.8898]";
constexpr char kDrawImage[] = "q 595.2756 0 0 841.8898 0 0 cm /Im Do Q";

QPDFObjectHandle image_xobject(QPDF& pdf, const DeflatedPageImage& image)
{
    QPDFObjectHandle stream = pdf.newStream();
    QPDFObjectHandle dict = stream.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
    dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width));
    dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height));
    dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
    dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
    const QByteArray data = image.rgb_deflated;
    stream.replaceStreamData(
        [data](Pipeline* out) {
            out->write(reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()));
            out->finish();
        },
        QPDFObjectHandle::newName("/FlateDecode"), QPDFObjectHandle::newNull());
    return stream;
}

QPDFObjectHandle page_object(QPDF& pdf, const DeflatedPageImage* image)
{
    QPDFObjectHandle page = QPDFObjectHandle::parse(std::string("<< /Type /Page /MediaBox ") + kMediaBox + " >>");
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    if (image) xobjects.replaceKey("/Im", image_xobject(pdf, *image));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", pdf.newStream(image ? kDrawImage : ""));
    return pdf.makeIndirectObject(page);
}

}  // namespace

void write_image_pages_pdf(const QList<DeflatedPageImage>& images, QIODevice& device)
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (const DeflatedPageImage& image : images) pages.addPage(page_object(pdf, &image), false);
    if (images.isEmpty()) pages.addPage(page_object(pdf, nullptr), false);

    QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
    info.replaceKey("/Creator", QPDFObjectHandle::newUnicodeString("Corvun"));
    pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));

    Pl_Function sink("pdf file", nullptr, [&device](const unsigned char* data, size_t size) {
        device.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    });
    QPDFWriter writer(pdf);
    writer.setOutputPipeline(&sink);
    // The images arrive compressed; the writer must neither decode nor recompress them.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
}
