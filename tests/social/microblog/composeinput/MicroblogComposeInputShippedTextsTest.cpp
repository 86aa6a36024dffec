// Every text the composer's input pieces read ships in each language, with the placeholders the
// code fills.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The test looks only at the keys listed here, so a key that the input code starts to read has to
// be added by hand, and one it stops reading has to be taken out.
const std::vector<std::string> kKeys = {
    "MicroBlogDetailViewController.onMore1",
    "MicroBlogEditDecorator.chatInputViewTakePic1",
    "MicroBlogEditDecorator.chatInputViewTakePic2",
    "MicroBlogEditDecorator.chatInputViewTakePic3",
    "MicroBlogEditDecorator.chatInputViewTakePic4",
    "MicroBlogEditDecorator.imagePickerController1",
    "MicroBlogEditDecorator.imagePickerController2",
    "MicroBlogEditDecorator.prepareMicroBlogText3",
    "MicroBlogEditDecorator_Audio",
    "MicroBlogEditDecorator_Video",
    "MicroBlogEditDecorator_Vote",
    "MicroblogEditAudioRecordView_CreateFileError",
    "MicroblogEditAudioRecordView_Label_Text_ClickTry",
    "MicroblogEditAudioRecordView_Label_Text_LongPressedRecord",
    "MicroblogEditAudioRecordView_MaxUpload",
    "MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Msg",
    "MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Title",
    "MicroblogEditAudioRecordView_Msg_AudioIsTooShort",
    "MicroblogEditAudioRecordView_Msg_CannotFindAudioInput",
    "MicroblogEditAudioRecordView_Release_Cancel",
    "MicroblogEditAudioRecordView_Rerecord",
    "MicroblogEditAudioRecordView_Rerecord_Alert",
    "MicroblogEditAudioRecordView_Upglide_Cancel",
};

// Placeholders expected in a text, by key. The microphone message is the one entry and carries a
// single %@; a translation that lost it would leave the code's argument without a place.
const std::map<std::string, std::vector<std::string>> kFormats = {
    {"MicroblogEditAudioRecordView_MicrophoneCannotUse_Alert_Msg", {"%@"}},
};

}  // namespace

TEST(MicroblogComposeInputShippedTexts, EveryKeyTheComposerInputReadsHasATextInEachLanguage) {
  // The bundle name, the whole key list and the placeholder map go to the shared checker, which
  // does the comparing for this test.
  campus::test::expectShippedTexts("MicroBlogComponentBundle.bundle", kKeys, kFormats);
}
