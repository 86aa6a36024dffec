#pragma once
// The search and member pages on the loopback forum server of the post pages: answers per
// request line, readers of the requests' queries and bodies, of the toasts in a view and of the
// pages pushed.

#include <gtest/gtest.h>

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
};
