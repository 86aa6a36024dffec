#pragma once
// A page's list of rows that its cell handlers may change (the platform's mutable array): a
// page hands it to its chain as its data, and a handler that removes a row removes it here.
// A plain array works as read-only data.

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Object.h"
#include "platform/base/Value.h"

class ForumMutableList : public plat::Object {
 public:
  std::string className() const override { return "NSMutableArray"; }

  static std::shared_ptr<ForumMutableList> with(std::vector<plat::Value> items) {
    auto list = std::make_shared<ForumMutableList>();
    list->items = std::move(items);
    return list;
  }
  // The rows of a page's data: the list's items, an array's elements, else none.
  static const std::vector<plat::Value>& itemsOf(const plat::Value& data) {
    if (const auto list = data.as<ForumMutableList>()) return list->items;
    return data.arrayItems();
  }

  std::vector<plat::Value> items;
};
