// Every text the input panel and the recording view read from their bundles ships in each language.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from QYVInputPanelBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kInputPanelKeys = {
    "QYVInputCustomToolPanel_CountLimited",
    "QYVInputCustomToolPanel_EndRecord",
    "QYVInputToolRecordNode_Record",
};
const std::map<std::string, std::vector<std::string>> kInputPanelFormats = {};

// The keys read from QYVAudioRecordingViewBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kRecordingKeys = {
    "QYVAudioRecordingView_recordRemainTime",
    "QYVAudioRecordingView_slipCancleSend",
    "QYVAudioRecordingView_touchUpCancleSend",
};
const std::map<std::string, std::vector<std::string>> kRecordingFormats = {
    {"QYVAudioRecordingView_recordRemainTime", {"%.1f"}},
};

}  // namespace

TEST(InputShippedTexts, TheInputPanelsKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVInputPanelBundle.bundle", kInputPanelKeys, kInputPanelFormats);
}

TEST(InputShippedTexts, TheRecordingViewsKeysHaveATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVAudioRecordingViewBundle.bundle", kRecordingKeys, kRecordingFormats);
}
