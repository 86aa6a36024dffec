// The app as main starts it against the development backend asks only the addresses its endpoints
// file gives: a URL protocol registered first in the hook chain (so offered every request the
// loading system prepares) records the host of each request while the app starts, signs in, shows
// each tab, opens a chat and its history, leaves the app and comes back, opens a friend's page,
// and opens the study home with its banners and the train list, whose filter she uses.
#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>

#include "app/MainShellFixture.h"
#include "elearning/catalogue/screens/RecommendationViewController.h"
#include "elearning/shell/AllStudyViewController.h"
#include "elearning/shell/ZUQStudyVC.h"
#include "elearning/training/certification/TrainListViewController.h"
#include "im/ui/chatsettings/PersonChatManageViewController.h"
#include "im/ui/chatsettings/RoamMsgWebViewController.h"
#include "im/ui/component/IMSComponent.h"
#include "im/ui/component/IMScreens.h"
#include "platform/app/Application.h"
#include "platform/net/URL.h"
#include "platform/net/URLProtocol.h"
#include "platform/ui/Button.h"
#include "social/me/ui/MeViewController.h"

namespace {

// Sees every http(s) request offered to the hook chain and takes none.
class HostRecorder : public plat::URLProtocol {
 public:
  bool canInitWithRequest(const plat::URLRequest& request) const override {
    const auto url = request.parsedURL();
    if (!url || (url->scheme() != "http" && url->scheme() != "https")) return false;
    std::lock_guard lock(mutex_);
    asked_.insert(url->scheme() + "://" + url->authority() + " (" + request.url + ")");
    authorities_.insert(url->authority());
    return false;
  }
  void startLoading(plat::URLRequest&) override {}

  std::set<std::string> authorities() const {
    std::lock_guard lock(mutex_);
    return authorities_;
  }
  std::string asked() const {
    std::lock_guard lock(mutex_);
    std::string out;
    for (const auto& line : asked_)
      out += line + "\n";
    return out;
  }

 private:
  mutable std::mutex mutex_;
  mutable std::set<std::string> authorities_;
  mutable std::set<std::string> asked_;
};

// Every "host:port" the endpoints file names: its URLs' and the IM access server's.
void collectAuthorities(const plat::Value& value, std::set<std::string>& out) {
  if (value.isString()) {
    if (const auto url = plat::URL::parse(value.stringValue()); url && !url->host().empty())
      out.insert(url->authority());
  } else if (const auto* list = value.asArray()) {
    for (const auto& item : *list)
      collectAuthorities(item, out);
  } else if (const auto* dictionary = value.asDictionary()) {
    for (const auto& [key, item] : *dictionary)
      collectAuthorities(item, out);
  }
}

std::set<std::string> authoritiesOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const plat::Value endpoints = plat::Value::fromJSON(text.str());
  std::set<std::string> out;
  collectAuthorities(endpoints, out);
  const plat::Value& im = endpoints["im"];
  out.insert(im["host"].stringValue() + ":" + std::to_string(im["port"].integerValue()));
  return out;
}

// The texts of every label under `view`, one a line.
std::string shownText(const plat::ViewPtr& view) {
  if (!view) return {};
  std::string out;
  if (const auto label = std::dynamic_pointer_cast<plat::Label>(view)) out += label->text() + "\n";
  for (const auto& sub : view->subviews())
    out += shownText(sub);
  return out;
}

// The first button under `view` with that title.
std::shared_ptr<plat::Button> buttonTitled(const plat::ViewPtr& view, const std::string& title) {
  if (!view) return nullptr;
  if (const auto button = std::dynamic_pointer_cast<plat::Button>(view);
      button && button->titleForState(plat::kStateNormal) == title)
    return button;
  for (const auto& sub : view->subviews())
    if (auto found = buttonTitled(sub, title)) return found;
  return nullptr;
}

std::set<std::string> trainTitles(const TrainListViewController& list) {
  std::set<std::string> titles;
  for (const auto& train : list.tableViewDataArr())
    if (train) titles.insert(train->title());
  return titles;
}

