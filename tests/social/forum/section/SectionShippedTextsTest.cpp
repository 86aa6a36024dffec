// Every text the section home, its header and its drawer read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/section/SectionPageInfoCellHandler.h"
#include "social/forum/section/SectionRightSideUserInfoCell.h"
#include "social/forum/section/TeamHomeWithAttentionViewController.h"
#include "social/forum/section/TeamRightSideViewController.h"
#include "support/ShippedTexts.h"

// Gathers the keys from the constants the pages themselves use, so a renamed key is followed here
// without an edit, and then checks them all in one call against the forum bundle.
TEST(SectionShippedTexts, EveryKeyTheSectionHomeReadsHasATextInEachLanguage) {
  using Home = TeamHomeWithAttentionViewController;
  using Drawer = TeamRightSideViewController;
  std::vector<std::string> keys = {
      Home::kNotApprovedKey,
      Home::kApproveRefusedKey,
      Home::kUnfollowSuccessKey,
      Home::kPostForbiddenKey,
      Home::kPostAwaitingApprovalKey,
      Home::kGetTipKey,
      Home::kPostSentKey,
      SectionPageInfoCellHandler::kWaitingTitleKey,
      SectionPageInfoCellHandler::kFollowedKey,
      SectionPageInfoCellHandler::kAppliedKey,
      Drawer::kInfoTitleKey,
      Drawer::kMembersTitleKey,
      Drawer::kUnfollowTitleKey,
      Drawer::kUnfollowMessageKey,
      Drawer::kYesKey,
      Drawer::kCancelKey,
  };
  // Role texts are looked up by number, so the loop asks for the keys of roles 0 to 4, both ends
  // included, which adds five entries.
  for (std::int64_t role = 0; role <= 4; ++role)
    keys.push_back(SectionRightSideUserInfoCell::roleTextKey(role));
  // The unfollow message is listed with its %@ placeholder, which each translation has to keep for
  // the value filled in at run time.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle", keys,
                                   {{Drawer::kUnfollowMessageKey, {"%@"}}});
}
