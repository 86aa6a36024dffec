// Every text publishing reads from the microblog bundle ships in each language.
#include <gtest/gtest.h>

#include "social/microblog/publish/MicroblogDropDownSelectView.h"
#include "social/microblog/publish/MicroblogSendManager.h"
#include "social/microblog/publish/MicroblogUserCircleListViewController.h"
#include "support/ShippedTexts.h"

// Hands the shared check the microblog bundle's name and the text keys of the send manager, the
// circle list and the drop-down menu. The keys come from the classes' own constants, so a changed
// key is followed, but a new constant is checked only once listed here.
TEST(MicroblogPublishShippedTexts, EveryKeyPublishingReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "MicroBlogComponentBundle.bundle",
      {MicroblogSendManager::kSendingKey, MicroblogSendManager::kPublishedKey,
       MicroblogSendManager::kForwardedKey, MicroblogSendManager::kFailedKey,
       MicroblogSendManager::kAttachFailedKey, MicroblogSendManager::kShareDefaultKey,
       MicroblogUserCircleListViewController::kTitleKey, MicroblogUserCircleListViewController::kSelectAllKey,
       MicroblogUserCircleListViewController::kClearAllKey,
       MicroblogUserCircleListViewController::kConfirmKey, MicroblogDropDownSelectView::kTitleKey});
}
