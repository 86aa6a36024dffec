/*
 * Answers an identity set by the caller if there is one, and otherwise the kernel's, which is read
 * on first need and kept, even when the read failed.
 */
#include "platform/dispatch/BootSession.h"

#include <mutex>

#include "platform/base/ResetRegistry.h"
#include "platform/base/Text.h"
#include "platform/files/AtomicFile.h"

namespace plat {

namespace {

std::mutex sessionMutex;
std::optional<std::string> chosen;

std::string machineSession() {
  static const std::string session =
      text::trimWhitespaceAndNewlines(AtomicFile::read("/proc/sys/kernel/random/boot_id").value_or(""));
  return session;
}

void forgetChosen() {
  std::lock_guard lock(sessionMutex);
  chosen.reset();
}

}  // namespace

std::string bootSession() {
  {
    std::lock_guard lock(sessionMutex);
    if (chosen) return *chosen;
  }
  return machineSession();
}

void setBootSession(std::optional<std::string> session) {
  // Registered before the lock is taken, so the registry is not entered with sessionMutex held,
  // which forgetChosen takes itself.
  ResetRegistry::addOnce<&forgetChosen>();
  std::lock_guard lock(sessionMutex);
  chosen = std::move(session);
}

}  // namespace plat
