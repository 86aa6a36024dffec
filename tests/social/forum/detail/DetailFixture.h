#pragma once
// The post detail page over the post pages' loopback server (forum base "/v0.2/", interaction
// base "/v0.1/"), opened on top of a root page in a navigation controller, with a stand-in for
// the reply rows of section 3 that records the role it saw when asked for a cell.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/detail/ForumDetailScreens.h"
#include "social/forum/detail/PostBaseCellHandler.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/post/PostPagesFixture.h"
#include "uikit/QYVLoadMoreContentView.h"
#include "uikit/QYVPullToRefresh.h"

// Section 3 as the reply rows will answer it: one plain row per entry.
class ThreadRowsDouble : public PostBaseCellHandler {
 public:
  using PostBaseCellHandler::PostBaseCellHandler;
  long numberOfRowsInSection(plat::TableView& table, long section, const plat::Value& data) override {
    if (section != PostDetailViewController::kThreadSection)
      return PostBaseCellHandler::numberOfRowsInSection(table, section, data);
    return static_cast<long>(data.size());
  }
  double heightForRowAtIndexPath(plat::TableView& table, plat::IndexPath path,
                                 const plat::Value& data) override {
    if (path.section != PostDetailViewController::kThreadSection)
      return PostBaseCellHandler::heightForRowAtIndexPath(table, path, data);
    return 44;
  }
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& table, plat::IndexPath path,
                                               const plat::Value& data) override {
    if (path.section != PostDetailViewController::kThreadSection)
      return PostBaseCellHandler::cellForRowAtIndexPath(table, path, data);
    if (const auto page = detailPage()) rolesSeen.push_back(page->uiForumPostInfo()->sectionRole);
    return std::make_shared<plat::TableViewCell>();
  }
  std::vector<std::uint32_t> rolesSeen;
};

class PraiseListener;

class PostDetailTest : public PostPagesTest {
 protected:
  // The container wired to record the praise events (defined by the suite that uses it).
  std::shared_ptr<PraiseListener> wirePraiseEvents();

  static constexpr const char* kPost = "GET posts/p1";
  static constexpr const char* kSection = "GET forums/s1";
  static constexpr const char* kThreads = "GET threads/posts/p1";
  static constexpr const char* kPraises = "GET interactions/object_irt_list/PRAISE/FORUM/OBJECT/p1";
  static constexpr const char* kComments = "POST comments/list/toobj/FORUM";

  void SetUp() override {
    PostPagesTest::SetUp();
    ForumDetailScreens::registerScreens();
    PostDetailExtensions extensions;
    extensions.threadHandlers = [this](const std::shared_ptr<PostDetailViewController>& page,
                                       const std::string&) {
      threadRows = std::make_shared<ThreadRowsDouble>(page, nullptr);
      return threadRows;
    };
    PostDetailViewController::setExtensions(std::move(extensions));
  }
  void TearDown() override {
    PostDetailViewController::resetExtensions();
    PostPagesTest::TearDown();
  }

  static std::string threadJSON(const std::string& id, std::uint64_t threadId) {
    return R"({"id": ")" + id + R"(", "thread_id": )" + std::to_string(threadId) +
           R"(, "uid": 1002, "post_id": "p1", "article": "reply )" + id + R"("})";
  }
  // Threads "<prefix><from>" … with thread ids 100 + their number.
  static std::string threadsJSON(std::size_t count, std::size_t from = 1, const std::string& prefix = "t") {
    std::vector<std::string> items;
    for (std::size_t i = from; i < from + count; ++i)
      items.push_back(threadJSON(prefix + std::to_string(i), 100 + i));
    return itemsJSON(items);
  }
  // The usual answers: the post in section "s1" (role 3), two threads, an empty praise list.
  void answerAll(std::size_t threads = 2) {
    answer(kPost, postJSON("p1"));
    answer(kSection, R"({"id": "s1", "role": 3})");
    answer(kThreads, threadsJSON(threads));
    answer(kPraises, R"({"count": 0, "items": []})");
    answer(kComments, "{}");
  }
  void open(const std::shared_ptr<PostDetailViewController>& detail) {
    page = detail;
    navigation = ui.showInNavigation(root);
    navigation->pushViewController(page, false);
    ui.settle();
  }
  void openById(bool isComment = false) {
    auto detail = std::make_shared<PostDetailViewController>("p1", false);
    detail->setIsComment(isComment);
    open(detail);
  }
  // Waits until the post, its section and first page and the strip have come.
  bool loaded() {
    return until([&] {
      return page->uiForumPostInfo() && page->postPraiseList() && server.requestCount() >= 4 &&
             page->sectionInfo().role == 3;
    });
  }
  std::shared_ptr<UIForumThreadInfo> thread(std::size_t index) const {
    return index < page->postThreadList().size() ? page->postThreadList()[index].as<UIForumThreadInfo>()
                                                 : nullptr;
  }
  std::vector<std::string> threadIds() const {
    std::vector<std::string> out;
    for (const auto& entry : page->postThreadList())
      if (const auto t = entry.as<UIForumThreadInfo>()) out.push_back(t->threadInfo.uuid.value_or(""));
    return out;
  }
  long sections() { return page->contentTableView()->numberOfSections(); }
  long long loadMoreFlag() {
    const auto control = PullToRefresh::loadMoreControl(*page->contentTableView());
    const auto content =
        control ? std::dynamic_pointer_cast<QYVLoadMoreContentView>(control->containView()) : nullptr;
    return content ? content->loadMoreFlag() : -1;
  }
  std::vector<std::string> hudTexts() const {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(page->view()))
      if (hud->isShown())
        texts.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
    return texts;
  }
  static std::string text(const std::string& key) { return ForumComponentHelper::localizedString(key); }
  // The requests of that line so far, in order.
  std::vector<LoopbackHttpRequest> requestsOf(const std::string& line) const {
    std::vector<LoopbackHttpRequest> out;
    for (auto& request : server.requests())
      if (lineOf(request) == line) out.push_back(std::move(request));
    return out;
  }

  std::shared_ptr<plat::ViewController> root = std::make_shared<plat::ViewController>();
  std::shared_ptr<plat::NavigationController> navigation;
  std::shared_ptr<PostDetailViewController> page;
  std::shared_ptr<ThreadRowsDouble> threadRows;
};
