#pragma once
// What the two certification models share: their call and the reading of their stored rows.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "appframework/ActiveObject.h"
#include "appframework/Message.h"

namespace autheList {

// A certification call of `responder` to "v6/<project>/<resource>" with the signed-in account as
// "userid" and the given parameters, after cancelling the pending calls of the response class.
void send(const std::shared_ptr<appfw::MessageResponder>& responder, const char* resource,
          const char* responseClass, const std::vector<std::pair<const char*, std::string>>& params);

// The stored rows filed under `fileClass` and `key`, as dictionaries (none when nothing usable
// is stored).
std::vector<plat::Value> storedRows(std::string_view fileClass, const std::string& key);

template <class T>
std::vector<std::shared_ptr<T>> readRows(std::string_view fileClass, const std::string& key) {
  std::vector<std::shared_ptr<T>> rows;
  for (const auto& item : storedRows(fileClass, key))
    if (auto row = appfw::ActiveObject::fromDictionaryAs<T>(item)) rows.push_back(std::move(row));
  return rows;
}

template <class T>
std::vector<appfw::ActiveObjectPtr> asObjects(const std::vector<std::shared_ptr<T>>& rows) {
  return {rows.begin(), rows.end()};
}

}  // namespace autheList
