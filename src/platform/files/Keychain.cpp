/*
 * Holds the items in memory as nested dictionaries and writes the whole set to a property list at
 * each change. Each operation takes the instance's mutex and first makes sure the file has been
 * read, because a change written before that would replace items not yet seen. A change edits a
 * copy, which becomes the current set only once it is on disk. The shared instance has a mutex of
 * its own, apart from the one that guards the items.
 */
#include "platform/files/Keychain.h"

#include <sys/stat.h>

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

Error unreadError(const std::string& path) {
  return keychainError(Keychain::kIOError,
                       "The keychain " + path + " could not be read; it is read again at the next call");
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
  // Declared before the lock, so it is destroyed after the lock is released: a last reference ends
  // the old keychain outside the mutex. Callers that still hold it keep a working instance on the
  // old path.
  std::shared_ptr<Keychain> old;
  std::lock_guard lock(sharedMutex());
  old = std::move(sharedInstance());
}

Keychain::Keychain(std::string path) : path_(std::move(path)) {
  AtomicFile::removeLeftovers(path_);
  std::lock_guard lock(mutex_);
  loadLocked();
}

bool Keychain::loadLocked() const {
  // The file is read into memory once per instance; what others write to it later is not seen
  // here.
  if (loaded_) return true;
  // Only the owner's own file is read (AtomicFile::readOwn).
  const auto content = AtomicFile::readOwn(path_);
  // A file not read for want of a resource holds what it held: nothing is written over it until
  // it has been read.
  if (content.unavailable()) return false;
  // Set for an absent or unusable file as well: the empty set is then the true state, and later
  // calls do not read again.
  loaded_ = true;
  if (content.absent()) return true;
  Value parsed;
  if (content) parsed = Value::fromPropertyList(*content);
  if (!parsed.isDictionary()) {
    // A file that reads but not as a keychain (or is no file of ours) is kept aside, not
    // overwritten by the next change.
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".unreadable", ec);
    return true;
  }
  for (const auto& [service, accounts] : parsed.dictionaryItems()) {
    for (const auto& [account, data] : accounts.dictionaryItems()) {
      // An account whose value is not data is left out, so the loaded set holds nothing but data
      // items.
      if (data.isData()) items_[service][account] = data;
    }
  }
  return true;
}

// Called with mutex_ held and the file loaded. `next` is the complete new set, not a change to be
// merged.
bool Keychain::save(Value next, Error* error) {
  Error failure;
  const auto xml = next.toPropertyList(&failure);
  bool written = false;
  // A set that cannot be put into a property list fails before the folder or the file is touched.
  if (!failure) {
    const auto folder = std::filesystem::path(path_).parent_path();
    std::error_code ec;
    // Folders made here get a mode that depends on the umask, and one that exists keeps the mode
    // it has; the chmod that follows brings the last folder to 0700 in both cases.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), kFolderMode);
    written = AtomicFile::write(path_, xml, kFileMode, &failure);
  }
  if (!written) {
    setError(error,
             keychainError(kIOError, "The keychain could not be written: " + failure.localizedDescription()));
    return false;
  }
  // Reached only after the write succeeded, so a failed change leaves memory as it was, in step
  // with the file.
  items_ = std::move(next);
  return true;
}

bool Keychain::set(const std::string& service, const std::string& account, const Data& data, Error* error) {
  if (service.empty() || account.empty()) {
    setError(error, keychainError(kBadParameter, "A keychain item needs a service and an account."));
    return false;
  }
  std::lock_guard lock(mutex_);
  if (!loadLocked()) {
    setError(error, unreadError(path_));
    return false;
  }
  Value next = items_;
  // Indexing a Value that is not const makes the missing service entry, so a first account needs
  // no separate step.
  next[service][account] = Value(data);
  return save(std::move(next), error);
}

bool Keychain::setString(const std::string& service, const std::string& account, const std::string& text,
                         Error* error) {
  // The bytes go in as they are, without a check of their encoding, and getString hands the same
  // bytes back.
  return set(service, account, Data(text.begin(), text.end()), error);
}

std::optional<Data> Keychain::get(const std::string& service, const std::string& account,
                                  Error* error) const {
  std::lock_guard lock(mutex_);
  if (!loadLocked()) {
    setError(error, unreadError(path_));
    return std::nullopt;
  }
  // items_ is mutable and so not const even in this method; as_const picks the reading form of the
  // index, so that looking up an unknown service does not add it.
  if (const auto* data = std::as_const(items_)[service][account].asData()) return *data;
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
  if (!loadLocked()) {
    setError(error, unreadError(path_));
    return false;
  }
  // Checked before the copy, so removing an absent item neither adds its service nor rewrites the
  // file.
  if (!std::as_const(items_)[service].contains(account)) {
    setError(error, keychainError(kItemNotFound, "The specified item could not be found in the keychain."));
    return false;
  }
  Value next = items_;
  next[service].erase(account);
  // A service that loses its last account goes too, so no empty dictionary is left in the file.
  if (next[service].empty()) next.erase(service);
  return save(std::move(next), error);
}

bool Keychain::removeAll(const std::string& service, Error* error) {
  std::lock_guard lock(mutex_);
  if (!loadLocked()) {
    setError(error, unreadError(path_));
    return false;
  }
  // Nothing to remove means nothing to write: the file is not touched.
  if (!items_.contains(service)) return true;
  Value next = items_;
  next.erase(service);
  return save(std::move(next), error);
}

std::vector<std::string> Keychain::accounts(const std::string& service) const {
  std::lock_guard lock(mutex_);
  // The result is not needed: until the file has been read items_ is empty, and the list comes out
  // empty as well.
  loadLocked();
  return std::as_const(items_)[service].keys();
}

}  // namespace plat
