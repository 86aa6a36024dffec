#pragma once
// The last revision the server sent for each kind of synchronised contact data (a business id),
// with one free text, in the addressbook table. Every operation is one synchronous call on the
// address-book queue.

#include <cstdint>
#include <memory>
#include <string>

class DataBaseManager;

class IMSAddressBookDB {
 public:
  // Business ids in use.
  static constexpr std::int64_t kGroupList = 1;
  static constexpr std::int64_t kFriendList = 2;
  static constexpr std::int64_t kFriendGroups = 6;
  static constexpr std::int64_t kBlackList = 7;
  static constexpr std::int64_t kFriendRequests = 8;
  // The revision of a business never synchronised.
  static constexpr std::uint64_t kNoRevision = UINT64_MAX;

  const std::shared_ptr<DataBaseManager>& databaseSource() const { return databaseSource_; }
  void setDatabaseSource(std::shared_ptr<DataBaseManager> source) { databaseSource_ = std::move(source); }

  // Replaces the whole row: saving without a text clears a stored one.
  [[nodiscard]] bool saveUpdateTime(std::int64_t businessId, std::uint64_t time);
  [[nodiscard]] bool saveUpdateTime(std::int64_t businessId, std::uint64_t time, const std::string& ext);
  // kNoRevision without a row (and when the file cannot be read).
  std::uint64_t getUpdateTime(std::int64_t businessId);
  // "" without a row.
  std::string getExt(std::int64_t businessId);
  // Sets the text of an existing row, leaving its revision; true also when no row matched.
  [[nodiscard]] bool saveExt(std::int64_t businessId, const std::string& ext);

 private:
  std::shared_ptr<DataBaseManager> databaseSource_;
};
