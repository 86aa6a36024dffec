#pragma once
// One copy of the app on a sandbox. The sandbox's stores (user defaults, the keychain, the offline
// queue) each rewrite their whole file from what they hold in memory, so two processes on one
// sandbox would each undo the other's writes while both answered success. The app takes this lock
// at start, before it opens anything in the sandbox, and holds it for its life; the kernel lets it
// go however the process ends, so a copy that crashed never leaves a sandbox locked.
//
//   std::string why;
//   auto lock = plat::SandboxLock::acquire(plat::Sandbox::root(), &why);
//   if (!lock) { std::fprintf(stderr, "campus: %s\n", why.c_str()); return 1; }

#include <sys/types.h>

#include <optional>
#include <string>

namespace plat {

class SandboxLock {
 public:
  // The lock file in the sandbox root; it holds the process id of the copy that holds it.
  static constexpr const char* kFileName = "campus.lock";

  // Takes the lock on the sandbox at `root`, making the root (0700) when it is missing. Nothing
  // when another process holds it, or when the lock file cannot be made; `failure` then says so,
  // naming the sandbox (and the process that holds it, when known).
  static std::optional<SandboxLock> acquire(const std::string& root, std::string* failure = nullptr);

  SandboxLock(SandboxLock&& other) noexcept;
  SandboxLock& operator=(SandboxLock&& other) noexcept;
  SandboxLock(const SandboxLock&) = delete;
  SandboxLock& operator=(const SandboxLock&) = delete;
  // Lets the lock go.
  ~SandboxLock();

 private:
  explicit SandboxLock(int fd) : fd_(fd) {}
  void release();

  int fd_ = -1;
};

}  // namespace plat
