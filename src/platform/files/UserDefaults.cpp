/*
 * Keeps each preferences file as a dictionary in memory and rewrites the whole file on a change.
 * standard() and suite() hand out shared stores from a table under one process-wide mutex, while
 * each store guards its own values, defaults and retry state with mutex_. Reads and changes go
 * through loadLocked() first, and a change is written only once the load has settled what the file
 * held. A failed write marks the store dirty and queues a background retry, which runs through the
 * same writeLocked() as any change.
 */
#include "platform/files/UserDefaults.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>

#include "platform/base/ResetRegistry.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/Bundle.h"
#include "platform/files/Sandbox.h"

namespace plat {

namespace {

// Guards both the standard store and the table of suites, not the contents of any store.
std::mutex& standardMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<UserDefaults>& standardInstance() {
  static std::shared_ptr<UserDefaults> instance;
  return instance;
}

std::map<std::string, std::shared_ptr<UserDefaults>>& suiteInstances() {
  static std::map<std::string, std::shared_ptr<UserDefaults>> instances;
  return instances;
}

std::string standardPath() {
  return (std::filesystem::path(Sandbox::library()) / "Preferences" /
          (Bundle::main().bundleIdentifier() + ".plist"))
      .string();
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  std::lock_guard lock(standardMutex());
  auto& instance = standardInstance();
  if (!instance) instance = std::make_shared<UserDefaults>(standardPath());
  plat::ResetRegistry::addOnce<&plat::UserDefaults::resetStandard>();
  return instance;
}

// The old stores are moved into locals declared outside the locked block, so any store whose last
// reference this was is destroyed after standardMutex() is released.
void UserDefaults::resetStandard() {
  std::shared_ptr<UserDefaults> old;
  std::map<std::string, std::shared_ptr<UserDefaults>> oldSuites;
  {
    std::lock_guard lock(standardMutex());
    old = std::move(standardInstance());
    oldSuites.swap(suiteInstances());
  }
}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name) {
  // The explicit length 3 keeps the NUL in the set of refused characters; without it the literal
  // would end at the backslash. "a/b" and ".." are refused, since either could lead out of
  // Preferences, while "a.b" passes.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return nullptr;
  const auto path = (std::filesystem::path(Sandbox::library()) / "Preferences" / (name + ".plist")).string();
  std::lock_guard lock(standardMutex());
  // A name seen for the first time gets an empty pointer here, which the test below fills. When a
  // store is replaced, callers still holding the old one keep using the old path.
  auto& instance = suiteInstances()[name];
  // A suite follows the sandbox: a new root reads its own file.
  if (!instance || instance->path() != path) instance = std::make_shared<UserDefaults>(path);
  return instance;
}

UserDefaults::UserDefaults(std::string path) : path_(std::move(path)) {
  AtomicFile::removeLeftovers(path_);
  std::lock_guard lock(mutex_);
  loadLocked();
}

// Called with mutex_ held. It is const, and the fields it fills are mutable, because a plain read
// may be what finally loads the file. True means the load is settled, even if the store turned out
// empty; false leaves loaded_ unset so that the next call tries again.
bool UserDefaults::loadLocked() const {
  if (loaded_) return true;
  auto content = AtomicFile::read(path_);
  // What could not be read for want of a resource is read again by the next call; until then
  // nothing is written over it.
  if (content.unavailable()) return false;
  loaded_ = true;
  if (content.absent()) return true;
  Value parsed;
  if (content) parsed = Value::fromPropertyList(*content);
  if (parsed.isDictionary()) {
    values_ = std::move(parsed);
    return true;
  }
  // Keep what does not read as a store rather than overwrite it with the next change.
  std::error_code ec;
  // values_ is still the empty dictionary here, so the store starts afresh beside the renamed
  // file.
  std::filesystem::rename(path_, path_ + ".unreadable", ec);
  return true;
}

// Collections are checked to their full depth: an array holding a dictionary with one null in it
// is refused as a whole, before setObject() has touched the store.
bool UserDefaults::storable(const Value& value) {
  switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::Object:
      return false;
    case Value::Type::Array:
      for (const auto& item : value.arrayItems()) {
        if (!storable(item)) return false;
      }
      return true;
    case Value::Type::Dictionary:
      for (const auto& [key, item] : value.dictionaryItems()) {
        if (!storable(item)) return false;
      }
      return true;
    default:
      return true;
  }
}

Value UserDefaults::objectForKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  loadLocked();
  // values_ is mutable, hence not const even in this method; as_const picks the const operator[].
  // The result of loadLocked() is ignored, because an unread store simply has no stored values and
  // the defaults answer.
  if (values_.contains(key)) return std::as_const(values_)[key];
  return registered_[key];
}

