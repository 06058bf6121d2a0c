#pragma once

// Switches the console output to virtual-terminal processing on Windows; elsewhere nothing.
// Failures are ignored.
void enable_console_virtual_terminal();
