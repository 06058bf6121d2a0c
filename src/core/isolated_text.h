#pragma once

#include <QString>

// User text set inside a line of other text, between U+2068 FIRST STRONG ISOLATE and U+2069 POP
// DIRECTIONAL ISOLATE: an Arabic or Hebrew name keeps its own direction and leaves the order of
// the words, numbers and brackets around it alone ("Dr. ⁨د. أحمد⁩ (20.0%)"). Empty text stays empty.
QString isolated(const QString& user_text);

// `text` without the direction isolates U+2066…U+2069 that isolated() sets around user text, as a
// search compares it with what was typed.
QString without_isolates(const QString& text);
