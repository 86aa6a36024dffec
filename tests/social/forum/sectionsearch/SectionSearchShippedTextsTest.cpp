// Every text the search pages and the member list read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/sectionsearch/SearchSectionCells.h"
#include "social/forum/sectionsearch/SearchSectionResultCell.h"
#include "social/forum/sectionsearch/SearchSectionViewController.h"
#include "social/forum/sectionsearch/SectionMemberListCell.h"
#include "social/forum/sectionsearch/SectionMemberListViewController.h"
#include "support/ShippedTexts.h"

// Passes the text keys of the search pages and the member list, with the bundle they belong to, to
// one shared check.
TEST(SectionSearchShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  using Members = SectionMemberListViewController;
  // Most keys are the classes' own constants, so a changed value is followed here. The
  // placeholder's key is a literal and has to be kept in step by hand.
  campus::test::expectShippedTexts(
      "ForumComponentBundle.bundle",
      {Members::kTitleKey, Members::kToManagerKey, Members::kToMemberKey, Members::kCancelKey,
       Members::kChangeSuccessKey, SectionMemberListCell::kOwnerKey, SectionMemberListCell::kManagerKey,
       SectionMemberListCell::kWaitingKey, SearchSectionViewController::kEmptyKey,
       "ForumCommon.SearchSectionPlaceHolder", SearchSectionByHotWordCell::kTitleKey,
       SearchSectionByCategoryCell::kTitleKey, SearchEmplyCell::kTipKey},
      {});
}
