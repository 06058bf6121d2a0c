#pragma once

#include <QString>

// User text set inside a line of other text, between U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE: an Arabic or Hebrew name keeps its own direction and leaves the order of
// the words, numbers and brackets around it alone ("Dr. ⁨د. أحمد⁩ (20.0%)"). Empty text stays empty.
QString isolated(const QString& user_text);
