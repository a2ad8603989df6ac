/*
 * Holds one log state behind a mutex. Write stores the line, echoes it and copies the listener
 * list under the lock, then calls the copied listeners after releasing it, checking each token
 * against the live list just before its call. The mutex is not recursive, so code holding it must
 * not call back into the log.
 */
#include "engine/app/Log.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

using Listener = std::function<void(const LogEntry&)>;

// The callable is shared, so a snapshot copies only a pointer, and a listener that removes itself
// stays alive until its call returns.
struct ListenerSlot {
  int token;
  std::shared_ptr<Listener> call;
};

struct LogState {
  std::mutex mutex;
  std::vector<LogEntry> captured;
  std::vector<ListenerSlot> listeners;
  int nextToken = 1;
  bool echo = true;
};

// Built on first use so that a static initialiser elsewhere may already log.
LogState& State() {
  static LogState state;
  return state;
}

bool IsListening(int token) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return std::any_of(state.listeners.begin(), state.listeners.end(),
                     [token](const ListenerSlot& slot) { return slot.token == token; });
}

void EchoLine(std::string_view text) {
  // Written by length, since a string_view need not end in a null.
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogSeverity::Info, text); }
void Log::Warning(std::string_view text) { Write(LogSeverity::Warning, text); }
void Log::Error(std::string_view text) { Write(LogSeverity::Error, text); }

void Log::Write(LogSeverity severity, std::string_view text) {
  auto& state = State();
  // Listeners are handed this local copy, not the captured element, so a nested Write that grows
  // the vector, or a ClearCaptured, leaves their reference valid.
  LogEntry entry{severity, std::string(text)};
  std::vector<ListenerSlot> snapshot;
  {
    std::lock_guard lock(state.mutex);
    state.captured.push_back(entry);
    if (state.echo) EchoLine(text);
    // A listener added during the pass is not in this copy and is first called by the next Write.
    snapshot = state.listeners;
  }
  // Called outside the lock so that a listener may log or change the listener list.
  for (const auto& slot : snapshot) {
    // A listener that logs is called again for its own line, so it needs a condition that ends the
    // recursion.
    if (IsListening(slot.token)) (*slot.call)(entry);
  }
}

const std::vector<LogEntry>& Log::Captured() { return State().captured; }

bool Log::Contains(std::string_view fragment) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return std::any_of(state.captured.begin(), state.captured.end(), [fragment](const LogEntry& e) {
    return e.text.find(fragment) != std::string::npos;
  });
}

void Log::ClearCaptured() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.captured.clear();
}

void Log::SetEcho(bool toStderr) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.echo = toStderr;
}

bool Log::Echo() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.echo;
}

int Log::AddListener(std::function<void(const LogEntry&)> listener) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  int token = state.nextToken++;
  state.listeners.push_back({token, std::make_shared<Listener>(std::move(listener))});
  return token;
}

void Log::RemoveListener(int token) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.listeners, [token](const ListenerSlot& slot) { return slot.token == token; });
}

}  // namespace engine
