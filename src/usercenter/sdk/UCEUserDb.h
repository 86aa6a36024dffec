#pragma once
// The disk level of the user-information cache: one SQLite file per signed-in user under
// <Documents>/com.vqj.uc/<uid>/uccuser_db, holding each user as its JSON object plus the time it
// was saved. Statements run one at a time on the store's own queue, so any thread may use it.
// Read and mapping errors answer nothing; write errors are logged and otherwise silent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sqlite {
class DatabaseQueue;
}
class UCUser;

class UCEUserDb {
 public:
  static constexpr const char* kDomain = "com.vqj.uc";
  static constexpr const char* kFileName = "uccuser_db";
  static constexpr const char* kTableName = "ucuserInfo_table";
  static constexpr const char* kUpdateTimeKey = "ucuser_db_updateTime";
  // A record older than this is overdue.
  static constexpr double kOverdueSeconds = 3600;

  // Opens the store of the user `ownerUid` ("0" when nobody is signed in). A store that cannot
  // be opened answers nothing and stores nothing.
  explicit UCEUserDb(std::uint64_t ownerUid);
  ~UCEUserDb();
  UCEUserDb(const UCEUserDb&) = delete;
  UCEUserDb& operator=(const UCEUserDb&) = delete;

  std::uint64_t ownerUid() const { return ownerUid_; }
  // The path of `name` in the owner's folder, the folder created; "" when it cannot be made.
  std::string createDBPathDirectoryWithName(const std::string& name) const;
  const std::string& path() const { return path_; }

  std::shared_ptr<UCUser> getUserInfoWithUid(std::optional<std::uint64_t> uid);
  // Replaces the user's row; nothing for nullptr.
  void saveUserInfo(const std::shared_ptr<UCUser>& user);
  void removeUserInfoWithUid(std::optional<std::uint64_t> uid);
  // Whether a record exists and was saved more than an hour ago.
  bool isOverdueWithUid(std::optional<std::uint64_t> uid);

 private:
  std::optional<std::string> jsonOf(std::uint64_t uid);
  static void moveFromDoubledFolder(const std::string& doubled, const std::string& path);

  std::uint64_t ownerUid_;
  std::string path_;
  std::shared_ptr<sqlite::DatabaseQueue> store_;
};
