// Every text the QR code pages read from their bundle ships in each language, so they show no key.
#include <gtest/gtest.h>

#include "support/ShippedTexts.h"

namespace {

// The keys read from QRCodeComponentBundle.bundle, and those filled as formats with their placeholders.
const std::vector<std::string> kQRCodeKeys = {
    "ScanViewController_camera_permission", "ScanViewController_loading", "ScanViewController_prompt_message",
    "ScanViewController_system_tip",        "ScanViewController_title",   "ScanViewController_yes",
};
const std::map<std::string, std::vector<std::string>> kQRCodeFormats = {};

}  // namespace

TEST(QRCodeShippedTexts, EveryKeyThePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts("QRCodeComponentBundle.bundle", kQRCodeKeys, kQRCodeFormats);
}
