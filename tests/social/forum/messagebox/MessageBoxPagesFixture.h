/*
 * Lets tests open the pages as a user would and see where a tap leads. The screen factory is given
 * makers for three screens, and each page they make lands in `opened` with its arguments. A test
 * sets the counters, puts a page in the window, drives it through `ui` and calls runLoads once
 * refreshes have begun. setCounters and runLoads note the request count before they act and wait
 * for requests beyond it, so earlier traffic does not satisfy them.
 */
#pragma once
// The message-box pages in a visible window over the loopback services: counters set by one
// poll, the network reachable, and the post detail and reply pages recorded as they open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MessageBoxFixture.h"
#include "platform/notify/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "social/forum/common/ForumScreenFactory.h"
#include "social/forum/messagebox/MyMessageBoxChildViewController.h"
#include "support/ui/UIDriver.h"
#include "uikit/QYVPullToRefresh.h"

// A page the screen factory made, with the arguments it was made with.
class RecordedPage : public plat::ViewController {
 public:
  RecordedPage(std::string name, plat::Value arguments)
      : name(std::move(name)), arguments(std::move(arguments)) {}
  // Answers with the registered screen name, so a test can tell the recorded pages apart although
  // they share one class.
  std::string className() const override { return name; }
  std::string name;
  plat::Value arguments;
};

class MessageBoxPagesTest : public MessageBoxTest {
 protected:
  static constexpr const char* kPraises = "/v0.1/interactions/user_irt_list/tome/PRAISE/FORUM/5";
  static constexpr const char* kMentions = "/v0.1/interactions/user_irt_list/tome/AT/FORUM/5";
  static constexpr const char* kComments = "/v0.1/comments/list/tome/FORUM/5";
  static constexpr const char* kReplies = "/v0.2/threads/user/5";

  void SetUp() override {
    MessageBoxTest::SetUp();
    window->makeKeyAndVisible();
    setReachable(true);
    for (const char* name : {"PostDetailViewController", "PostReplyViewController", "QYVWebViewController"})
      ForumScreenFactory::registerScreen(name, [this, name](const plat::Value& arguments) {
        auto page = std::make_shared<RecordedPage>(name, arguments);
        opened.push_back(page);
        return page;
      });
  }
  // The order matters: the page leaves the window and its work settles while the services still
  // answer. The factory is reset because its makers hold `this` and would outlive the fixture.
  void TearDown() override {
    ui.runAnimations();
    window->setRootViewController(nullptr);
    ui.settle();
    ForumScreenFactory::reset();
    MessageBoxTest::TearDown();
  }

  static void setReachable(bool reachable) {
    plat::Reachability::shared()->startMonitoring();
    plat::Reachability::shared()->setStatus(reachable ? plat::Reachability::Status::ReachableViaWiFi
                                                      : plat::Reachability::Status::NotReachable);
  }
  // One poll that leaves the counters at these values.
  void setCounters(std::uint64_t thread, std::uint64_t comment, std::uint64_t mention, std::uint64_t praise) {
    // The mention counter is the sum of the three at_ counts, so the other two are 0 and at_object
    // alone carries the value.
    server.respond("GET", "/v0.1/counters/unread/FORUM/5", 200,
                   R"({"at_object": )" + std::to_string(mention) +
                       R"(, "at_comment": 0, "at_thread": 0, "comment": )" + std::to_string(comment) +
                       R"(, "praise": )" + std::to_string(praise) + "}");
    server.respond("GET", "/v0.2/counters/unread", 200, R"({"uid": 5, "thread_num": )" + std::to_string(thread) + "}");
    const std::size_t sent = server.requestCount();
    box->getUnreadCountFromNet();
    // A poll is two requests, one to each service.
    ASSERT_TRUE(answered(sent + 2));
    ASSERT_EQ(box->getUnreadThreadNum(), thread);
    ASSERT_EQ(box->getUnreadCommentNum(), comment);
    ASSERT_EQ(box->getUnreadMentionNum(), mention);
    ASSERT_EQ(box->getUnreadPraiseNum(), praise);
  }
  // Lets the refreshes that have begun send their `requests` loads, and waits for the answers.
  void runLoads(std::size_t requests) {
    // Counted before the clock moves, since moving it is what sends the loads.
    const std::size_t sent = server.requestCount();
    time.advance(std::chrono::seconds(1));
    ui.settle();
    ASSERT_TRUE(answered(sent + requests));
    ui.settle();
  }
  static bool refreshing(const MyMessageBoxChildViewController& page) {
    const auto control = PullToRefresh::refreshControl(*page.contentTableView());
    return control && control->isRefreshing();
  }

  // Declared before `ui`, which is built from it: members are initialised in the order of their
  // declaration.
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  UIDriver ui{window};
  std::vector<std::shared_ptr<RecordedPage>> opened;
};
