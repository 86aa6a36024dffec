#pragma once
// The search and member pages on the loopback forum server of the post pages: answers per
// request line, readers of the requests' queries and bodies, of the toasts in a view and of the
// pages pushed, and the one check of a list whose first page could not load.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/post/PostPagesFixture.h"
#include "social/forum/sectionsearch/ForumSectionSearchScreens.h"
#include "usercenter/sdk/UCUserInterface.h"

class SectionSearchTest : public PostPagesTest {
 protected:
  void SetUp() override {
    PostPagesTest::SetUp();
    ForumSectionSearchScreens::registerScreens();
  }
  void TearDown() override {
    // The base waits until the known author has been looked up.
    UCUserInterface::setTextWithUid(std::make_shared<plat::Label>(), kAuthor);
    PostPagesTest::TearDown();
  }

  static std::string text(const char* key) { return ForumComponentHelper::localizedString(key); }
  static std::vector<std::string> toastsIn(const plat::ViewPtr& view) {
    std::vector<std::string> texts;
    for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
      texts.push_back(hud->detailsLabelText());
    return texts;
  }
  // The requests of a line, in order.
  std::vector<LoopbackHttpRequest> requestsOf(const std::string& line) const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : server.requests())
      if (lineOf(request) == line) out.push_back(request);
    return out;
  }
  std::size_t count(const std::string& line) const { return requestsOf(line).size(); }
  static std::string param(const LoopbackHttpRequest& request, const std::string& name) {
    const auto found = request.params.find(name);
    return found == request.params.end() ? "" : found->second;
  }
  // "page/size/count" of a request.
  static std::string paging(const LoopbackHttpRequest& request) {
    return param(request, "page") + "/" + param(request, "size") + "/" + param(request, "$count");
  }
  // The answer's rows as a page {"items": [...]}.
  static std::string pageJSON(const std::vector<std::string>& items) { return itemsJSON(items); }
  static std::string sectionsJSON(std::size_t n, std::size_t from = 0) {
    std::vector<std::string> items;
    for (std::size_t i = from; i < from + n; ++i)
      items.push_back(R"({"id": "s)" + std::to_string(i) + R"(", "name": "Section )" + std::to_string(i) +
                      R"(", "member_num": )" + std::to_string(i) + "}");
    return itemsJSON(items);
  }

  // A first page that failed with a server error, then one not asked for without a network,
  // says so under the list in place of a blank page; the failure's button asks again and the
  // rows that come back take it away. `open` pushes a fresh page, `rows` is the page's reader of
  // what it holds, `twoRows` the answer of `line` once it works. The waits run the animations:
  // a list that refreshes starts its loads at the refresh's end.
  template <class Open, class Rows>
  void expectFailedFirstPageSaysSoAndAsksAgain(const std::string& line, const std::string& twoRows, Open open,
                                               Rows rows) {
    for (const bool offline : {false, true}) {
      SCOPED_TRACE(offline ? "offline" : "server error");
      if (offline)
        switchNetwork(false);
      else
        answer(line, R"({"code": "FORUM/ERROR", "message": "Busy"})", 500);
      const auto page = open();
      ASSERT_TRUE(page);
      ASSERT_TRUE(animateUntil([&] { return loadFailure(*page->contentTableView()) != nullptr; }));
      EXPECT_FALSE(std::invoke(rows, *page).has_value());
      EXPECT_EQ(page->contentTableView()->numberOfSections(), 0);

      switchNetwork(true);
      answer(line, twoRows);
      ASSERT_TRUE(ui.tap(loadFailure(*page->contentTableView())->retryButton())) << ui.lastFailure();
      ASSERT_TRUE(animateUntil([&] { return std::invoke(rows, *page).has_value(); }));
      ui.settle();
      EXPECT_EQ(page->contentTableView()->numberOfRows(0), 2);
      EXPECT_FALSE(loadFailure(*page->contentTableView()));
    }
  }
};