TEST_F(MainShell, EveryRequestGoesToAnAddressOfTheEndpointsFile) {
  const auto recorder = std::make_shared<HostRecorder>();
  plat::URLProtocol::registerClass(recorder);
  launchAsMainDoes();
  signInAsAlice();
  UIDriver ui(delegate->window());
  ui.settle();
  ASSERT_TRUE(shell()) << stack();
  // One stop of the walk: what the person does, then five seconds on the clock for the requests
  // the screen makes, every answer in at each timer due on the way.
  const auto visit = [&](const std::function<void()>& go) {
    go();
    ui.runAnimations();
    ui.settle();
    EXPECT_TRUE(letTimePass(ui, std::chrono::seconds(5)));
  };
  const auto tabs = shell()->viewControllers().size();
  ASSERT_EQ(tabs, 5u) << stack();
  for (std::size_t tab = 0; tab < tabs; ++tab)
    visit([&] { shell()->setSelectedIndex(tab); });

  // A chat asks the tool service for its more-panel entries.
  shell()->setSelectedIndex(0);
  const auto first = selectedTab();
  ASSERT_TRUE(first);
  visit([&] {
    KQPWendel::instance()->goPage(
        plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(first->topViewController())}}),
        "cmp://zad.av.uvariz.ed/chat?id=1002");
  });
  ASSERT_TRUE(std::dynamic_pointer_cast<MessageViewController>(first->topViewController())) << stack();

  // The chat's settings, and their history row: the conversation's messages kept on the server.
  const auto conversation = IMSComponentSDK::shared()->getConversationByEntity("1002");
  ASSERT_TRUE(conversation);
  const auto settings = std::dynamic_pointer_cast<PersonChatManageViewController>(
      IMScreens::shared().personChatManageViewController(conversation));
  ASSERT_TRUE(settings);
  first->pushViewController(settings, false);
  ui.runAnimations();
  ui.settle();
  visit([&] { EXPECT_TRUE(ui.selectRow(settings->tableView(), 3, 0)) << ui.lastFailure(); });
  const auto history = std::dynamic_pointer_cast<RoamMsgWebViewController>(first->topViewController());
  ASSERT_TRUE(history) << stack();
  ASSERT_TRUE(history->webView());
  EXPECT_NE(history->webView()->request().url.find("conv_id=" + conversation->conversationID()),
            std::string::npos);
  // The page shows the chat's kept messages: the backend took the page's token. On a busy
  // machine the page may still be on its way from the backend.
  EXPECT_TRUE(support::runMainUntil(
      support::Pump::Settle,
      [&] { return shownText(history->webView()).find("Yes, in ten minutes.") != std::string::npos; },
      std::chrono::seconds(30)))
      << shownText(history->webView());

  // The person leaves the app and comes back to it, which looks the content service's download
  // host up again, then opens a friend's page, whose avatar comes from that host.
  visit([] {
    plat::Application::shared().moveToState(plat::Application::State::Background);
    plat::Application::shared().moveToState(plat::Application::State::Active);
  });
  visit([&] { IMSComponent::triggerAvatarClick(1002, first->topViewController()); });
  ASSERT_TRUE(std::dynamic_pointer_cast<MeViewController>(first->topViewController())) << stack();

  // The study home: its first page shows the banners, and the train list's filter keeps the
  // trains of the category she taps. The clock moves only while nothing is on the wire.
  const auto waitFor = [&](const std::function<bool()>& done) {
    return waitForAnswers(ui, done, std::chrono::seconds(30));
  };
  KQPWendel::instance()->goPage(
      plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(first->topViewController())}}),
      "cmp://com.jw.zuq.elearning/main");
  ui.runAnimations();
  ui.settle();
  const auto home = std::dynamic_pointer_cast<ZUQStudyVC>(first->topViewController());
  ASSERT_TRUE(home) << stack();
  const auto all = std::dynamic_pointer_cast<AllStudyViewController>(home->allStudyVC());
  ASSERT_TRUE(all) << stack();
  // Expectations, not assertions, so the unserved addresses below are still named.
  EXPECT_TRUE(waitFor([&] {
    const auto recommended =
        std::dynamic_pointer_cast<RecommendationViewController>(all->pageOfType("recommend"));
    return recommended && recommended->recommendTopScrollViewArr().size() == 2;
  })) << stack();
  const auto types = all->types();
  const auto trainPage = std::find(types.begin(), types.end(), "train");
  ASSERT_NE(trainPage, types.end());
  ASSERT_TRUE(all->segmentView());
  const auto& segments = all->segmentView()->btnArray();
  const auto trainButton = static_cast<std::size_t>(trainPage - types.begin());
  ASSERT_LT(trainButton, segments.size());
  ASSERT_TRUE(ui.tap(segments[trainButton])) << ui.lastFailure();
  const auto trains = std::dynamic_pointer_cast<TrainListViewController>(all->pageOfType("train"));
  ASSERT_TRUE(trains) << stack();
  const bool filterShown = waitFor([&] {
    return trains->filterTagsView() && buttonTitled(trains->filterTagsView()->view(), "Safety") &&
           trainTitles(*trains).size() == 3;
  });
  EXPECT_TRUE(filterShown) << ui.describe();
  if (filterShown) {
    EXPECT_TRUE(ui.tap(buttonTitled(trains->filterTagsView()->view(), "Safety"))) << ui.lastFailure();
    EXPECT_TRUE(waitFor([&] { return trainTitles(*trains) == std::set<std::string>{"Lab safety 2025"}; }))
        << ui.describe();
  }

  // Every one of them was a request the backend serves.
  EXPECT_EQ(backend.unservedRequests(), std::vector<std::string>{});

  const auto given = authoritiesOfFile(endpoints());
  const auto asked = recorder->authorities();
  EXPECT_FALSE(asked.empty());
  for (const auto& authority : asked)
    EXPECT_TRUE(given.count(authority)) << authority << " is not in the endpoints file; asked:\n"
                                        << recorder->asked();
}

}  // namespace
