// What the forum screens share: error texts, display models and the decorator chain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/forum/common/ForumBaseControllerDecorator.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumComponentHelper.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"

namespace {

// Checks plain model and controller code: a test builds its input in memory, calls a static
// converter or a controller and compares the result. The model checks read a document through
// documentText, which insists on exactly one child element, so an empty or split document gives
// the marker text and fails the comparison instead of crashing. The decorator test strings
// Recording objects into a chain that shares one vector, so the order in the vector is the order
// of the calls.
std::string documentText(const std::shared_ptr<QYVDocument>& document) {
  if (!document || !document->childElements || document->childElements->size() != 1)
    return "<not one element>";
  return document->childElements->at(0)->text();
}

TEST(ForumComponentHelper, ParseErrorGivesTheTextAUserReads) {
  EXPECT_EQ(
      ForumComponentHelper::parseError(plat::Error::withDescription("NSURLErrorDomain", -1009, "offline")),
      ForumComponentHelper::localizedString(ForumComponentHelper::kNoNetworkKey));
  EXPECT_EQ(ForumComponentHelper::parseError(plat::Error::withDescription("any", 7, "boom")), "boom");
  EXPECT_EQ(ForumComponentHelper::parseError(plat::Error::withDescription("any", 7, "")),
            ForumComponentHelper::localizedString(ForumComponentHelper::kEmptyErrorKey));
}

TEST(UIForumModels, PicturesDeletedItemsAndTheReplysSection) {
  ForumPostInfo post;
  // Leading, doubled and trailing commas leave empty pieces that must be dropped: this text has
  // five pieces, of which a and b remain.
  post.imageList = ",a,,b,";
  const auto postModel = UIForumPostInfo::initUIForumPostInfo(post);
  EXPECT_EQ(postModel->imageUrlArray, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(documentText(postModel->document), "原帖子已被删除~");
  post.summary = "hello";
  // An empty list leaves the array unset rather than empty, so code that uses it has to test it
  // first.
  post.imageList = "";
  EXPECT_EQ(documentText(UIForumPostInfo::initUIForumPostInfo(post)->document), "hello");
  EXPECT_FALSE(UIForumPostInfo::initUIForumPostInfo(post)->imageUrlArray);

  ForumThreadInfo thread;
  thread.addition = R"({"sectionId": "s1"})";
  const auto threadModel = UIForumThreadInfo::initWithForumThreadInfo(thread);
  EXPECT_EQ(threadModel->forumId, "s1");
  EXPECT_EQ(documentText(threadModel->document), "原跟帖已被删除~");
  // Three ways to name no section: text that does not parse, a dictionary without the key, and a
  // value of the wrong type. The number 3 is not turned into "3".
  for (const char* addition : {"not json", R"({"other": 1})", R"({"sectionId": 3})"}) {
    thread.addition = addition;
    EXPECT_FALSE(UIForumThreadInfo::initWithForumThreadInfo(thread)->forumId) << addition;
  }

  CmtIrtComment comment;
  // With no name or text set, the user id takes the place of the name, both in the markup and in
  // userName.
  comment.userID = 5;
  const auto commentModel = UIForumCommentInfo::initWithcmtIrtComment(comment);
  EXPECT_EQ(commentModel->content, "<M 5>5</M>:原评论已被删除~");
  EXPECT_EQ(commentModel->userName, "5");
}

struct Recording : ForumBaseControllerDecorator {
  Recording(std::string name, std::vector<std::string>& seen,
            std::shared_ptr<ForumBaseControllerDecorator> next)
      : ForumBaseControllerDecorator(nullptr, std::move(next)), name(std::move(name)), seen(seen) {}
  void initServiceData() override {
    seen.push_back(name);
    // The base class passes the call to the next decorator; without this line the chain would end
    // here and b and c would never be recorded.
    ForumBaseControllerDecorator::initServiceData();
  }
  std::string name;
  std::vector<std::string>& seen;
};

TEST(ForumBaseControllerDecorator, AChainHearsTheLoadingStepsInOrderOnceEach) {
  std::vector<std::string> seen;
  auto chain = std::make_shared<Recording>(
      "a", seen, std::make_shared<Recording>("b", seen, std::make_shared<Recording>("c", seen, nullptr)));
  auto page = std::make_shared<ForumBasePullRefreshTableViewController>();
  page->setDecoratorController(chain);
  // The first call of view() loads the page, and loading sends initServiceData down the chain, so
  // the chain has to be set before it.
  page->view()->setFrame({0, 0, 320, 568});
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(page->contentTableView());
  EXPECT_EQ(page->contentTableView()->frame().origin.y, 64);
  EXPECT_EQ(page->contentTableView()->separatorStyle(), plat::TableView::SeparatorStyle::None);

  // A page without decorators loads and loads data without effect.
  auto bare = std::make_shared<ForumBasePullRefreshTableViewController>();
  bare->view();
  bare->loadData();
  bare->loadMoreData();
}

}  // namespace
