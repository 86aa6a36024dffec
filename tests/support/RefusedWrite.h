#pragma once
// A store whose file cannot be written, whoever runs the test (root too): a folder stands where
// the file goes until it is lifted. And the notices a screen shows, to see that a refusal is said.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/View.h"

namespace support {

class RefusedFile {
 public:
  explicit RefusedFile(std::filesystem::path path) : path_(std::move(path)) {
    std::filesystem::remove(path_);
    std::filesystem::create_directories(path_ / "blocker");
  }
  ~RefusedFile() { lift(); }
  RefusedFile(const RefusedFile&) = delete;
  RefusedFile& operator=(const RefusedFile&) = delete;
  // The file can be written again (nothing of it is left).
  void lift() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

// The texts of the HUDs shown in the view (or on the window): the details text where it has one;
// a HUD shown without a text (a busy one) is left out.
inline std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
  std::vector<std::string> out;
  if (!view) return out;
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(view)) {
    const std::string text = hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText();
    if (hud->isShown() && !text.empty()) out.push_back(text);
  }
  return out;
}

}  // namespace support
