/*
 * Keeps 302 redirects in a SQLite table, one row per request address, and judges whether a row may
 * still be used. A stored answer passes through modelFromResponse, gets its request address and is
 * written with the statement built from the model's mapping; a lookup reads the row back through
 * fromRow. Lookups do not check age, so callers pass the result to requestIsExpired. The instance
 * methods share one queue, which stays null when opening failed, and they then do nothing or
 * answer empty.
 */
#include "usercenter/sdk/UCE302ResponseDatabase.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "foundation/ZXULog.h"
#include "foundation/ZXUSandbox.h"
#include "foundation/orm/sqlite/DatabaseQueue.h"
#include "platform/base/SharedInstance.h"
#include "platform/files/Bundle.h"
#include "platform/net/HTTPURLResponse.h"

namespace {

// Seconds from 1970-01-01 to 2001-01-01 UTC. Stored stamps and the expiry check both count from
// 2001, so changing this would shift the age of rows already on disk.
constexpr double kReferenceDateOffset = 978307200;

double nowSinceReferenceDate() {
  return plat::Date::now().secondsSince1970 - kReferenceDateOffset;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string lowered(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative char values other than
  // EOF, which bytes above 127 can be.
  for (auto& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::shared_ptr<UCE302ResponseDatabase> UCE302ResponseDatabase::shareDatabase() {
  return plat::SharedInstance<UCE302ResponseDatabase>::get();
}

void UCE302ResponseDatabase::resetSharedForTesting() {
  plat::SharedInstance<UCE302ResponseDatabase>::reset();
}

UCE302ResponseDatabase::UCE302ResponseDatabase() {
  const auto sandbox = ZXUSandbox::sharedInstance();
  const std::filesystem::path folder =
      std::filesystem::path(sandbox->libCachePath()) / plat::Bundle::main().bundleIdentifier();
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  // Stopping here leaves both path_ and queue_ empty. When only the opening below fails, path_ is
  // set but queue_ is still null.
  if (failure) {
    ZXU_LOG_ERROR("cannot create the folder of {}: {}", kFileName, failure.message());
    return;
  }
  path_ = (folder / kFileName).string();
  plat::Error error;
  queue_ = sqlite::DatabaseQueue::open(path_, "com.jw.UCE302ResponseDatabase", &error);
  if (!queue_) ZXU_LOG_ERROR("cannot open {}: {}", path_, error.localizedDescription());
}

UCE302ResponseDatabase::~UCE302ResponseDatabase() = default;

bool UCE302ResponseDatabase::tableExist() {
  if (!queue_) return false;
  return queue_->inDatabase([](sqlite::Database& db) {
    const auto found =
        db.executeScalar("select count(*) from sqlite_master where type = 'table' and name = ?",
                         {UCE302CacheModel::kTableName});
    return found && found->integerValue() > 0;
  });
}

bool UCE302ResponseDatabase::checkTableExistsOrCreate() {
  if (!queue_) return false;
  return queue_->inDatabase([](sqlite::Database& db) {
    // These column names must match the model's mapping and fromRow. The primary key on
    // request_key is what lets "replace into" overwrite the earlier row of the same address. A
    // table that already exists is left as it is, so a column added here does not reach existing
    // databases.
    return db.executeStatements(std::string("create table if not exists ") + UCE302CacheModel::kTableName +
                                " (request_key text primary key, redirect_key text, max_age integer, "
                                "time_stamp text)");
  });
}

// Walks the comma-separated directives and lets the first "max-age=" decide, whatever follows it.
// For "public, Max-Age=\"60\"", "public" has no equals sign and is passed over, the name matches
// once lowered, the quotes are removed and the result is 60.
std::int64_t UCE302ResponseDatabase::maxAgeFromCacheControl(const std::string& value) {
  std::string_view rest = value;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string directive = trimmed(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const auto equals = directive.find('=');
    if (equals == std::string::npos || lowered(trimmed(directive.substr(0, equals))) != "max-age") continue;
    std::string number = trimmed(directive.substr(equals + 1));
    if (number.size() >= 2 && number.front() == '"' && number.back() == '"')
      number = number.substr(1, number.size() - 2);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds);
    // Digits too large for 64 bits mean a very long life, so they give the cap; an equally
    // oversized negative number falls through to the next check and gives 0.
    if (error == std::errc::result_out_of_range && !number.empty() && number.front() != '-')
      return kMaxRedirectAge;
    // The whole text must be a number: "60s" stops at the "s" and gives 0 rather than 60.
    if (error != std::errc() || end != number.data() + number.size() || seconds <= 0) return 0;
    return std::min(seconds, kMaxRedirectAge);
  }
  return 0;
}

std::optional<UCE302CacheModel> UCE302ResponseDatabase::modelFromResponse(
    const plat::HTTPURLResponse& response) {
  if (response.statusCode != 302) return std::nullopt;
  UCE302CacheModel model;
  model.redirectURL = response.valueForHTTPHeaderField("Location");
  model.timeStamp = nowSinceReferenceDate();
  model.maxAge = maxAgeFromCacheControl(response.valueForHTTPHeaderField("Cache-Control"));
  return model;
}

void UCE302ResponseDatabase::storeCachedResponse(const plat::HTTPURLResponse& response,
                                                 const std::string& requestURL) {
  auto model = modelFromResponse(response);
  // The table check comes before queue_ is used because it also answers false when the queue is
  // null.
  if (!model || requestURL.empty() || !checkTableExistsOrCreate()) return;
  model->requestURL = requestURL;
  const auto statement = uce_replaceStatementForModel(UCE302CacheModel::mapping());
  std::vector<plat::Value> values;
  for (const auto& field : statement.boundFields)
    values.push_back(model->valueForField(field));
  queue_->inDatabase([&](sqlite::Database& db) {
    if (!db.executeUpdate(statement.sql, values)) ZXU_LOG_ERROR("存储302缓存失败：{}", db.lastErrorMessage());
  });
}

std::optional<UCE302CacheModel> UCE302ResponseDatabase::modelFromRequest(
    const std::optional<std::string>& requestURL) {
  // tableExist guards against a null queue too, and a lookup before anything was stored returns
  // nothing without creating the table.
  if (!requestURL || requestURL->empty() || !tableExist()) return std::nullopt;
  return queue_->inDatabase([&](sqlite::Database& db) -> std::optional<UCE302CacheModel> {
    const auto rows = db.executeQuery(std::string("select * from ") + UCE302CacheModel::kTableName +
                                          " where " + UCE302CacheModel::mapping().primaryKey + " = ?",
                                      {*requestURL});
    if (!rows || rows->empty()) return std::nullopt;
    auto model = UCE302CacheModel::fromRow(rows->front().dictionary());
    if (!model) ZXU_LOG_ERROR("查询302缓存失败：{}", "a column has the wrong type");
    return model;
  });
}

void UCE302ResponseDatabase::removeCachedResponseForRequest(const std::optional<std::string>& requestURL) {
  // Creating the table first keeps the delete from failing on a missing table; deleting an address
  // that has no row is not an error.
  if (!requestURL || requestURL->empty() || !checkTableExistsOrCreate()) return;
  queue_->inDatabase([&](sqlite::Database& db) {
    if (!db.executeUpdate(std::string("delete from ") + UCE302CacheModel::kTableName + " where " +
                              UCE302CacheModel::mapping().primaryKey + " = ?",
                          {*requestURL}))
      ZXU_LOG_ERROR("移除URL缓存【{}】失败：{}", *requestURL, db.lastErrorMessage());
  });
}

bool UCE302ResponseDatabase::requestIsExpired(const std::optional<UCE302CacheModel>& model) {
  if (!model || model->timeStamp == 0 || model->maxAge == 0) return true;
  // The end moment itself counts as expired: a row stamped 1000 with max age 60 is usable at
  // 1059.9 and expired at 1060.
  return model->timeStamp + static_cast<double>(model->maxAge) <= nowSinceReferenceDate();
}
