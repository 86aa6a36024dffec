#pragma once
// The section home of section "s1" pushed over a root page, on the loopback forum and
// interaction server of the post pages: doubles for every page it opens (the editor double
// also sends failed posts again and records it), helpers for the server's section and posts, and
// readers of the timeline, the toasts and the navigation bar.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/ForumComponentSettings.h"
#include "social/forum/common/ForumPostResending.h"
#include "social/forum/post/PostPagesFixture.h"
#include "social/forum/section/SectionHomePageViewController.h"
#include "support/RunMainUntil.h"

// The post editor as the home page reaches it: it records what it was given and, when asked to
// send again, starts the post anew as the real editor does.
class EditorDouble : public OpenedPage, public ForumPostResending {
 public:
  using OpenedPage::OpenedPage;
  void fillPostContentForResend(const std::vector<plat::Value>& images, const std::string& text) override {
    filledImages = images.size();
    filledText = text;
  }
  void resendPost(const std::shared_ptr<UIForumSendingPostInfo>& post) override {
    ++resends;
    plat::NotificationCenter::defaultCenter()->post("SendPostStart", plat::Value(post));
  }
  std::size_t filledImages = 0;
  std::string filledText;
  int resends = 0;
};

class SectionHomeTest : public PostPagesTest {
 protected:
  static constexpr const char* kSection = "GET forums/s1";
  static constexpr const char* kPosts = "GET timelines/forum/s1";
  static constexpr const char* kCounters = "POST counters/object/FORUM/OBJECT";
  using Home = TeamHomeWithAttentionViewController;

  void SetUp() override {
    PostPagesTest::SetUp();
    for (const char* name : {"SectionInfoViewController", "SectionMemberListViewController"})
      ForumScreenFactory::registerScreen(name, [this, name](const plat::Value& arguments) {
        auto page = std::make_shared<OpenedPage>(name, arguments);
        opened.push_back(page);
        return page;
      });
    ForumScreenFactory::registerScreen("PostEditorViewController", [this](const plat::Value& arguments) {
      auto page = std::make_shared<EditorDouble>("PostEditorViewController", arguments);
      opened.push_back(page);
      editors.push_back(page);
      return page;
    });
    answer(kCounters, R"({"items": []})");
  }
  void TearDown() override {
    PostPagesTest::TearDown();
    ForumComponentSettings::reset();
  }

  static std::string sectionJSON(std::uint32_t status = 0, int role = 3, const std::string& extra = "") {
    return R"({"id": "s1", "name": "Section one", "intro": "About us", "image_id": "img1", "status": )" +
           std::to_string(status) + R"(, "role": )" + std::to_string(role) + extra + "}";
  }
  // Posts of activity times one second apart, the newest first.
  static std::string timedPostsJSON(const std::vector<std::string>& postIds, int firstSecond = 59) {
    std::vector<std::string> items;
    int second = firstSecond;
    for (const auto& id : postIds) {
      const std::string s = (second < 10 ? "0" : "") + std::to_string(second);
      items.push_back(postJSON(id, 1, 0, "2026-12-27T10:00:" + s + ".000+0800"));
      second = second > 0 ? second - 1 : 0;
    }
    return itemsJSON(items);
  }

  // Pushes the home page over a root page and lets its first load start.
  void open(bool hidesBottomBar = true) {
    root = std::make_shared<OpenedPage>("Root", plat::Value());
    navigation = ui.showInNavigation(root);
    home = std::make_shared<SectionHomePageViewController>("s1");
    home->setHidesBottomBarWhenPushed(hidesBottomBar);
    navigation->pushViewController(home, false);
    ui.settle();
  }
  // Opens the page with the section and the posts answered, and waits for both.
  void openLoaded(const std::string& section, const std::string& posts, bool hidesBottomBar = true) {
    answer(kSection, section);
    answer(kPosts, posts);
    open(hidesBottomBar);
    ASSERT_TRUE(animateUntil([&] { return centre()->sectionInfo() && centre()->scopePostArray(); }));
    settleRequests();
  }
  // Lets every request sent so far be answered and its answer land, and what those answers send
  // in turn (the posts' counts).
  void settleRequests() {
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      ui.settle();
      return support::nothingLeftToRun();
    }));
  }
  std::shared_ptr<Home> centre() const { return home->centerPage(); }

  // The timeline: loaded posts by id, posts being sent as "~" and their text.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    const auto list = centre()->scopePostArray();
    if (!list) return out;
    for (const auto& item : list->items) {
      if (const auto post = item.as<UIForumPostInfo>())
        out.push_back(post->postInfo.uuid.value_or(""));
      else if (const auto local = item.as<UIForumSendingPostInfo>())
        out.push_back("~" + local->contentText);
    }
    return out;
  }
  std::shared_ptr<UIForumPostInfo> postOf(const std::string& id) const {
    for (const auto& item : centre()->scopePostArray()->items)
      if (const auto p = item.as<UIForumPostInfo>(); p && p->postInfo.uuid == id) return p;
    return nullptr;
  }
  static std::shared_ptr<UIForumSendingPostInfo> local(const std::string& text,
                                                       const std::string& section = "s1") {
    auto p = sending(text, false);
    p->sectionId = section;
    return p;
  }
  std::vector<std::string> toasts() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(centre()->view()))
      texts.push_back(hud->detailsLabelText());
    return texts;
  }
  static std::string text(const char* key) { return ForumComponentHelper::localizedString(key); }
  std::vector<std::string> requestLines() const { return lines(); }
  std::size_t count(const std::string& line) const {
    std::size_t n = 0;
    for (const auto& l : lines())
      n += l == line;
    return n;
  }
  static void notify(const char* name, const plat::Value& object) {
    plat::NotificationCenter::defaultCenter()->post(name, object);
  }
  std::shared_ptr<plat::TableView> table() const { return centre()->contentTableView(); }

  std::shared_ptr<OpenedPage> root;
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<SectionHomePageViewController> home;
  std::vector<std::shared_ptr<EditorDouble>> editors;
};
