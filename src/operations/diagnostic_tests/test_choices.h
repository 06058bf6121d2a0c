#pragma once

#include "operations/common/named_choice.h"

class DiagnosticTestsService;

// Every test of the catalogue, as a form ticks the ones a sample takes.
NamedChoices test_choices(const DiagnosticTestsService& tests);
