// Every text the post detail and praise list pages read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/detail/PostDetailContentCell.h"
#include "social/forum/detail/PostDetailContentCellHandler.h"
#include "social/forum/detail/PostDetailViewController.h"
#include "social/forum/detail/PostPraiseCell.h"
#include "social/forum/detail/PostPraiseListViewController.h"
#include "social/forum/detail/PostTopicFromCellHandler.h"
#include "support/ShippedTexts.h"

TEST(ForumDetailShippedTexts, EveryKeyTheDetailPagesReadHasATextInEachLanguage) {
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
      PostPraiseListViewController::kTitleKey,
      "ForumCommon.URLTip",
  };
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle", keys,
      {{PostTopicFromCellHandler::kTipKey, {"%@"}}, {PostPraiseCell::kSomePraisedKey, {"%@"}}});
}
