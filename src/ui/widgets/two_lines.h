#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// `text` broken at the one space that makes the wider of its two lines, as `width_of` measures a
// text whose lines are split by '\n', as narrow as it can be; a single word stays as it is.
QString split_in_two_lines(const QString& text, const std::function<int(const QString&)>& width_of);

// `text` broken at its spaces into as few lines as keep each, as `width_of` measures one line, no
// wider than `width`; a word wider than that keeps a line of its own.
QStringList broken_to_width(const QString& text, int width, const std::function<int(const QString&)>& width_of);
