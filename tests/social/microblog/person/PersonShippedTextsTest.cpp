// Every text the person pages read from the microblog's bundle ships in each language.
#include <gtest/gtest.h>

#include "social/microblog/person/MicroblogFriendshipTableViewCell.h"
#include "social/microblog/person/MicroblogFriendshipViewController.h"
#include "social/microblog/person/MicroblogPersonHomeHeaderView.h"
#include "social/microblog/person/MicroblogPersonHomeViewController.h"
#include "social/microblog/person/MicroblogThemeSelectViewController.h"
#include "support/ShippedTexts.h"

// The keys come from the classes' own constants, so a renamed key is followed here without an
// edit. A new key is not found by itself: whoever adds one to a person page has to add it to this
// list, or a language without its text goes unnoticed.
TEST(PersonShippedTexts, EveryKeyThePersonPagesReadHasATextInEachLanguage) {
  using Home = MicroblogPersonHomeViewController;
  using Header = MicroblogPersonHomeHeaderView;
  using List = MicroblogFriendshipViewController;
  using Cell = MicroblogFriendshipTableViewCell;
  using Picker = MicroblogThemeSelectViewController;
  // The first list asks only for a text; the second names the placeholder that certain texts must
  // also contain, because a translation without it would drop the number or name. Header and List
  // both have a kFansTitleKey, but they are formatted differently: the header's takes a number
  // through %d and the list's an object through %@. A change of argument type in the code
  // therefore needs a change here and in each language's text.
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle",
                                   {Home::kTitleKey,
                                    Home::kUnfollowKey,
                                    Home::kFollowKey,
                                    Home::kCancelKey,
                                    Home::kUnfollowedKey,
                                    Home::kFollowedKey,
                                    Header::kFollowsTextKey,
                                    Header::kFansTextKey,
                                    Header::kFollowsTitleKey,
                                    Header::kFansTitleKey,
                                    List::kFollowingTitleKey,
                                    List::kFansTitleKey,
                                    Cell::kFansKey,
                                    Cell::kFollowersKey,
                                    Cell::kRelationKey,
                                    Picker::kTitleKey,
                                    Picker::kAddKey,
                                    Picker::kPlaceholderKey,
                                    Picker::kFavouritesHeaderKey,
                                    Picker::kHotHeaderKey,
                                    Picker::kDeleteKey,
                                    Picker::kEmptyKey,
                                    Picker::kForbiddenKey,
                                    Picker::kTooLongKey,
                                    Picker::kDuplicateKey},
                                   {{Header::kFollowsTitleKey, {"%d"}},
                                    {Header::kFansTitleKey, {"%d"}},
                                    {List::kFollowingTitleKey, {"%@"}},
                                    {List::kFansTitleKey, {"%@"}},
                                    {Cell::kFansKey, {"%d"}},
                                    {Cell::kFollowersKey, {"%d"}}});
}
