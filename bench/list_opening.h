#pragma once

#include "first_paint.h"
#include "pages/base/list_page.h"
#include "ui/widgets/list_table.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

// What a user waits for when a list page opens: from the click (the page then built and shown)
// until its first rows are painted, and the longest stretch the event loop was held meanwhile
// and until the page's fill ends, measured by a 1 ms timer.
struct ListOpening {
    double painted_ms = -1;
    double longest_hold_ms = 0;
    int rows = 0;
};

// Whether the list page shows the rows it read, its read over, or the first rows it reads ahead.
inline bool rows_shown(const ListPage& page)
{
    return page.first_rows_showing() || (!page.is_loading() && page.rows_current());
}

inline ListOpening open_list_page(const std::function<std::unique_ptr<ListPage>()>& make_page, int settle_ms = 1500)
{
    QElapsedTimer since_tick;
    double longest = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, since_tick.nsecsElapsed() / 1e6);
        since_tick.restart();
    });
    QElapsedTimer clock;
    clock.start();
    since_tick.start();
    ticker.start();
    const std::unique_ptr<ListPage> page = make_page();
    page->resize(1400, 900);
    page->show();
    ListOpening opening;
    opening.painted_ms =
        ms_until_painted(clock, [&](QWidget* painted) { return within(painted, page.get()) && rows_shown(*page); });
    // Rows still being added after the first paint hold the loop too.
    QEventLoop settle;
    QTimer::singleShot(settle_ms, &settle, &QEventLoop::quit);
    settle.exec();
    ticker.stop();
    opening.longest_hold_ms = std::max(longest, since_tick.nsecsElapsed() / 1e6);
    if (auto* table = page->findChild<QTableWidget*>()) opening.rows = table->rowCount();
    if (auto* list = page->findChild<ListTable*>()) opening.rows = list->row_count();
    return opening;
}

// Opens the page `rounds` times and prints the medians beside their targets.
inline void print_list_openings(const char* what, int rounds,
                                const std::function<std::unique_ptr<ListPage>()>& make_page,
                                double painted_target_ms = 250, double hold_target_ms = 100)
{
    QList<double> painted;
    QList<double> holds;
    int rows = 0;
    for (int round = 0; round < rounds; ++round) {
        const ListOpening opening = open_list_page(make_page);
        painted << opening.painted_ms;
        holds << opening.longest_hold_ms;
        rows = opening.rows;
    }
    std::sort(painted.begin(), painted.end());
    std::sort(holds.begin(), holds.end());
    std::printf("%s, click to rows painted (page built inside): median %8.2f ms  worst %8.2f ms  (target: under %.0f ms)\n",
                what, painted.at(painted.size() / 2), painted.last(), painted_target_ms);
    std::printf("%s, longest hold of the event loop: median %8.2f ms  worst %8.2f ms  (target: under %.0f ms; %d rows)\n",
                what, holds.at(holds.size() / 2), holds.last(), hold_target_ms, rows);
    std::fflush(stdout);
}
