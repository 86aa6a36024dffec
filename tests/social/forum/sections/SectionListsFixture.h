/*
 * Holds the setup the section list tests share, built so that a test decides when and how a list
 * request is answered. A page under test reaches the service double through ForumServiceManager;
 * the double stores the request with its two callbacks, and the test later runs one of them.
 * Screens opened on the way are made by ForumScreenFactory, whose recorders add them to a list
 * with their arguments. The managers, settings and user involved are shared by the process, so the
 * fixture's destructor resets them after the pages are gone.
 */
#pragma once
// The section list pages on the forum screen fixture: a section service double that records
// every list request and answers when the test says so, a reachable network, a signed-in
// reader, and a recorder in place of the section home page.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/common/ForumScreenFixture.h"
#include "social/forum/sdk/ForumSectionProtocol.h"
#include "social/forum/sdk/ForumServiceManager.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCMacToken.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCUser.h"

class FakeSectionService : public ForumSectionProtocol {
 public:
  // One list request as the page made it, with the callbacks that will answer it. The name tells
  // which service method was called.
  struct Call {
    std::string name;
    std::uint32_t page = 0;
    std::uint32_t size = 0;
    bool forced = false;
    Sections success;
    forum::Failure failure;
  };

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& call : calls)
      out.push_back(call.name);
    return out;
  }
  // Answers the request at this index, in any order the test likes, so late and crossed replies
  // can be played. An empty optional passes on a reply without a list, which differs from an empty
  // list. An index out of range throws.
  void succeed(std::size_t index, std::optional<std::vector<ForumSectionInfo>> sections) {
    calls.at(index).success(sections);
  }
  // With no request recorded, size() - 1 wraps round to a huge index and at() throws, which fails
  // the test.
  void succeedLast(std::optional<std::vector<ForumSectionInfo>> sections) {
    succeed(calls.size() - 1, sections);
  }
  // Needs at least one recorded request, since back() on an empty vector is undefined.
  void failLast() { calls.back().failure(plat::Error("FORUM", 500)); }

  // The methods with empty bodies neither record nor answer, so a page that waits on one of them
  // goes on waiting.
  void createSection(const ForumSectionInfo&, Section, forum::Failure) override {}
  std::optional<ForumSectionInfo> createSectionSync(const ForumSectionInfo&, plat::Error*) override {
    return {};
  }
  void editSectionInfo(const std::string&, const ForumSectionInfo&, Section, forum::Failure) override {}
  void getSectionInfo(const std::string&, Section, forum::Failure) override {}
  std::optional<ForumSectionInfo> getSectionInfoAsyc(const std::string&, plat::Error*) override { return {}; }
  void getTagList(bool, std::uint32_t, std::uint32_t, Tags, forum::Failure) override {}
  void getMyFollowSectionList(bool, std::uint32_t page, std::uint32_t size, Sections success,
                              forum::Failure failure) override {
    // This method has no force parameter, so false stands in the record. The first flag is not
    // recorded, and a test cannot check it here.
    calls.push_back({"follow", page, size, false, std::move(success), std::move(failure)});
  }
  void getMyManageSectionList(bool, std::uint32_t page, std::uint32_t size, Sections success,
                              forum::Failure failure) override {
    calls.push_back({"manage", page, size, false, std::move(success), std::move(failure)});
  }
  void getHotSectionListFromDB(bool, std::uint32_t page, std::uint32_t size, bool isForceRequest,
                               Sections success, forum::Failure failure) override {
    // Recorded under its own name, apart from "hot", so a test can tell a stored-list request from
    // a direct one and see whether it was forced.
    calls.push_back({"hotDB", page, size, isForceRequest, std::move(success), std::move(failure)});
  }
  void getHotSectionList(bool, std::uint32_t page, std::uint32_t size, Sections success,
                         forum::Failure failure) override {
    calls.push_back({"hot", page, size, false, std::move(success), std::move(failure)});
  }
  void searchSectionList(const std::string&, const std::string&, std::uint32_t, std::uint32_t, bool, Sections,
                         forum::Failure) override {}
  void getCategoryList(bool, std::uint32_t, std::uint32_t, Categories, forum::Failure) override {}
  void getSectionListByCategoryId(const std::string&, bool, std::uint32_t, std::uint32_t, Sections,
                                  forum::Failure) override {}

  // Kept in the order of the requests and not removed when answered, so an index stays valid
  // through the whole test.
  std::vector<Call> calls;
};

