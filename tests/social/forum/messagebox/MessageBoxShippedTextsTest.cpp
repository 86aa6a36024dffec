// Every text the message-box pages and rows read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/common/ForumPostProgress.h"
#include "social/forum/messagebox/MyMessageBoxEmptyCellHandler.h"
#include "social/forum/messagebox/MyMessageBoxReplyViewController.h"
#include "social/forum/messagebox/MyMessageBoxViewController.h"
#include "social/forum/messagebox/PraiseMessageCell.h"
#include "support/ShippedTexts.h"

// The keys come from the constants of the pages and cells themselves, so a changed value is
// followed here without an edit. A new key is not: it has to be added to this list by hand, or a
// language without its text would go unnoticed.
TEST(MessageBoxShippedTexts, EveryKeyTheMessageBoxReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle",
      {MyMessageBoxViewController::kReplyTitleKey, MyMessageBoxViewController::kMentionTitleKey,
       MyMessageBoxViewController::kPraiseTitleKey, MyMessageBoxReplyViewController::kReplyMyPostKey,
       MyMessageBoxReplyViewController::kReplyMyThreadKey, MyMessageBoxEmptyCellHandler::kNoPraiseTipKey,
       MyMessageBoxEmptyCellHandler::kNoATMeTipKey, MyMessageBoxEmptyCellHandler::kNoReplyTipKey,
       PraiseMessageCell::kTipKey, ForumPostProgress::kURLTipKey});
}
