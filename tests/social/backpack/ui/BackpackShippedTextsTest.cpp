// Every text the backpack reads from its bundle ships in each language, so its pages show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from BackpackComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kBackpackKeys = {
    "Backpack_Msg_NoNetwork",
    "Backpack_Msg_UnknownError",
};
const std::map<std::string, std::vector<std::string>> kBackpackFormats = {
    {"Backpack_Msg_UnknownError", {"%@"}},
};

}  // namespace

TEST(BackpackShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("BackpackComponentBundle.bundle", kBackpackKeys, kBackpackFormats);
}
