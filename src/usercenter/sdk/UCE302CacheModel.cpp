/*
 * Turns one remembered redirect into a table row and back. The field-to-column map drives the
 * write: the statement lists the stored fields in order, and valueForField supplies each one's
 * value in that same order. Reading uses literal column names instead, so a renamed column must
 * change both in the map and in fromRow.
 */
#include "usercenter/sdk/UCE302CacheModel.h"

#include <algorithm>

UCEReplaceStatement uce_replaceStatementForModel(const UCESQLiteModelMapping& mapping) {
  std::vector<std::string> fields = mapping.fieldNames;
  std::sort(fields.begin(), fields.end());
  UCEReplaceStatement statement;
  std::string columns;
  std::string marks;
  for (const auto& field : fields) {
    std::string column = field;
    // A field without an entry keeps its own name as the column; an entry holding nothing drops
    // the field from columns, marks and boundFields alike, keeping the three aligned.
    if (const auto found = mapping.columnForField.find(field); found != mapping.columnForField.end()) {
      if (!found->second) continue;
      column = *found->second;
    }
    if (!columns.empty()) columns += ", ", marks += ", ";
    columns += column;
    marks += "?";
    statement.boundFields.push_back(field);
  }
  // For the redirect model this gives "replace into uce_cache_302response (max_age, redirect_key,
  // request_key, time_stamp) values (?, ?, ?, ?)".
  statement.sql = "replace into " + mapping.tableName + " (" + columns + ") values (" + marks + ")";
  return statement;
}

const UCESQLiteModelMapping& UCE302CacheModel::mapping() {
  static const UCESQLiteModelMapping value{kTableName,
                                           {"requestURL", "redirectURL", "maxAge", "timeStamp"},
                                           {{"requestURL", "request_key"},
                                            {"redirectURL", "redirect_key"},
                                            {"maxAge", "max_age"},
                                            {"timeStamp", "time_stamp"}},
                                           "request_key"};
  return value;
}

plat::Value UCE302CacheModel::valueForField(const std::string& field) const {
  if (field == "requestURL") return requestURL;
  if (field == "redirectURL") return redirectURL;
  if (field == "maxAge") return static_cast<long long>(maxAge);
  // Written as text to suit the text column; fromRow accepts text or a number back.
  if (field == "timeStamp") return std::to_string(timeStamp);
  return {};
}

std::optional<UCE302CacheModel> UCE302CacheModel::fromRow(const plat::Value& row) {
  if (!row.isDictionary()) return std::nullopt;
  const auto& request = row["request_key"];
  const auto& redirect = row["redirect_key"];
  const auto& age = row["max_age"];
  const auto& stamp = row["time_stamp"];
  if (!request.isString() || !(redirect.isString() || redirect.isNull()) ||
      !(age.isNumber() || age.isNull()) || !(stamp.isString() || stamp.isNumber() || stamp.isNull()))
    return std::nullopt;
  UCE302CacheModel model;
  model.requestURL = request.stringValue();
  model.redirectURL = redirect.isNull() ? std::string() : redirect.stringValue();
  // A null age or stamp becomes 0, which requestIsExpired treats as expired.
  model.maxAge = age.isNull() ? 0 : age.integerValue();
  model.timeStamp = stamp.isNull() ? 0 : stamp.doubleValue();
  return model;
}
