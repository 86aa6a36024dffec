// The texts the post body reads from the microblog bundle ship in each language.
#include <gtest/gtest.h>

#include "social/microblog/postview/MicroblogVoteView.h"
#include "social/microblog/postview/MicroblogWeiboTextView.h"
#include "support/ShippedTexts.h"

TEST(MicroblogPostViewShippedTexts, EveryKeyTheBodyReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "MicroBlogComponentBundle.bundle",
      {MicroblogWeiboTextView::kLinkTitleKey, MicroblogVoteView::kResultTitleKey,
       MicroblogVoteView::kTipOneKey, MicroblogVoteView::kTipTwoKey, MicroblogVoteView::kButtonTitleKey},
      {});
}
