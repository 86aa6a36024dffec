#pragma once
// The group search pages' tests: the group pieces' world with the container's analytics
// recorded (MyGroupsTest), server answers made of numbered found groups, and pages opened on top
// of a home page.

#include <string>
#include <vector>

#include "im/ui/groups/GroupListItem.h"
#include "im/ui/groups/lists/MyGroupsTestSupport.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/notify/Reachability.h"

class GroupSearchTest : public MyGroupsTest {
 protected:
  void SetUp() override {
    MyGroupsTest::SetUp();
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
  }
  void TearDown() override {
    plat::Reachability::resetShared();
    MyGroupsTest::TearDown();
  }
  // Found groups `first` .. `first + count - 1` as the server lists them; group n has join
  // permission `joinPerm`.
  static plat::Value groupItems(std::uint64_t first, std::size_t count, std::int64_t joinPerm = 1) {
    plat::Value::Array items;
    for (std::size_t i = 0; i < count; ++i) {
      const auto gid = first + i;
      items.push_back(plat::Value::dictionary({{"gid", gid},
                                               {"gno", std::to_string(gid)},
                                               {"gname", "group " + std::to_string(gid)},
                                               {"convid", "g" + std::to_string(gid)},
                                               {"member_num", 3},
                                               {"request_policy", joinPerm},
                                               {"introduction", ""}}));
    }
    return plat::Value(std::move(items));
  }
  static std::vector<std::uint64_t> gids(const std::vector<GroupListItem>& groups) {
    std::vector<std::uint64_t> out;
    for (const auto& g : groups)
      out.push_back(g.gid);
    return out;
  }
  static std::vector<std::uint64_t> range(std::uint64_t first, std::size_t count) {
    std::vector<std::uint64_t> out;
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(first + i);
    return out;
  }
  // The page on top of a [home] stack, shown and settled.
  template <class Page>
  std::shared_ptr<Page> open(std::shared_ptr<Page> page) {
    auto home = std::make_shared<plat::ViewController>();
    home->setTitle("home");
    navigation = showPage(home);
    navigation->pushViewController(page, false);
    settleAll();
    return page;
  }
  std::string top() const {
    const auto page = navigation->topViewController();
    return page->title() == "home" ? "home" : page->className();
  }
  std::vector<std::string> callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : groupsSdk->calls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
};
