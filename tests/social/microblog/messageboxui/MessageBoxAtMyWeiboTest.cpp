// The posts that mention the user: mention records become one post batch and then the list
// base's page; the list pages by records, ignores the user's own sending posts and never
// touches the compose button.
#include <gtest/gtest.h>

#include "MessageBoxFixture.h"
#include "platform/notify/NotificationCenter.h"
#include "social/microblog/messageboxui/MicroblogAtMyWeiboViewController.h"
#include "social/microblog/service/MicroblogNotificationNames.h"

namespace {

class MessageBoxAtMyWeiboTest : public MessageBoxTest {
 protected:
  // `count` mention records of posts "m1", "m2", ... with irt ids from `firstId` down.
  static CmtIrtInterActionList mentions(std::size_t count, std::uint64_t firstId = 100) {
    std::vector<CmtIrtInterAction> out;
    for (std::size_t i = 0; i < count; ++i)
      out.push_back(interaction(firstId - i, "m" + std::to_string(i + 1)));
    return interactionPage(out);
  }
  bool showsPosts(const MicroblogAtMyWeiboViewController& list, std::size_t count) {
    return support::runMainUntil([&] { return list.microBlogs() && list.microBlogs()->size() == count; });
  }
};

TEST_F(MessageBoxAtMyWeiboTest, MentionRecordsBecomeOneBatchAndAMissingPostDoesNotEndTheList) {
  std::size_t badgeTold = 0, rightTold = 0;
  plat::NotificationCenter::defaultCenter()->addObserver(
      interactions, MicroblogMessageBoxService::kAllUnreadMessageBoxNumUpdated,
      [&](const plat::Notification&) { ++badgeTold; });
  plat::NotificationCenter::defaultCenter()->addObserver(
      interactions, mb_notification::kChangeEditButtonStyle, [&](const plat::Notification&) { ++rightTold; });
  const auto list = open<MicroblogAtMyWeiboViewController>();
  ASSERT_EQ(interactions->calls.size(), 1u);
  EXPECT_EQ(badgeTold, 1u);
  const auto& call = interactions->calls[0];
  EXPECT_EQ(call.what, "at");
  EXPECT_EQ(call.biz, "MICROBLOG");
  EXPECT_EQ(call.types, std::vector<std::string>{"OBJECT"});
  EXPECT_EQ(call.maxID, 9223372036854775807ull);
  EXPECT_EQ(call.size, 10u);
  EXPECT_EQ(call.orgId, 3u);
  EXPECT_EQ(call.vOrgId, 4u);
  EXPECT_DOUBLE_EQ(list->tableView()->frame().origin.y, 0);

  auto page = mentions(10);
  page.interactionList[4].objectID.reset();  // a record without a post
  interactions->calls[0].interactions(page);
  ASSERT_EQ(posts->calls.size(), 1u);
  EXPECT_EQ(posts->calls[0].ids.size(), 9u);
  EXPECT_EQ(list->atIrtList().size(), 9u);
  auto returned = posts->calls[0].ids;
  returned.pop_back();  // one post was deleted
  posts->calls[0].success(postsOf(returned));
  ASSERT_TRUE(showsPosts(*list, 8));
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 0);  // ten records: more may follow
  EXPECT_EQ(rightTold, 0u);

  list->loadMoreData();
  ASSERT_EQ(interactions->calls.size(), 2u);
  EXPECT_EQ(interactions->calls[1].maxID, 91u);
  interactions->calls[1].interactions(mentions(2, 90));
  posts->calls.back().success(postsOf(posts->calls.back().ids));
  ASSERT_TRUE(showsPosts(*list, 10));
  EXPECT_EQ((*list->microBlogs())[8]->microblog.microBlogID, "m1");  // appended under the others
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 1);
  EXPECT_EQ(rightTold, 0u);
}

TEST_F(MessageBoxAtMyWeiboTest, AZeroCountShowsTheEmptyListAndOwnSendingPostsNeverJoin) {
  const auto list = open<MicroblogAtMyWeiboViewController>();
  auto page = mentions(3);
  page.count = 0;
  interactions->calls[0].interactions(page);
  EXPECT_TRUE(posts->calls.empty());
  ASSERT_TRUE(showsPosts(*list, 0));
  EXPECT_EQ(list->tableView()->numberOfRows(0), 1);
  EXPECT_EQ(loadMoreFlag(*list->tableView()), 1);

  auto sending = draft("7.0");
  sending->orgId = 3;
  sending->vOrgId = 4;
  plat::NotificationCenter::defaultCenter()->post(mb_notification::kAddNewMicroBlog, plat::Value(sending));
  ui.settle();
  EXPECT_TRUE(list->microBlogs()->empty());
}

TEST_F(MessageBoxAtMyWeiboTest, AFailedPostFetchKeepsThePostsShown) {
  const auto list = open<MicroblogAtMyWeiboViewController>();
  interactions->calls[0].interactions(mentions(2));
  posts->calls[0].success(postsOf(posts->calls[0].ids));
  ASSERT_TRUE(showsPosts(*list, 2));
  list->loadData();
  interactions->calls[1].interactions(mentions(1, 80));
  posts->calls[1].failure(plat::Error("NSURLErrorDomain", -1005));
  ui.settle();
  EXPECT_EQ(list->microBlogs()->size(), 2u);
}

}  // namespace
