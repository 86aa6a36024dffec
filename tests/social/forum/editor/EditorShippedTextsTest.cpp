// Every text the forum's writing screens read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/common/ForumComponentHelper.h"
#include "support/ShippedTexts.h"

TEST(ForumEditorShippedTexts, EveryKeyTheWritingScreensReadHasATextInEachLanguage) {
  // The keys are looked up as literal strings, so irregular spellings such as ForumCommo.ATFriend
  // have to match the bundle exactly. The list is kept by hand: a key that a screen starts to read
  // is covered once it is added here.
  const std::vector<std::string> keys = {
      "ForumCommo.ATFriend",
      "ForumCommon.Album",
      "ForumCommon.Camera.LimitTip",
      "ForumCommon.Camera.LimitTitle",
      "ForumCommon.EnterOutOfLimit.Tip",
      "ForumCommon.ImageCount.OutOfLimit",
      "ForumCommon.ImageCountLimit",
      "ForumCommon.OnlyImagePost.Content",
      "ForumCommon.PhotoAccessFaile.Tip",
      "ForumCommon.PhotoAccessLimit.TipAndSuggest",
      "ForumCommon.TakePhotoByCamer",
      "ForumCommon.TipTitle",
      "ForumCommon_SendImage_Failed",
      "ForumCommon_YES",
      "ForumCreatePostContentEmpty",
      "ForumCreatePostSpacingInterval",
      "PostEditorViewController.PostLengthLimit",
      "PostEditorViewController.PostSendSuccess",
      "PostEditorViewController.TextPlaceHolder",
      "PostEditorViewController.Title",
      "Status.STATUS_NETWORK_CONNECTION_FAILED",
      ForumComponentHelper::kNoNetworkKey,
  };
  // The last argument names the keys whose text takes a number, with the placeholder expected in
  // it. A translation without %d would have nowhere to show the limit.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle", keys,
                                   {{"ForumCommon.EnterOutOfLimit.Tip", {"%d"}},
                                    {"ForumCommon.ImageCountLimit", {"%d"}},
                                    {"PostEditorViewController.PostLengthLimit", {"%d"}}});
}
