/*
 * Answers the app's folders, each derived in two stages. The seven base folders are computed once
 * per process and shared; each sandbox then appends its own domain and user name, makes the folder
 * where needed and keeps the result in its slot. A path set by the caller fills the same slot and
 * so takes the place of the derived one. Two process-wide mutexes guard the base folders and the
 * shared instance, while a mutex in each sandbox guards its names and slots. Domain and user name
 * have to be set before a path is first requested to have an effect on it.
 */
#include "foundation/ZXUSandbox.h"
#include "platform/base/ResetRegistry.h"

#include <filesystem>

#include "platform/base/Error.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"

namespace fs = std::filesystem;

namespace {

// Indexed by ZXUSandbox::Slot, from kApp at 0 to kTmp at 6; the order of the assignments in
// baseFolders() has to follow that enum.
struct BaseFolders {
  std::string paths[7];
};

// The function-local statics here are built on first use, so a sandbox made during static
// initialisation finds them ready.
std::mutex& baseMutex() {
  static std::mutex m;
  return m;
}

std::optional<BaseFolders>& baseSlot() {
  static std::optional<BaseFolders> folders;
  return folders;
}

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<ZXUSandbox>& sharedSlot() {
  static std::shared_ptr<ZXUSandbox> sandbox;
  return sandbox;
}

// Computed once, on the first sandbox made, and shared by all.
const BaseFolders& baseFolders() {
  std::lock_guard lock(baseMutex());
  if (!baseSlot()) {
    const fs::path documents = plat::Sandbox::documents();
    BaseFolders folders;
    folders.paths[0] = plat::Bundle::main().bundlePath();
    folders.paths[1] = documents.string();
    folders.paths[2] = (documents / "Inbox").string();
    folders.paths[3] = plat::Sandbox::library();
    folders.paths[4] = (documents / "Preferences").string();
    folders.paths[5] = plat::Sandbox::caches();
    folders.paths[6] = plat::Sandbox::temporary();
    baseSlot() = std::move(folders);
    // Registered here as well as in sharedInstance(), because a module sandbox fills the base
    // folders without a shared instance being made.
    plat::ResetRegistry::addOnce<&ZXUSandbox::resetShared>();
  }
  return *baseSlot();
}

plat::Error invalidComponent(std::string_view what) {
  return plat::Error::withDescription(ZXUSandbox::kErrorDomain, ZXUSandbox::kErrorInvalidComponent,
                                      std::string(what) + " must be a single path component");
}

}  // namespace

std::shared_ptr<ZXUSandbox> ZXUSandbox::sharedInstance() {
  std::lock_guard lock(sharedMutex());
  if (!sharedSlot()) {
    // The constructor takes baseMutex while sharedMutex is held, so code holding baseMutex must
    // not ask for sharedMutex.
    sharedSlot() = std::make_shared<ZXUSandbox>();
    plat::ResetRegistry::addOnce<&ZXUSandbox::resetShared>();
  }
  return sharedSlot();
}

std::shared_ptr<ZXUSandbox> ZXUSandbox::sandboxWithDomain(std::optional<std::string> domain,
                                                          std::optional<std::string> uniqueUserName,
                                                          plat::Error* error) {
  auto sandbox = std::make_shared<ZXUSandbox>();
  // The domain is checked first and a refusal skips the user name, so the error describes the
  // first component refused.
  if (!sandbox->setDomain(std::move(domain), error) ||
      !sandbox->setUniqueUserName(std::move(uniqueUserName), error)) {
    return nullptr;
  }
  return sandbox;
}

// Callers that still hold the old shared instance keep it alive with the paths it has already
// derived. The two locks are taken one after the other, not nested.
void ZXUSandbox::resetShared() {
  {
    std::lock_guard lock(sharedMutex());
    sharedSlot().reset();
  }
  std::lock_guard lock(baseMutex());
  baseSlot().reset();
}

ZXUSandbox::ZXUSandbox() {
  // Fixes the base folders when the first sandbox is made rather than when a path is first
  // requested.
  baseFolders();
}

// "a/b" and ".." are refused, while "" and "..." pass. An embedded NUL is refused because C file
// calls would end the path there.
bool ZXUSandbox::isValidComponent(std::string_view component) {
  return component.find('/') == std::string_view::npos && component.find('\0') == std::string_view::npos &&
         component != "." && component != "..";
}

std::optional<std::string> ZXUSandbox::domain() const {
  std::lock_guard lock(mutex_);
  return domain_;
}