// Frames computed from fractions differ from their sums in the last bits.
#define EXPECT_NEAR_RECT(actual, expected)                  \
  do {                                                      \
    const plat::Rect a_ = (actual), e_ = (expected);        \
    EXPECT_NEAR(a_.x(), e_.x(), 1e-9) << #actual;           \
    EXPECT_NEAR(a_.y(), e_.y(), 1e-9) << #actual;           \
    EXPECT_NEAR(a_.width(), e_.width(), 1e-9) << #actual;   \
    EXPECT_NEAR(a_.height(), e_.height(), 1e-9) << #actual; \
  } while (false)

// A page a row or a menu opened, with what it was made with.
class RecordedPage : public plat::ViewController {
 public:
  RecordedPage(std::string name, plat::Value with) : name_(std::move(name)), arguments(std::move(with)) {}
  std::string className() const override { return name_; }
  std::string name_;
  plat::Value arguments;
};

// Base for tests that open section pages as a signed-in reader on a reachable network.
class SectionListsTest : public ForumScreenTest {
 protected:
  static constexpr std::uint64_t kReader = 1001;

  SectionListsTest() {
    ForumServiceManager::currentManager()->setSectionService(service);
    plat::Reachability::shared()->startMonitoring();
    // Set by hand after monitoring starts, so the tests do not depend on the network of the
    // machine they run on.
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    signIn(kReader);
    for (const char* name : {"SectionHomePageViewController"})
      recordScreen(name);
  }
  // Animations are finished and the window emptied before the shared state is reset. In the other
  // order, a page still alive could run against a missing user or a new service manager.
  ~SectionListsTest() override {
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
    ForumScreenFactory::reset();
    ForumComponentSettings::reset();
    UCManager::setCurrentUser(nullptr);
    ForumServiceManager::resetShared();
  }

  // The factory function captures the fixture, which is why the destructor resets the factory.
  // Pages are held in opened, so a test can still read them after they are popped.
  void recordScreen(const std::string& name) {
    ForumScreenFactory::registerScreen(name, [this, name](const plat::Value& arguments) {
      auto page = std::make_shared<RecordedPage>(name, arguments);
      opened.push_back(page);
      return page;
    });
  }
  // A current user is built from both a user with an id and a token with a key. The token texts
  // are placeholders and no server checks them here.
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access");
    token->setMacKey("key");
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    current->setMacToken(token);
    UCManager::setCurrentUser(current);
  }
  // The id fills the other fields, so one argument gives a distinct section: "7" becomes "Section
  // 7", "About 7" and "img-7".
  static ForumSectionInfo section(const std::string& id, const std::string& name = "",
                                  std::int64_t role = 3) {
    ForumSectionInfo info;
    info.uuid = id;
    info.name = name.empty() ? "Section " + id : name;
    info.intro = "About " + id;
    info.imageID = "img-" + id;
    info.role = role;
    return info;
  }
  // Sections "<prefix>0" … "<prefix>(n-1)".
  static std::vector<ForumSectionInfo> sections(const std::string& prefix, std::size_t n) {
    std::vector<ForumSectionInfo> out;
    for (std::size_t i = 0; i < n; ++i)
      out.push_back(section(prefix + std::to_string(i)));
    return out;
  }
  // A section without an id gives an empty string instead of being skipped, so positions match
  // those in the list.
  static std::vector<std::string> idsOf(const std::vector<ForumSectionInfo>& list) {
    std::vector<std::string> out;
    for (const auto& s : list)
      out.push_back(s.uuid.value_or(""));
    return out;
  }
  // Runs the pull controls' animations, whose ends start the loads.
  void animate() { ui.runAnimations(); }

  // Initialised before the constructor body runs, which hands it to the service manager.
  std::shared_ptr<FakeSectionService> service = std::make_shared<FakeSectionService>();
  std::vector<std::shared_ptr<RecordedPage>> opened;
};
