#pragma once

#include <QString>

// The QT_QPA_PLATFORM value for an offscreen primary screen of the given size and pixel ratio;
// its configuration file is written into `dir`.
QString offscreen_screen_platform(const QString& dir, int width, int height, double dpr = 1);

// The primary screen is fixed when a process starts, so a behaviour that depends on its width
// is checked in a child: this test program again, running only `test_function`, on an
// offscreen primary screen `width` by `height` px, with CORVUN_CHILD_ARGUMENT set to `argument`.
// Returns the child's exit code (0 when the function passed); its output goes to `output`.
int run_test_on_screen(int width, const QString& test_function, const QString& argument, QString* output,
                       int height = 900);
