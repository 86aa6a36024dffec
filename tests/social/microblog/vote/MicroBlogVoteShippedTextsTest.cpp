// Every text the vote screens read ships in each language, with the placeholders the code fills.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys are listed by hand, and nothing in this test gathers them from the screens, so a key
// that a screen starts to read is checked only once it is added here. Spelling counts to the
// letter: the last key begins with "Microblog" where the others have "MicroBlog".
const std::vector<std::string> kKeys = {
    "MicroBlogEditDecorator_Vote",
    "MicroBlogStartVoteDatePickerCell_cancel",
    "MicroBlogStartVoteDatePickerCell_clear",
    "MicroBlogStartVoteDatePickerCell_finish",
    "MicroBlogStartVoteDatePickerCell_noLimit",
    "MicroBlogStartVoteOptionView_cell_placeholder",
    "MicroBlogStartVoteViewController_addDesc",
    "MicroBlogStartVoteViewController_addOption",
    "MicroBlogStartVoteViewController_advancedSetting",
    "MicroBlogStartVoteViewController_deadLine",
    "MicroBlogStartVoteViewController_deleteDesc",
    "MicroBlogStartVoteViewController_emptyOptionImage",
    "MicroBlogStartVoteViewController_emptyOptionText",
    "MicroBlogStartVoteViewController_emptyVoteTitle",
    "MicroBlogStartVoteViewController_finish",
    "MicroBlogStartVoteViewController_sameOptionText",
    "MicroBlogStartVoteViewController_title",
    "MicroBlogStartVoteViewController_voteDesc_placeholder",
    "MicroBlogStartVoteViewController_voteItemType",
    "MicroBlogStartVoteViewController_voteItemType_image",
    "MicroBlogStartVoteViewController_voteItemType_text",
    "MicroBlogStartVoteViewController_voteTitle_placeholder",
    "MicroBlogStartVoteViewController_voteType",
    "MicroBlogStartVoteViewController_voteType_multi",
    "MicroBlogStartVoteViewController_voteType_single",
    "MicroBlogVoteDetailViewController_deadLine",
    "MicroBlogVoteDetailViewController_nonSelectedVoteOption",
    "MicroBlogVoteDetailViewController_startedByWho",
    "MicroBlogVoteDetailViewController_title",
    "MicroBlogVoteDetailViewController_voteButton_title",
    "MicroBlogVoteDetailViewController_voteCount",
    "MicroBlogVoteDetailViewController_voteOption",
    "MicroBlogVoteDetailViewController_voteResult",
    "MicroBlogVoteDetailViewController_voteTipOne",
    "MicroBlogVoteDetailViewController_voteTipTwo",
    "MicroBlogVoteDetailViewController_vote_success",
    "MicroBlogVoteDetailViewController_voterNum",
    "MicroBlogVoteDetailViewController_voterNumTenThousand",
    "MicroblogEditVoteView_joinNumText",
};

// Keys whose text is filled in, each with the placeholder it must carry. The code passes an
// argument of a fixed type: %@ takes an object such as a string, %lld a signed and %llu an
// unsigned 64-bit number, so a translation with another placeholder would misread it. For example,
// "%lld joined" with 12 reads "12 joined". A key given here belongs in kKeys too.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"MicroBlogStartVoteOptionView_cell_placeholder", {"%llu"}},
    {"MicroBlogVoteDetailViewController_startedByWho", {"%@"}},
    {"MicroBlogVoteDetailViewController_deadLine", {"%@"}},
    {"MicroBlogVoteDetailViewController_voteCount", {"%@"}},
    {"MicroblogEditVoteView_joinNumText", {"%lld"}},
};

}  // namespace

// The screens' fixture writes its own texts for many of these keys, so the screen tests could pass
// with a shipped text absent.
TEST(MicroBlogVoteShippedTexts, EveryKeyTheVoteScreensReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle", kKeys, kFormats);
}
