// Catches processor faults on an alternate stack (the main one may have run over), shows
// the fault's name through the current backend's message box, or on the standard error
// stream when no box can be shown, and ends the process.
#include "fault_handler_posix.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "fault_signals_posix.h"
#include "fault_report.h"

namespace platform {
namespace {

// The message box code runs on this stack; a window system's dialog needs far more than
// the few kilobytes a signal stack usually gets.
constexpr std::size_t kAltStackBytes = 256 * 1024;
alignas(16) char g_alt_stack[kAltStackBytes];

StackBounds g_main_stack;

StackBounds CurrentThreadStack() {
  StackBounds bounds;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return bounds;
  void* base = nullptr;
  std::size_t size = 0;
  if (pthread_attr_getstack(&attributes, &base, &size) == 0) {
    bounds.low = reinterpret_cast<std::uintptr_t>(base);
    bounds.high = bounds.low + size;
  }
  pthread_attr_destroy(&attributes);
  return bounds;
}

// Only write(2) here: the heap and stdio may be what the fault broke.
void WriteError(const char* text) {
  if (write(STDERR_FILENO, text, std::strlen(text)) < 0) return;
}

void OnFault(int signal, siginfo_t* info, void* /*context*/) {
  const bool overflow =
      IsStackOverflow(reinterpret_cast<std::uintptr_t>(info->si_addr), g_main_stack);
  ReportFault(FaultName(FaultOfSignal(signal, info->si_code, overflow)), WriteError);
  _exit(kFaultStatusBase + signal);
}

}  // namespace

void InstallFaultHandler() {
  g_main_stack = CurrentThreadStack();

  stack_t alt_stack{};
  alt_stack.ss_sp = g_alt_stack;
  alt_stack.ss_size = sizeof g_alt_stack;
  sigaltstack(&alt_stack, nullptr);

  struct sigaction action {};
  action.sa_sigaction = &OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  // A second fault while the box is up ends the process at once instead of nesting.
  sigemptyset(&action.sa_mask);
  for (const int signal : kFaultSignals) sigaddset(&action.sa_mask, signal);
  for (const int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

}  // namespace platform
