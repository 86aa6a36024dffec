#pragma once
// The app's folders, plain or in the per-module, per-user form <folder>/<domain>/<user>. A
// module sandbox keeps each component's files apart from other components and other users; its
// folders are created on first request. Each path is derived once, on its first request, and kept
// (a later change of domain or user name does not move it).
//
// Domain and user name are single path components: one holding "/" or NUL, or being "." or
// "..", is refused, so a user name can never lead out of the sandbox. An empty component adds
// nothing (domain "com.vqj.uc" with user "" gives <folder>/com.vqj.uc). Without a user name (or
// without a domain) the plain folders are answered and nothing is created.
//
// The shared instance may be used from any thread; module sandboxes by their owner's thread.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
struct Error;
}

class ZXUSandbox {
 public:
  static constexpr const char* kErrorDomain = "com.jw.ZXUSandboxErrorDomain";
  static constexpr long long kErrorInvalidComponent = 1;

  // The process-wide instance, without domain or user name.
  static std::shared_ptr<ZXUSandbox> sharedInstance();
  // A new module sandbox; nullptr (and the error) when a component is refused.
  static std::shared_ptr<ZXUSandbox> sandboxWithDomain(std::optional<std::string> domain,
                                                       std::optional<std::string> uniqueUserName,
                                                       plat::Error* error = nullptr);
  // Drops the shared instance and the base folders; the next sandbox reads the folders of the
  // then current platform sandbox. Tests start from a fresh one this way.
  static void resetShared();

  ZXUSandbox();
  ZXUSandbox(const ZXUSandbox&) = delete;
  ZXUSandbox& operator=(const ZXUSandbox&) = delete;

  std::string appPath();
  std::string docPath();
  std::string docInboxPath();
  std::string libPath();
  std::string libPrefPath();  // <documents>/"Preferences", as the platform keeps it
  std::string libCachePath();
  std::string tmpPath();
  void setAppPath(std::string path);
  void setDocPath(std::string path);
  void setDocInboxPath(std::string path);
  void setLibPath(std::string path);
  void setLibPrefPath(std::string path);
  void setLibCachePath(std::string path);
  void setTmpPath(std::string path);

  std::optional<std::string> domain() const;
  std::optional<std::string> uniqueUserName() const;
  // Refused (false, value unchanged) for a component that is not a single path component.
  bool setDomain(std::optional<std::string> domain, plat::Error* error = nullptr);
  bool setUniqueUserName(std::optional<std::string> name, plat::Error* error = nullptr);

  // `path` with domain and user name appended when both are set, the folder created; else
  // `path` unchanged. "" gives "".
  std::string domainPathWithOriginPath(const std::string& path);
  // Whether something exists at `path` or a folder (with intermediates) could be made there.
  [[nodiscard]] static bool touch(const std::string& path);

  // Whether `component` may be used as a domain or user name.
  static bool isValidComponent(std::string_view component);

 private:
  enum Slot { kApp, kDoc, kDocInbox, kLib, kLibPref, kLibCache, kTmp, kSlotCount };
  std::string path(Slot slot);
  void setPath(Slot slot, std::string path);
  std::string domainPath(const std::string& path, bool create);

  mutable std::mutex mutex_;
  std::optional<std::string> paths_[kSlotCount];
  std::optional<std::string> domain_;
  std::optional<std::string> uniqueUserName_;
};
