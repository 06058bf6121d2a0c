// Times opening the database: a first start (schema, migrations, the whole catalogue in one
// transaction) against later starts on a database that is already current.
#include "data/local_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRuns = 20;
    double first_total = 0;
    double again_total = 0;
    for (int run = 0; run < kRuns; ++run) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lab.db"));
        QElapsedTimer timer;
        timer.start();
        {
            LocalDatabase first(path);
        }
        first_total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        {
            LocalDatabase again(path);
        }
        again_total += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("first start (schema, migrations, 742 catalogue rows): %.2f ms on average over %d runs\n",
                first_total / kRuns, kRuns);
    std::printf("later start (database already current):               %.2f ms on average over %d runs\n",
                again_total / kRuns, kRuns);
    return 0;
}
