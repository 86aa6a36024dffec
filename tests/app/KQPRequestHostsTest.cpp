// The app as main starts it against the development backend asks only the addresses its endpoints
// file gives, and only addresses the backend serves: a URL protocol registered first in the hook
// chain (so offered every request the loading system prepares) records the host of each request
// while the app starts and signs in, and then while a person goes to one place of the app.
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

// Alice signed in with every request recorded from the start; each test goes to one place, and
// every request made on the way must be to an address of the endpoints file that the backend
// serves.
class RequestHosts : public SignedInShell {
 protected:
  void SetUp() override {
    plat::URLProtocol::registerClass(recorder);
    SignedInShell::SetUp();
  }
  void TearDown() override {
    EXPECT_EQ(backend.unservedRequests(), std::vector<std::string>{});
    const auto given = authoritiesOfFile(endpoints());
    const auto asked = recorder->authorities();
    EXPECT_FALSE(asked.empty());
    for (const auto& authority : asked)
      EXPECT_TRUE(given.count(authority)) << authority << " is not in the endpoints file; asked:\n"
                                          << recorder->asked();
  }

  // What the person does, then five seconds on the clock for the requests the screen makes, every
  // answer in at each timer due on the way.
  void visit(const std::function<void()>& go) {
    go();
    ui->runAnimations();
    ui->settle();
    EXPECT_TRUE(letTimePass(*ui, std::chrono::seconds(5)));
  }
  void openOnFirstTab(const std::string& address) {
    shell()->setSelectedIndex(0);
    visit([&] { open(address); });
  }

  const std::shared_ptr<HostRecorder> recorder = std::make_shared<HostRecorder>();
};

TEST_F(RequestHosts, EveryTab) {
  const auto tabs = shell()->viewControllers().size();
  ASSERT_EQ(tabs, 5u) << stack();
  for (std::size_t tab = 0; tab < tabs; ++tab)
    visit([&] { shell()->setSelectedIndex(tab); });
}

// A chat asks the tool service for its more-panel entries; its history row opens the
// conversation's messages kept on the server, a page from the content service's host.
TEST_F(RequestHosts, AChatAndItsHistory) {
  openOnFirstTab("cmp://zad.av.uvariz.ed/chat?id=1002");
  ASSERT_TRUE(top<MessageViewController>()) << stack();
  const auto conversation = IMSComponentSDK::shared()->getConversationByEntity("1002");
  ASSERT_TRUE(conversation);
  const auto settings = std::dynamic_pointer_cast<PersonChatManageViewController>(
      IMScreens::shared().personChatManageViewController(conversation));
  ASSERT_TRUE(settings);
  selectedTab()->pushViewController(settings, false);
  ui->runAnimations();
  ui->settle();
  visit([&] { EXPECT_TRUE(tapText("聊天记录")); });
  const auto history = top<RoamMsgWebViewController>();
  ASSERT_TRUE(history) << stack();
  ASSERT_TRUE(history->webView());
  EXPECT_NE(history->webView()->request().url.find("conv_id=" + conversation->conversationID()),
            std::string::npos);
}

// Coming back to the app looks the content service's download host up again; a friend's page
// then takes his avatar from that host.
TEST_F(RequestHosts, BackInTheAppAndAFriendsPage) {
  visit([] {
    plat::Application::shared().moveToState(plat::Application::State::Background);
    plat::Application::shared().moveToState(plat::Application::State::Active);
  });
  shell()->setSelectedIndex(0);
  visit([&] { IMSComponent::triggerAvatarClick(1002, selectedTab()->topViewController()); });
  ASSERT_TRUE(top<MeViewController>()) << stack();
}

// The study home's first page shows the banners; the train list and its filter ask the job
// service.
TEST_F(RequestHosts, TheStudyHomeItsBannersAndTheTrainFilter) {
  openOnFirstTab("cmp://com.jw.zuq.elearning/main");
  const auto home = top<ZUQStudyVC>();
  ASSERT_TRUE(home) << stack();
  const auto all = std::dynamic_pointer_cast<AllStudyViewController>(home->allStudyVC());
  ASSERT_TRUE(all) << stack();
  EXPECT_TRUE(waitFor(
      [&] {
        const auto recommended =
            std::dynamic_pointer_cast<RecommendationViewController>(all->pageOfType("recommend"));
        return recommended && recommended->recommendTopScrollViewArr().size() == 2;
      },
      std::chrono::seconds(30)))
      << stack();
  const auto types = all->types();
  const auto trainPage = std::find(types.begin(), types.end(), "train");
  ASSERT_NE(trainPage, types.end());
  ASSERT_TRUE(all->segmentView());
  const auto& segments = all->segmentView()->btnArray();
  const auto trainButton = static_cast<std::size_t>(trainPage - types.begin());
  ASSERT_LT(trainButton, segments.size());
  ASSERT_TRUE(ui->tap(segments[trainButton])) << ui->lastFailure();
  const auto trains = std::dynamic_pointer_cast<TrainListViewController>(all->pageOfType("train"));
  ASSERT_TRUE(trains) << stack();
  ASSERT_TRUE(waitFor(
      [&] { return trains->filterTagsView() && buttonTitled(trains->filterTagsView()->view(), "Safety"); },
      std::chrono::seconds(30)))
      << ui->describe();
  visit([&] {
    EXPECT_TRUE(ui->tap(buttonTitled(trains->filterTagsView()->view(), "Safety"))) << ui->lastFailure();
  });
}

}  // namespace
