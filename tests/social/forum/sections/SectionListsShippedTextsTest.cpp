// Every text the section lists read ships in each language.
#include <gtest/gtest.h>

#include "social/forum/postlist/HotPostCellHandler.h"
#include "social/forum/postlist/MyAllGroupEmptyCell.h"
#include "social/forum/sections/HotSectionCell.h"
#include "social/forum/sections/HotSectionViewController.h"
#include "social/forum/sections/MyGroupViewController.h"
#include "social/forum/sections/MyManageGroupEmptyCell.h"
#include "social/forum/sections/SectionListEmptyCell.h"
#include "social/forum/sections/SectionListRightSideViewController.h"
#include "social/forum/sections/SectionListViewController.h"
#include "support/ShippedTexts.h"

// The keys are taken from the classes that read them, so renaming a constant's value is checked at
// once against the shipped texts. The menu view's keys are written out as literals, so a change to
// those has to be made here as well. A new text on these pages needs its key in this list, because
// nothing collects the keys by itself.
TEST(SectionListsShippedTexts, EveryKeyTheSectionListsReadHasATextInEachLanguage) {
  using Menu = SectionListRightSideViewController;
  // The bundle name selects the texts to search, and the first list holds the keys to look for.
  // The keys cover the hot list, the side menu, the drop-down menu, the reader's own groups and
  // the empty cells, some of which live with the post list.
  campus::test::expectShippedTexts("ForumComponentBundle.bundle",
                                   {
                                       HotSectionViewController::kNoHotSectionTipKey,
                                       HotSectionCell::kPostCountKey,
                                       SectionListEmptyCell::kButtonTitleKey,
                                       SectionListViewController::kFirstTitleKey,
                                       SectionListViewController::kSecondTitleKey,
                                       Menu::kFirstTitleKey,
                                       Menu::kSecondTitleKey,
                                       Menu::kThirdTitleKey,
                                       Menu::kCreateTitleKey,
                                       "SectionListMoreView.FirstCellTitle",
                                       "SectionListMoreView.SecondCellTitle",
                                       "SectionListMoreView.ThirdCellTitle",
                                       MyGroupViewController::kFollowTitleKey,
                                       MyGroupViewController::kManageTitleKey,
                                       MyAllGroupEmptyCell::kTipKey,
                                       MyAllGroupEmptyCell::kButtonTitleKey,
                                       MyManageGroupEmptyCell::kTipKey,
                                       HotPostCellHandler::kNoHotPostTipKey,
                                       HotPostCellHandler::kCreateButtonTitleKey,
                                   },
                                   {});
}
