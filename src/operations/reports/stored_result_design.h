#pragma once

#include "render/results/result_design.h"

#include <QVariant>

// The test's result design from its stored configuration (JSON text or a map); the design of an
// empty configuration for null, a text that does not parse, or JSON that is not an object.
ResultDesign stored_result_design(const QVariant& stored);
