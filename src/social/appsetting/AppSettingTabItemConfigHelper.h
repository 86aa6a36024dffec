#pragma once
// The newest tab-item number the main tab shell reported: the count of available tab items that
// are neither in the user's selection nor offered already in the tab editor. Queries made while
// one request is under way join it, and its one answer serves them all; there is no cached
// answer and no time-out (the shell answers only while its editable tabs are on). A number that
// arrives without a query (the tab editor reports 0 after a save) is stored and announced the
// same way. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct NewItemLatestNumberQueryBlock {
  std::function<void(std::uint64_t)> block;
};

class AppSettingTabItemConfigHelper {
 public:
  static void asyncQueryNewTabItemLatestNumber(std::function<void(std::uint64_t)> callback);
  static void saveNewTabItemLatestNumberAndNotifyQueryResult(std::uint64_t number);
  static std::uint64_t newTabItemLatestNumber();
  // Whether a request waits for its answer (tests).
  static bool isQueryPending();

  static void reset();
};
