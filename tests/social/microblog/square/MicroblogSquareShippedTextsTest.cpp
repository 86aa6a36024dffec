// Every text the square's parts read from the microblog bundle ships in each language.
#include <gtest/gtest.h>

#include "social/microblog/square/MicroblogHotListViewController.h"
#include "social/microblog/square/MicroblogHotTopView.h"
#include "support/ShippedTexts.h"

// Passes the microblog bundle's name and eleven text keys to the shared check. Two keys come from
// class constants; the others are literals that have to match the bundle letter for letter,
// "quater" included. A text the square starts to use is covered only once its key is added here.
TEST(MicroblogSquareShippedTexts, EveryKeyHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "MicroBlogComponentBundle.bundle",
      {MicroblogHotListViewController::kTitleKey, MicroblogHotTopView::kReadKey,
       "MicroblogHotListViewController_section_title_day",
       "MicroblogHotListViewController_section_title_week",
       "MicroblogHotListViewController_section_title_month",
       "MicroblogHotListViewController_section_title_quater",
       "MicroblogHotListViewController_section_title_year",
       "MicroblogPublicViewController.hotInfoAd.cmpFailTip", "Square_default_content_title_two",
       "Square_default_content_title_three", "Square_default_content_title_four"},
      {});
}
