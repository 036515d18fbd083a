// The platform's state behind the contract: the backend in use, the canvas, the input and
// the random generator. One per process; tests and tools start it anew.
#pragma once

#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/draw/canvas.h"
#include "platform/input/input.h"
#include "platform/platform.h"
#include "random.h"

namespace platform {

struct Runtime {
  std::unique_ptr<Backend> backend;  // none in tools that only draw
  Canvas canvas;
  Input input;
  Random random;
  std::string title = "Plimsaw";
  PlayView shown_view;  // the last one handed to the backend
  bool colour_marks_shown = false;  // what ColourMarksWanted last told the game
  // Set by RestUntilInput for the next Wait.
  bool rest_until_input = false;
};

namespace detail {
// Set once before main and replaced only by ResetRuntime; read on every drawing call.
extern Runtime* current_runtime;
}  // namespace detail

// The state that the contract's functions act on.
inline Runtime& CurrentRuntime() { return *detail::current_runtime; }

// Starts the platform afresh with this backend: new canvas, input and random sequence.
void ResetRuntime(std::unique_ptr<Backend> backend);

}  // namespace platform
