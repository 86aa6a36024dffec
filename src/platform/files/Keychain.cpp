#include "platform/files/Keychain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "platform/base/ResetRegistry.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Sandbox.h"

namespace plat {

namespace {

constexpr mode_t kFileMode = 0600;
constexpr mode_t kFolderMode = 0700;

std::mutex& sharedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<Keychain>& sharedInstance() {
  static std::shared_ptr<Keychain> instance;
  return instance;
}

Error keychainError(long long code, const std::string& description) {
  return Error::withDescription(Keychain::kErrorDomain, code, description);
}

// Opens the file for reading only when it is ours, tightening a mode that lets others in. The
// check runs on the open descriptor, so the file cannot be swapped between check and read.
std::optional<std::string> readPrivately(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  const bool ours = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
  bool privateNow = ours && (info.st_mode & 077) == 0;
  if (ours && !privateNow) privateNow = ::fchmod(fd, kFileMode) == 0;
  std::optional<std::string> content;
  if (privateNow) {
    content.emplace();
    char buffer[8192];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
      content->append(buffer, static_cast<std::size_t>(n));
    if (n < 0) content.reset();
  }
  ::close(fd);
  return content;
}

}  // namespace

std::shared_ptr<Keychain> Keychain::shared() {
  std::lock_guard lock(sharedMutex());
  auto& instance = sharedInstance();
  if (!instance) {
    instance = std::make_shared<Keychain>(
        (std::filesystem::path(Sandbox::library()) / "Keychain" / "keychain.plist").string());
  }
  plat::ResetRegistry::addOnce<&plat::Keychain::resetShared>();
  return instance;
}

void Keychain::resetShared() {
  std::shared_ptr<Keychain> old;
  std::lock_guard lock(sharedMutex());
  old = std::move(sharedInstance());
}

Keychain::Keychain(std::string path) : path_(std::move(path)) {
  AtomicFile::removeLeftovers(path_);
  load();
}

void Keychain::load() {
  const auto content = readPrivately(path_);
  if (!content) return;
  auto parsed = Value::fromPropertyList(*content);
  if (!parsed.isDictionary()) return;
  for (const auto& [service, accounts] : parsed.dictionaryItems()) {
    for (const auto& [account, data] : accounts.dictionaryItems()) {
      if (data.isData()) items_[service][account] = data;
    }
  }
}

bool Keychain::save(Value next, Error* error) {
  Error failure;
  const auto xml = next.toPropertyList(&failure);
  bool written = false;
  if (!failure) {
    const auto folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), kFolderMode);
    written = AtomicFile::write(path_, xml, kFileMode, &failure);
  }
  if (!written) {
    setError(error,
             keychainError(kIOError, "The keychain could not be written: " + failure.localizedDescription()));
    return false;
  }
  items_ = std::move(next);
  return true;
}

bool Keychain::set(const std::string& service, const std::string& account, const Data& data, Error* error) {
  if (service.empty() || account.empty()) {
    setError(error, keychainError(kBadParameter, "A keychain item needs a service and an account."));
    return false;
  }
  std::lock_guard lock(mutex_);
  Value next = items_;
  next[service][account] = Value(data);
  return save(std::move(next), error);
}

bool Keychain::setString(const std::string& service, const std::string& account, const std::string& text,
                         Error* error) {
  return set(service, account, Data(text.begin(), text.end()), error);
}

std::optional<Data> Keychain::get(const std::string& service, const std::string& account,
                                  Error* error) const {
  std::lock_guard lock(mutex_);
  if (const auto* data = items_[service][account].asData()) return *data;
  setError(error, keychainError(kItemNotFound, "The specified item could not be found in the keychain."));
  return std::nullopt;
}

std::optional<std::string> Keychain::getString(const std::string& service, const std::string& account,
                                               Error* error) const {
  auto data = get(service, account, error);
  if (!data) return std::nullopt;
  return std::string(data->begin(), data->end());
}

bool Keychain::remove(const std::string& service, const std::string& account, Error* error) {
  std::lock_guard lock(mutex_);
  if (!std::as_const(items_)[service].contains(account)) {
    setError(error, keychainError(kItemNotFound, "The specified item could not be found in the keychain."));
    return false;
  }
  Value next = items_;
  next[service].erase(account);
  if (next[service].empty()) next.erase(service);
  return save(std::move(next), error);
}

bool Keychain::removeAll(const std::string& service, Error* error) {
  std::lock_guard lock(mutex_);
  if (!items_.contains(service)) return true;
  Value next = items_;
  next.erase(service);
  return save(std::move(next), error);
}

std::vector<std::string> Keychain::accounts(const std::string& service) const {
  std::lock_guard lock(mutex_);
  return items_[service].keys();
}

}  // namespace plat
