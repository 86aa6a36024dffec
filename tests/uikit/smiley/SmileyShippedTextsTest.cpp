// Every text the smiley panel reads from its bundle ships in each language, so the panel shows no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys the code reads.
const std::vector<std::string> kKeys = {
    "Common_msg_Send",
    "NO_Recent_Emoticon",
};

// The texts the code fills as formats, with their placeholders in order.
const std::map<std::string, std::vector<std::string>> kFormats = {};

}  // namespace

TEST(SmileyShippedTexts, EveryKeyThePanelReadsHasATextInEachLanguage) {
  campus::test::expectShippedTexts("QYVSmileyBundle.bundle", kKeys, kFormats);
}
