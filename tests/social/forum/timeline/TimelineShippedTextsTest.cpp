// Every text the timelines and the paged pages show ships in each language.

#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

TEST(TimelineTexts, EveryTextThesePagesShowIsShipped) {
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle",
      {"PostListViewController.MyPost", "PostListViewController.MyJoin",
       "HotSectionAndPostViewController.HotSectionTitle", "HotSectionAndPostViewController.HotPostTitle",
       "SubscribePostCellHandler.NoFollowPostTip", "SubscribePostCellHandler.NoMyPostTip",
       "SubscribePostCellHandler.NoMyJoinPostTip", "ForumCommon.NoNetWorkTip"});
}

}  // namespace
