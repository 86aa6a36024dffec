// Every text the section information pages and the tag choice read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/sectioninfo/ChangeIntroViewController.h"
#include "social/forum/sectioninfo/ChangeTagsViewController.h"
#include "social/forum/sectioninfo/SectionCreateTagView.h"
#include "social/forum/sectioninfo/SectionDetailInfoCell.h"
#include "social/forum/sectioninfo/SectionDetailInfoCellHandler.h"
#include "social/forum/sectioninfo/SectionEditSupport.h"
#include "social/forum/sectioninfo/SectionInfoViewController.h"
#include "support/ShippedTexts.h"

// Gathers the text keys that the section information pages, their cell handler, the tag views and
// the introduction and tag editors expose as constants, and hands them in one call to the shared
// check against the forum resource bundle. The aliases only shorten the class names in the list.
// Because the keys are reached through those constants, a changed key value is followed without an
// edit here, and a removed constant stops the build. A key newly added to one of the classes is
// not picked up by itself; it has to be entered in the list.
TEST(SectionInfoShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  using H = SectionDetailInfoCellHandler;
  using Tags = SectionCreateTagView;
  using Intro = ChangeIntroViewController;
  using Edit = ChangeTagsViewController;
  // The last argument pairs three of the keys with the format placeholder that belongs to their
  // text: a number (%d) for the member count and the length limit, an object (%@) for the tag
  // deletion tip. Those three stand in the key list as well, so a new text that takes an argument
  // needs an entry in both places. In a format string the placeholder has to agree with the type
  // of the argument, so %d and %@ cannot be exchanged when a text is reworded.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle",
                                   {H::kCancelKey,
                                    H::kCameraKey,
                                    H::kAlbumKey,
                                    H::kCameraLimitTitleKey,
                                    H::kCameraLimitTipKey,
                                    H::kYesKey,
                                    H::kTipTitleKey,
                                    H::kNoCameraKey,
                                    H::kPhotoLimitKey,
                                    H::kPhotoLimitTipKey,
                                    H::kGetTipKey,
                                    H::kPhotoFailedKey,
                                    H::kPhotoDeniedKey,
                                    H::kImageSizeLimitKey,
                                    H::kUploadingKey,
                                    H::kUploadFailedKey,
                                    H::kUploadSucceededKey,
                                    SectionInfoViewController::kMemberCountKey,
                                    SectionInfoViewController::kMemberCountTitleKey,
                                    SectionInfoViewController::kLoadingKey,
                                    SectionDetailInfoCell::kCategoryTitleKey,
                                    SectionTagsView::kTitleKey,
                                    SectionTagsView::kChooseTipKey,
                                    SectionIntroView::kTitleKey,
                                    Tags::kGetTagFailureKey,
                                    Tags::kSelectedLimitKey,
                                    Tags::kDeleteTagTipKey,
                                    Intro::kOutOfLimitKey,
                                    Tags::kChangeButtonTitleKey,
                                    Intro::kTitleKey,
                                    Intro::kNoChangeKey,
                                    Intro::kSuccessKey,
                                    Intro::kFailureKey,
                                    section_edit::kCommitTitleKey,
                                    Intro::kCommitTipKey,
                                    Edit::kTitleKey,
                                    Edit::kNoChangeKey,
                                    Edit::kSuccessKey,
                                    Edit::kFailureKey},
                                   {{SectionInfoViewController::kMemberCountKey, {"%d"}},
                                    {Tags::kDeleteTagTipKey, {"%@"}},
                                    {Intro::kOutOfLimitKey, {"%d"}}});
}
