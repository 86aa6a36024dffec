// The texts the detail parts read from the microblog bundle ship in each language.
#include <gtest/gtest.h>

#include "social/microblog/detail/MicroBlogDetailViewController.h"
#include "social/microblog/detail/MicroBlogHeaderView.h"
#include "social/microblog/detail/MicroblogDetailBottomView.h"
#include "social/microblog/detail/MicroblogDetailMoreActionView.h"
#include "social/microblog/detail/MicroblogPersonInfoView.h"
#include "social/microblog/detail/MicroblogReportViewController.h"
#include "support/ShippedTexts.h"

// Hands one list of text keys to a shared check, together with the name of the bundle they are
// read from. Most keys are named through the constants of the classes that own them, so a constant
// whose value changes is followed here without an edit. The others are written out as literals and
// have to be changed by hand together with the code that reads them. The list is kept by hand:
// nothing here collects keys from the parts, so a key that a detail part starts to read is covered
// once it is added. The test uses no fixture, window or server.
TEST(MicroblogDetailShippedTexts, EveryKeyTheDetailPartsReadHasATextInEachLanguage) {
  using Row = MicroblogPersonInfoView;
  // Some literals form families: three tips for an empty list, three for a failed one, and the
  // report types 1 to 5. A member added to a family in the code needs its own entry here, because
  // a family is not expanded from a prefix. The spellings "Foward" and "Priase" belong to the
  // keys, and a corrected spelling would look up a different key. A cancel key is listed for the
  // author row and again for the detail page, since each class has its own constant and either
  // could change alone. The order of the entries carries no meaning for a reader of the list.
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle",
                                   {Row::kResendTitleKey,
                                    Row::kDeleteTitleKey,
                                    Row::kAlertTitleKey,
                                    Row::kAlertMessageKey,
                                    Row::kCancelKey,
                                    Row::kConfirmKey,
                                    Row::kSheetDeleteKey,
                                    Row::kSheetReportKey,
                                    Row::kReportContentKey,
                                    Row::kReportDoneKey,
                                    Row::kSourceFromKey,
                                    MicroBlogHeaderView::kForwardTitleKey,
                                    MicroBlogHeaderView::kCommentTitleKey,
                                    MicroBlogHeaderView::kPraiseTitleKey,
                                    MicroblogDetailBottomView::kCollectKey,
                                    "MicroBlogDetailViewController.showCommentMenu3",
                                    "MicroblogPersonHomeViewController.relationStr2",
                                    "MicroblogDetailEmptyCell_Tip_NoFoward",
                                    "MicroblogDetailEmptyCell_Tip_NoComment",
                                    "MicroblogDetailEmptyCell_Tip_NoPriase",
                                    "MicroblogDetailEmptyCell_Tip_FowardFailed",
                                    "MicroblogDetailEmptyCell_Tip_CommentFailed",
                                    "MicroblogDetailEmptyCell_Tip_PriaseFailed",
                                    MicroblogReportViewController::kTitleKey,
                                    MicroblogReportViewController::kPlaceholderKey,
                                    MicroblogReportViewController::kSubmitKey,
                                    "MicroBlogEditDecorator.reportType1",
                                    "MicroBlogEditDecorator.reportType2",
                                    "MicroBlogEditDecorator.reportType3",
                                    "MicroBlogEditDecorator.reportType4",
                                    "MicroBlogEditDecorator.reportType5",
                                    MicroBlogDetailViewController::kTitleKey,
                                    MicroBlogDetailViewController::kLoadingKey,
                                    MicroBlogDetailViewController::kNotExistKey,
                                    MicroBlogDetailViewController::kDeletingKey,
                                    MicroBlogDetailViewController::kDeletedKey,
                                    MicroBlogDetailViewController::kReportReasonKey,
                                    MicroBlogDetailViewController::kReportedKey,
                                    MicroBlogDetailViewController::kCommentReportedKey,
                                    MicroBlogDetailViewController::kCancelKey,
                                    MicroBlogDetailViewController::kForwardKey,
                                    MicroBlogDetailViewController::kCopyKey,
                                    MicroBlogDetailViewController::kReplyKey,
                                    MicroBlogDetailViewController::kReportCommentKey,
                                    MicroBlogDetailViewController::kDeleteCommentKey,
                                    MicroBlogDetailViewController::kForwardTipKey,
                                    MicroBlogDetailViewController::kForwardTipButtonKey,
                                    MicroBlogDetailViewController::kGoldPraiseKey,
                                    MicroBlogDetailViewController::kSilverPraiseKey,
                                    MicroBlogDetailViewController::kBronzePraiseKey},
                                   {});
}