bool UserDefaults::setObject(const Value& value, const std::string& key) {
  // Handed on before the lock is taken: removeObject() locks mutex_ itself, and a std::mutex
  // cannot be locked twice by one thread.
  if (value.isNull()) return removeObject(key);
  if (!storable(value)) return false;
  std::lock_guard lock(mutex_);
  if (!loadLocked()) return false;
  values_.set(key, value);
  return writeLocked(nullptr);
}

bool UserDefaults::removeObject(std::string_view key) {
  std::lock_guard lock(mutex_);
  if (!loadLocked()) return false;
  // Removing an absent key still writes when an earlier write failed, so that true means the file
  // matches memory. With nothing erased and nothing pending, the disk is left alone.
  if (values_.erase(key) || dirty_) return writeLocked(nullptr);
  return true;
}

std::string UserDefaults::stringForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  return value.isString() || value.isNumber() ? value.stringValue() : std::string();
}

std::int64_t UserDefaults::integerForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  return value.isString() || value.isNumber() ? value.integerValue() : 0;
}

bool UserDefaults::boolForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  return value.isString() || value.isNumber() ? value.boolValue() : false;
}

double UserDefaults::doubleForKey(std::string_view key) const {
  const auto value = objectForKey(key);
  return value.isString() || value.isNumber() ? value.doubleValue() : 0.0;
}

Value UserDefaults::arrayForKey(std::string_view key) const {
  auto value = objectForKey(key);
  return value.isArray() ? value : Value();
}

Value UserDefaults::dictionaryForKey(std::string_view key) const {
  auto value = objectForKey(key);
  return value.isDictionary() ? value : Value();
}

Value UserDefaults::dataForKey(std::string_view key) const {
  auto value = objectForKey(key);
  return value.isData() ? value : Value();
}

void UserDefaults::registerDefaults(const Value& dictionary) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : dictionary.dictionaryItems())
    registered_.set(key, value);
}

Value UserDefaults::registrationDomain() const {
  std::lock_guard lock(mutex_);
  return registered_;
}

void UserDefaults::setRegistrationDomain(const Value& dictionary) {
  std::lock_guard lock(mutex_);
  registered_ = dictionary.isDictionary() ? dictionary : Value::dictionary();
}

Value UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  loadLocked();
  // Starts from a copy of the defaults and sets stored values over it, so a key in both shows the
  // stored one.
  Value all = registered_;
  for (const auto& [key, value] : values_.dictionaryItems())
    all.set(key, value);
  return all;
}

bool UserDefaults::synchronize(Error* error) {
  std::lock_guard lock(mutex_);
  if (!loadLocked()) {
    setError(error, Error::withDescription(AtomicFile::kErrorDomain, EIO,
                                           "The store " + path_ + " could not be read"));
    return false;
  }
  return !dirty_ || writeLocked(error);
}

// Called with mutex_ held and the file loaded. If the values cannot be turned into a property
// list, the `||` stops before the file is touched. A failure keeps the values in memory and sets
// dirty_; a success also puts the retry gap back to its shortest.
bool UserDefaults::writeLocked(Error* error) {
  Error failure;
  const auto xml = values_.toPropertyList(&failure);
  if (failure || !AtomicFile::write(path_, xml, 0644, &failure)) {
    dirty_ = true;
    setError(error, std::move(failure));
    scheduleRetryLocked();
    return false;
  }
  dirty_ = false;
  retryDelay_ = kRetryDelay;
  return true;
}

void UserDefaults::scheduleRetryLocked() {
  // A store not owned by a shared pointer has no one to keep it alive for a later write; its
  // next change or synchronize() writes it.
  const std::weak_ptr<UserDefaults> weak = weak_from_this();
  // One retry at a time: further failed changes while one is waiting add no tasks and do not
  // lengthen the gap.
  if (retryPending_ || weak.expired()) return;
  retryPending_ = true;
  const Duration delay = retryDelay_;
  // The gap doubles after the current one is taken: 15, 30, 60, 120 and 240 seconds, then 300 from
  // there on, since 480 exceeds the limit.
  retryDelay_ = std::min<Duration>(retryDelay_ * 2, kLongestRetryDelay);
  // The task holds only a weak pointer, so a waiting retry does not keep a dropped store alive; it
  // then does nothing.
  DispatchQueue::global(DispatchQueue::Priority::Background)->after(delay, [weak] {
    if (const auto self = weak.lock()) self->retry();
  });
}

void UserDefaults::retry() {
  std::lock_guard lock(mutex_);
  // Cleared before the write, or a new failure would find a retry still pending and schedule none.
  // If another call has written the store meanwhile, dirty_ is false and nothing is written.
  retryPending_ = false;
  // Space may have come back: a failure here schedules the next try.
  if (dirty_ && !writeLocked(nullptr)) return;  // the failed write has scheduled the next try
}

}  // namespace plat
