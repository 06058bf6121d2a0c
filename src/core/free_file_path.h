#pragma once

#include <QString>

// The path of `file_name` in `folder` when nothing there has that name yet; otherwise the name
// with " (2)", " (3)" ... before its extension, the first that is free, so a new file never
// replaces an older one. The stem is cut at a whole character where the number would take the
// name past the 255 bytes a file system allows.
QString free_file_path(const QString& folder, const QString& file_name);
