// Every text the composer pages read from the microblog bundle ships in each language.
#include <gtest/gtest.h>

#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "social/microblog/compose/MicroBlogShareEditViewController.h"
#include "support/ShippedTexts.h"

// The list is written by hand, so a key added to a composer has to be added here too, or this test
// will not notice its missing translation. The share page contributes one key of its own; the
// others belong to the edit page. The last argument pairs the too-long message with "%d", the
// placeholder a translation has to keep for the number to appear.
TEST(MicroblogComposeShippedTexts, EveryKeyTheComposersReadHasATextInEachLanguage) {
  using Page = MicroBlogEditViewController;
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle",
                                   {Page::kNewTitleKey,        Page::kForwardTitleKey,
                                    Page::kCommentTitleKey,    Page::kLocationTitleKey,
                                    Page::kNoLocationKey,      Page::kNoCircleKey,
                                    Page::kTooLongTitleKey,    Page::kTooLongMessageKey,
                                    Page::kTooLongButtonKey,   Page::kAttachOnlyContentKey,
                                    Page::kEmptyForwardKey,    Page::kCellularTitleKey,
                                    Page::kCellularMessageKey, Page::kCancelKey,
                                    Page::kConfirmKey,         Page::kGoBackMessageKey,
                                    Page::kCommentedKey,       Page::kRepliedKey,
                                    Page::kReplyPrefixKey,     MicroBlogShareEditViewController::kTitleKey},
                                   {{Page::kTooLongMessageKey, {"%d"}}});
}