std::optional<std::string> ZXUSandbox::uniqueUserName() const {
  std::lock_guard lock(mutex_);
  return uniqueUserName_;
}

// The check comes before the lock and the move, so a refused value leaves the old one in place.
// nullopt is accepted and clears the domain.
bool ZXUSandbox::setDomain(std::optional<std::string> domain, plat::Error* error) {
  if (domain && !isValidComponent(*domain)) {
    plat::setError(error, invalidComponent("a sandbox domain"));
    return false;
  }
  std::lock_guard lock(mutex_);
  domain_ = std::move(domain);
  return true;
}

bool ZXUSandbox::setUniqueUserName(std::optional<std::string> name, plat::Error* error) {
  if (name && !isValidComponent(*name)) {
    plat::setError(error, invalidComponent("a sandbox user name"));
    return false;
  }
  std::lock_guard lock(mutex_);
  uniqueUserName_ = std::move(name);
  return true;
}

std::string ZXUSandbox::domainPath(const std::string& path, bool create) {
  if (path.empty()) return {};
  // The names are copied so that the disk work below runs without the lock and uses one consistent
  // pair.
  std::optional<std::string> domain, user;
  {
    std::lock_guard lock(mutex_);
    domain = domain_;
    user = uniqueUserName_;
  }
  if (!domain || !user) return path;
  // "/Documents" with domain "com.vqj.uc" and user "u1" gives "/Documents/com.vqj.uc/u1".
  fs::path result = path;
  if (!domain->empty()) result /= *domain;
  if (!user->empty()) result /= *user;
  // The path is answered either way; what is made in a folder that is not there fails itself.
  if (create && !touch(result.string())) ZXU_LOG_WARN("the folder {} could not be made", result.string());
  return result.string();
}

std::string ZXUSandbox::domainPathWithOriginPath(const std::string& path) {
  return domainPath(path, true);
}

bool ZXUSandbox::touch(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link counts as existing even when its target is
  // gone; a plain file counts too.
  if (fs::exists(fs::symlink_status(path, ec))) return true;
  fs::create_directories(path, ec);
  // The bool from create_directories is not used, as it is false when the folder was already
  // there; the error code and a second look decide.
  return !ec && fs::exists(path, ec);
}

// The lock is released between the two blocks because domainPath() takes the same non-recursive
// mutex. Two threads may therefore derive the same slot at once; the second check keeps the value
// stored first, and both get that one.
std::string ZXUSandbox::path(Slot slot) {
  {
    std::lock_guard lock(mutex_);
    if (paths_[slot]) return *paths_[slot];
  }
  // The bundle is read-only on the platform: its module form is answered, never created.
  std::string derived = domainPath(baseFolders().paths[slot], slot != kApp);
  std::lock_guard lock(mutex_);
  if (!paths_[slot]) paths_[slot] = std::move(derived);
  return *paths_[slot];
}

// The path is stored as given: no domain or user name is appended and no folder is made.
void ZXUSandbox::setPath(Slot slot, std::string path) {
  std::lock_guard lock(mutex_);
  paths_[slot] = std::move(path);
}

std::string ZXUSandbox::appPath() {
  return path(kApp);
}
std::string ZXUSandbox::docPath() {
  return path(kDoc);
}
std::string ZXUSandbox::docInboxPath() {
  return path(kDocInbox);
}
std::string ZXUSandbox::libPath() {
  return path(kLib);
}
std::string ZXUSandbox::libPrefPath() {
  return path(kLibPref);
}
std::string ZXUSandbox::libCachePath() {
  return path(kLibCache);
}
std::string ZXUSandbox::tmpPath() {
  return path(kTmp);
}
void ZXUSandbox::setAppPath(std::string path) {
  setPath(kApp, std::move(path));
}
void ZXUSandbox::setDocPath(std::string path) {
  setPath(kDoc, std::move(path));
}
void ZXUSandbox::setDocInboxPath(std::string path) {
  setPath(kDocInbox, std::move(path));
}
void ZXUSandbox::setLibPath(std::string path) {
  setPath(kLib, std::move(path));
}
void ZXUSandbox::setLibPrefPath(std::string path) {
  setPath(kLibPref, std::move(path));
}
void ZXUSandbox::setLibCachePath(std::string path) {
  setPath(kLibCache, std::move(path));
}
void ZXUSandbox::setTmpPath(std::string path) {
  setPath(kTmp, std::move(path));
}
