// Every text the post detail and praise list pages read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/detail/PostCommentCell.h"
#include "social/forum/detail/PostDetailContentCell.h"
#include "social/forum/detail/PostDetailContentCellHandler.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/detail/PostPraiseCell.h"
#include "social/forum/detail/PostPraiseListViewController.h"
#include "social/forum/detail/PostReplyCell.h"
#include "social/forum/detail/PostTopicFromCellHandler.h"
#include "support/ShippedTexts.h"

// Gathers the text keys of the detail page, its rows and the praise list into one list and passes
// it in a single call to the shared text check, with the bundle name and the placeholders that
// four of the texts take. Keys that a class publishes as a constant are read from that constant,
// so a changed key follows along by itself; the others are literals and have to be kept equal by
// hand to the code that reads them. No page, server or fixture is built here.
TEST(ForumDetailShippedTexts, EveryKeyTheDetailPagesReadHasATextInEachLanguage) {
  // Nothing collects these keys from the code, so a new text is covered only once its key is added
  // here. Literals need their exact spelling: "ForumCommon_YES" has an underscore where its
  // neighbours have a dot.
  const std::vector<std::string> keys = {
      PostDetailViewController::kTitleKey,
      PostDetailViewController::kPlaceholderKey,
      PostDetailViewController::kLoadingKey,
      PostDetailViewController::kPostNotExistKey,
      PostTopicFromCellHandler::kTipKey,
      PostDetailContentCell::kTopTagKey,
      PostDetailContentCell::kFineTagKey,
      PostDetailContentCell::kLandlordKey,
      PostDetailContentCellHandler::kForbiddenKey,
      PostDetailContentCellHandler::kAlertButtonKey,
      PostPraiseCell::kNoPraiseKey,
      PostPraiseCell::kPraisedKey,
      PostPraiseCell::kSomePraisedKey,
      PostPraiseCell::kNotLoadedKey,
      PostPraiseListViewController::kTitleKey,
      "ForumCommon.URLTip",
      PostCommentCell::kFloorKey,
      PostCommentCell::kMoreCommentKey,
      PostCommentCell::kResendKey,
      PostCommentCell::kSendingKey,
      PostReplyCell::kLandlordTextKey,
      PostDetailViewController::kSendNoPostKey,
      PostDetailViewController::kOnlyImageKey,
      PostDetailViewController::kAddThreadForbiddenKey,
      "ForumComponent.DeleteThread.Forbide",
      "ForumComponent.DeleteReply.Forbide",
      "ForumCommon.DeleteThreadTitle",
      "ForumCommon.DeleteThreadTip",
      "ForumCommon.DeleteCommentTitle",
      "ForumCommon.DeleteCommentTip",
      "ForumCommon.Cancel",
      "ForumCommon_YES",
      "PostCommentCellHandler.ThreadDeleting",
      "PostCommentCellHandler.ThreadDeleteSuccess",
      "PostCommentCellHandler.ThreadNotExist",
      "PostCommentCellHandler.CommentDeleting",
      "PostCommentCellHandler.CommentDeleteSuccess",
      "ForumCommon.CommentNotExist",
      PostDetailViewController::kFineKey,
      PostDetailViewController::kUnFineKey,
      PostDetailViewController::kTopKey,
      PostDetailViewController::kUnTopKey,
      PostDetailViewController::kDeleteKey,
      PostDetailViewController::kReplyKey,
      PostDetailViewController::kReportKey,
      "PostDetailViewController.TopPostSuccess",
      "PostDetailViewController.unTopPostSuccess",
      "PostDetailViewController.FinePostSuccess",
      "PostDetailViewController.unFinePostSuccess",
      "ForumComponent.DeletePost.Forbide",
      "PostDetailViewController.DeletePostTipTitle",
      "PostDetailViewController.DeletePostTipMessage",
      "PostDetailViewController.DeletePostSuccess",
      "PostDetailViewController.PostDeletedTip",
      "PostDetailViewController.CommitReportMessageSuccess",
  };
  // The map names the placeholders a text takes: %@ for the origin tip and the praise line, %d for
  // the two PostCommentCell texts. A translation that lost its placeholder would show the row
  // without the section name or the number.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle", keys,
                                   {{PostTopicFromCellHandler::kTipKey, {"%@"}},
                                    {PostPraiseCell::kSomePraisedKey, {"%@"}},
                                    {PostCommentCell::kFloorKey, {"%d"}},
                                    {PostCommentCell::kMoreCommentKey, {"%d"}}});
}
