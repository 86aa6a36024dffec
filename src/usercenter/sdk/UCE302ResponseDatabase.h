#pragma once
// The redirect cache "Cache302.db" (in <library caches>/<bundle identifier>/): where the avatar
// server's 302 answers pointed, so that later downloads go straight to the target while the
// answer's max-age lasts. Statements run on the database's serial queue; callers on any thread
// wait for them. Database errors are logged and otherwise ignored.
//
// Only a 302 makes a row. Its max-age comes from the "Cache-Control" directives (at most
// kMaxRedirectAge seconds); without one the row is stored with max age 0, which makes it expire
// on its next use.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "usercenter/sdk/UCE302CacheModel.h"

namespace plat {
struct HTTPURLResponse;
}
namespace sqlite {
class DatabaseQueue;
}

class UCE302ResponseDatabase {
 public:
  static constexpr const char* kFileName = "Cache302.db";
  // Ten years: long enough for any server's intent, short enough for date arithmetic.
  static constexpr std::int64_t kMaxRedirectAge = 315'360'000;

  static std::shared_ptr<UCE302ResponseDatabase> shareDatabase();
  static void resetSharedForTesting();

  UCE302ResponseDatabase();
  ~UCE302ResponseDatabase();
  UCE302ResponseDatabase(const UCE302ResponseDatabase&) = delete;
  UCE302ResponseDatabase& operator=(const UCE302ResponseDatabase&) = delete;

  // "" when the folder cannot be made.
  const std::string& databasePath() const { return path_; }
  [[nodiscard]] bool checkTableExistsOrCreate();
  bool tableExist();

  // The row a 302 answer makes (without its request address); nothing for any other answer.
  static std::optional<UCE302CacheModel> modelFromResponse(const plat::HTTPURLResponse& response);
  // The "max-age" directive of a "Cache-Control" value, clamped; 0 without a positive one.
  static std::int64_t maxAgeFromCacheControl(const std::string& value);
  void storeCachedResponse(const plat::HTTPURLResponse& response, const std::string& requestURL);
  std::optional<UCE302CacheModel> modelFromRequest(const std::optional<std::string>& requestURL);
  void removeCachedResponseForRequest(const std::optional<std::string>& requestURL);

  // Missing, without time stamp or max age, or past time stamp + max age.
  static bool requestIsExpired(const std::optional<UCE302CacheModel>& model);

 private:
  std::string path_;
  std::shared_ptr<sqlite::DatabaseQueue> queue_;
};
