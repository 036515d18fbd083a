// How a fault that ends the game is told: a box over the game window, or where none can be
// shown, one line on the standard error stream. Called by each system's fault handler.
#pragma once

namespace platform {

// write_error must be safe inside a fault handler (no heap, no stdio).
void ReportFault(const char* name, void (*write_error)(const char* text));

}  // namespace platform
