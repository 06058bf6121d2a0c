// Times the sample collectors page's list load (the first 500 collectors by name, each with a
// 4000 x 3000 JPEG camera photo made into its round thumbnail) on a connection of its own as the
// background loader opens it, and then what the user waits for: from the click (the page built
// and shown) until its rows, thumbnails included, are painted, as the other list pages; the load
// decodes the first screen's photos at thumbnail size, the page the others after.
#include "bench_platform.h"
#include "list_opening.h"
#include "round_times.h"

#include "data/connection.h"
#include "data/local_db.h"
#include "operations/sample_collectors/collector_list_load.h"
#include "operations/sample_collectors/sample_collectors_service.h"
#include "pages/sample_collectors/collector_photo_delegate.h"
#include "pages/sample_collectors/sample_collectors_page.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kCollectors = 500;

// A camera-sized picture with some detail, so that its JPEG has work in it.
QString write_camera_photo(const QString& path)
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor(40, 90, 160));
    sky.setColorAt(1, QColor(230, 180, 120));
    painter.fillRect(photo.rect(), sky);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 160, 200));
        painter.drawEllipse(QPoint((i * 977) % 4000, (i * 613) % 3000), 40 + i % 90, 30 + i % 70);
    }
    painter.end();
    photo.save(path, "JPEG", 85);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    choose_bench_platform();
    QApplication app(argc, argv);
    QTemporaryDir folder;
    LocalDatabase database(QDir(folder.path()).filePath(QStringLiteral("collectors.db")));
    Db& shared = database.get_connection();
    QTextStream out(stdout);

    const QString first = write_camera_photo(QDir(folder.path()).filePath(QStringLiteral("photo_0.jpg")));
    out << "photo: 4000 x 3000 JPEG of " << QFile(first).size() / 1024 << " KiB, one file per collector\n";
    shared.execute(QStringLiteral("INSERT INTO collection_centers (name) VALUES ('North Hub')"));
    for (int i = 0; i < kCollectors; ++i) {
        const QString photo = QDir(folder.path()).filePath(QStringLiteral("photo_%1.jpg").arg(i));
        if (i > 0) QFile::copy(first, photo);
        shared.execute(QStringLiteral("INSERT INTO sample_collectors (first_name, last_name, age, gender, address, "
                                      "photo_path, center_id) VALUES (?, ?, ?, 'Female', 'Lake Road', ?, 1)"),
                       {QStringLiteral("Collector %1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Das"),
                        20 + i % 40, photo});
    }
    shared.commit();

    constexpr int kRounds = 5;
    const std::unique_ptr<Db> worker = Db::open(database.db_path);
    const QColor ring(current_theme.primary);
    CollectorListLoad load;
    const RoundTimes query = time_rounds(
        kRounds, [&] { return load_collector_list(*worker, {}, CollectorPhotoDelegate::PHOTO_SIZE, ring); }, load);
    out << QStringLiteral("list load: %1 collectors, photos of the first %2  median %3 ms  worst %4 ms\n")
               .arg(load.collectors_list.size())
               .arg(load.photos.size())
               .arg(query.median_ms, 0, 'f', 2)
               .arg(query.worst_ms, 0, 'f', 2);

    SampleCollectorsService collectors(shared);
    print_list_openings("sample collectors page", kRounds,
                        [&] { return std::make_unique<SampleCollectorsPage>(collectors); });
    return 0;
}
