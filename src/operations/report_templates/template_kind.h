#pragma once

// The two libraries of named layouts: the printed report's and the receipt's.
enum class TemplateKind { report, invoice };
