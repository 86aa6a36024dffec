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

// The texts of the HUDs in the view (or on the window): the details text where it has one.
inline std::vector<std::string> hudTexts(const plat::ViewPtr& view) {
  std::vector<std::string> out;
  if (!view) return out;
  for (const auto& hud : plat::ProgressHUD::allHUDsForView(view))
    out.push_back(hud->detailsLabelText().empty() ? hud->labelText() : hud->detailsLabelText());
  return out;
}

}  // namespace support
