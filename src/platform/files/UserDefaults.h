#pragma once
// The user-defaults store: a dictionary of property-list values kept in memory and written, on
// every change, as an XML property list to <library>/Preferences/<bundle id>.plist (replaced
// atomically). Values registered with registerDefaults() answer for absent keys and are never
// written. Every operation may be called from any thread.
//
// A change whose write did not reach the disk (a full disk, a folder that cannot be written)
// answers false but is held: reads see it, and the whole store is written again by the next
// change, by synchronize(), and by itself on the clock (after kRetryDelay, then at growing gaps up
// to kLongestRetryDelay) until a write succeeds.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/base/Value.h"
#include "platform/dispatch/Clock.h"

namespace plat {

class UserDefaults : public std::enable_shared_from_this<UserDefaults> {
 public:
  static constexpr Duration kRetryDelay = std::chrono::seconds(15);
  static constexpr Duration kLongestRetryDelay = std::chrono::minutes(5);

  // The store of the current sandbox and bundle identifier, made on first use.
  static std::shared_ptr<UserDefaults> standard();
  // Drops the standard store and the suites; the next standard() or suite() reads the file of
  // the then current sandbox.
  static void resetStandard();
  // The store of a named suite, <library>/Preferences/<name>.plist, one per name and sandbox;
  // nothing for an empty name or one that is not a single file-name component.
  static std::shared_ptr<UserDefaults> suite(const std::string& name);

  // A store kept in its own file; the file is read now when it exists. A file that reads but not
  // as a dictionary (or never can be read: a folder, no permission) is moved aside to
  // "<path>.unreadable" and the store starts empty. One that cannot be read for want of a
  // resource (no descriptor free, an I/O error) is read again by each later call until it is:
  // meanwhile reads answer the registered defaults alone and every change is refused (false),
  // so nothing is written over what the file holds.
  explicit UserDefaults(std::string path);
  UserDefaults(const UserDefaults&) = delete;
  UserDefaults& operator=(const UserDefaults&) = delete;

  const std::string& path() const { return path_; }

  // The stored value, else the registered default, else null.
  Value objectForKey(std::string_view key) const;
  // Stores a copy. Null removes the key. A value a property list cannot hold (null inside a
  // collection, an object) is refused and changes nothing: the answer is false. Also false when
  // the file could not be written: the change is then held and written again later.
  [[nodiscard]] bool setObject(const Value& value, const std::string& key);
  // Answers whether the file is up to date afterwards (as setObject).
  [[nodiscard]] bool removeObject(std::string_view key);

  // Typed reads with the platform's conversions; absent or unsuitable values give "", 0, false.
  std::string stringForKey(std::string_view key) const;  // text, or a number's text
  std::int64_t integerForKey(std::string_view key) const;
  bool boolForKey(std::string_view key) const;
  double doubleForKey(std::string_view key) const;
  Value arrayForKey(std::string_view key) const;       // an array, else null
  Value dictionaryForKey(std::string_view key) const;  // a dictionary, else null
  Value dataForKey(std::string_view key) const;        // data, else null

  // Values for keys that have none stored; merged into earlier registrations.
  void registerDefaults(const Value& dictionary);
  // The registration domain: every registered default as one dictionary. Setting it replaces
  // all registered defaults (a dictionary; anything else empties the domain).
  Value registrationDomain() const;
  void setRegistrationDomain(const Value& dictionary);
  // Registered defaults overlaid with the stored values.
  Value dictionaryRepresentation() const;

  // Writes the store when an earlier write failed; answers whether the file is up to date.
  [[nodiscard]] bool synchronize(Error* error = nullptr);

 private:
  static bool storable(const Value& value);
  // Reads the file unless that was done; false while it cannot be read for want of a resource.
  bool loadLocked() const;
  [[nodiscard]] bool writeLocked(Error* error);
  void scheduleRetryLocked();
  void retry();

  const std::string path_;
  mutable std::mutex mutex_;
  mutable Value values_ = Value::dictionary();  // what the file held once read, and the changes since
  mutable bool loaded_ = false;
  Value registered_ = Value::dictionary();
  bool dirty_ = false;
  bool retryPending_ = false;
  Duration retryDelay_ = kRetryDelay;
};

}  // namespace plat
