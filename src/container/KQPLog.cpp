#include "container/KQPLog.h"

#include "foundation/ZXULog.h"

#include <cstdio>
#include <memory>
#include <mutex>

struct KQPLogCapture::State {
  mutable std::mutex mutex;
  std::vector<Line> lines;
  std::vector<std::string> console;
};

namespace {

std::mutex captureMutex;
KQPLogCapture* currentCapture = nullptr;

}  // namespace

namespace kqplog {

void write(Flag flag, const std::string& message, const std::source_location& where) {
  {
    std::lock_guard lock(captureMutex);
    if (currentCapture) {
      currentCapture->add(flag, message, false);
      return;
    }
  }
  if (ZXULog::isEnabled(flag))
    ZXULog::write(flag, ZXULogContextDefault, where.file_name(), where.function_name(),
                  static_cast<int>(where.line()), message);
}

void console(const std::string& message) {
  {
    std::lock_guard lock(captureMutex);
    if (currentCapture) {
      currentCapture->add(Verbose, message, true);
      return;
    }
  }
  std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace kqplog

KQPLogCapture::KQPLogCapture() : state_(std::make_shared<State>()) {
  std::lock_guard lock(captureMutex);
  currentCapture = this;
}

KQPLogCapture::~KQPLogCapture() {
  std::lock_guard lock(captureMutex);
  if (currentCapture == this) currentCapture = nullptr;
}

void KQPLogCapture::add(kqplog::Flag flag, const std::string& message, bool console) {
  std::lock_guard lock(state_->mutex);
  if (console) {
    state_->console.push_back(message);
  } else {
    state_->lines.push_back({flag, message});
  }
}

std::vector<KQPLogCapture::Line> KQPLogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

std::vector<std::string> KQPLogCapture::messages(kqplog::Flag flag) const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& line : state_->lines)
    if (line.flag == flag) out.push_back(line.message);
  return out;
}

std::vector<std::string> KQPLogCapture::consoleLines() const {
  std::lock_guard lock(state_->mutex);
  return state_->console;
}

bool KQPLogCapture::contains(kqplog::Flag flag, const std::string& text) const {
  for (const auto& message : messages(flag))
    if (message.find(text) != std::string::npos) return true;
  return false;
}

void KQPLogCapture::clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
  state_->console.clear();
}
