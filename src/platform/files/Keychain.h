#pragma once
// The keychain stand-in: secret items by (service, account), kept in one property list at
// <library>/Keychain/keychain.plist that only the owner can read (the folder 0700, the file
// 0600; a looser mode found on the file is tightened before anything is read, and a file owned
// by another user is not read at all). Every change rewrites the file atomically. Items are
// never logged. Every operation may be called from any thread.
//
// A file that cannot be read for want of a resource (no descriptor free, an I/O error) is read
// again by each later call until it is: meanwhile every call fails with kIOError and nothing is
// written over the file. A file that reads but not as a keychain, or is not the owner's own, is
// moved aside to "keychain.plist.unreadable" and the keychain starts empty.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Value.h"

namespace plat {

class Keychain {
 public:
  // The platform's status codes, as errors of this domain.
  static constexpr const char* kErrorDomain = "NSOSStatusErrorDomain";
  static constexpr long long kItemNotFound = -25300;
  static constexpr long long kIOError = -36;
  static constexpr long long kBadParameter = -50;

  // The keychain of the current sandbox, made on first use.
  static std::shared_ptr<Keychain> shared();
  // Drops the shared keychain; the next shared() reads the file of the then current sandbox.
  static void resetShared();

  explicit Keychain(std::string path);
  Keychain(const Keychain&) = delete;
  Keychain& operator=(const Keychain&) = delete;

  const std::string& path() const { return path_; }

  // Adds or replaces an item. An empty service or account is refused (kBadParameter).
  [[nodiscard]] bool set(const std::string& service, const std::string& account, const Data& data,
                         Error* error = nullptr);
  [[nodiscard]] bool setString(const std::string& service, const std::string& account,
                               const std::string& text, Error* error = nullptr);
  // The item's data, or nothing (kItemNotFound) when there is no such item.
  std::optional<Data> get(const std::string& service, const std::string& account,
                          Error* error = nullptr) const;
  std::optional<std::string> getString(const std::string& service, const std::string& account,
                                       Error* error = nullptr) const;
  // Removing an absent item fails with kItemNotFound.
  [[nodiscard]] bool remove(const std::string& service, const std::string& account, Error* error = nullptr);
  // Removes every item of the service; a service with no items is not an error.
  [[nodiscard]] bool removeAll(const std::string& service, Error* error = nullptr);
  // The accounts of the service, sorted.
  std::vector<std::string> accounts(const std::string& service) const;

 private:
  // Reads the file unless that was done; false while it cannot be read for want of a resource.
  bool loadLocked() const;
  [[nodiscard]] bool save(Value next, Error* error);

  const std::string path_;
  mutable std::mutex mutex_;
  mutable Value items_ = Value::dictionary();  // service -> account -> data
  mutable bool loaded_ = false;
};

}  // namespace plat
