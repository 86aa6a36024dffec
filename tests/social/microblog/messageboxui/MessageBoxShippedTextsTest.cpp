// Every text the message box reads from the microblog's bundle ships in each language.
#include <gtest/gtest.h>

#include "social/microblog/messageboxui/MicroblogMessageBoxBaseViewController.h"
#include "social/microblog/messageboxui/MicroblogMessageBoxViewController.h"
#include "social/microblog/messageboxui/MicroblogPraiseMyViewController.h"
#include "support/ShippedTexts.h"

// Most keys are taken from the page classes' own constants, so a key changed there is checked here
// without an edit. The network error key is written out as a literal and has to be kept in step by
// hand.
TEST(MessageBoxShippedTexts, EveryKeyTheMessageBoxReadsHasATextInEachLanguage) {
  using Page = MicroblogMessageBoxViewController;
  // A new text on these pages needs its key added to this list, or its translations go unchecked.
  campus::test::expectShippedTexts(
      "MicroBlogComponentBundle.bundle",
      {Page::kAtMyTitleKey, Page::kAtMyWeiboTitleKey, Page::kAtMyReplyTitleKey, Page::kCommentMyTitleKey,
       Page::kPraiseMyTitleKey, MicroblogPraiseMyViewController::kNoticeKey,
       MicroblogMessageBoxBaseViewController::kPlaceholderKey, "MicroBlogEditDecorator.networkError"},
      {});
}
