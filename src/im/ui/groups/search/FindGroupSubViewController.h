#pragma once
// One find page: an input and a find button. The input is trimmed of spaces and tabs; by group
// number it must be digits and not only zeros, by keyword anything not blank. The first twenty
// results open the result page, also when nothing was found; a failed search says the group
// could not be found.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

class FindGroupSubViewController : public plat::ViewController, public plat::GestureRecognizerDelegate {
 public:
  static constexpr std::uint32_t kPageSize = 20;

  static std::shared_ptr<FindGroupSubViewController> initWithType(std::int64_t type);
  std::string className() const override { return "FindGroupSubViewController"; }

  void viewDidLoad() override;

  void clearTextField();
  void hideKeyBoard();
  void onSearch();
  void showHUD(const std::string& text);

  std::int64_t selectedType() const { return selectedType_; }
  const std::shared_ptr<plat::TextField>& textField() const { return textField_; }
  const std::shared_ptr<plat::Button>& searchButton() const { return searchButton_; }
  const std::shared_ptr<plat::ProgressHUD>& proHUD() const { return proHUD_; }
  // Whether a text is a group number: digits only, and not only zeros.
  static bool isGroupNumber(const std::string& text);

  bool shouldReceiveTouch(plat::GestureRecognizer& recognizer, const plat::Touch& touch) override;

 private:
  std::int64_t selectedType_ = 0;
  std::shared_ptr<plat::ImageView> frameView_;
  std::shared_ptr<plat::TextField> textField_;
  std::shared_ptr<plat::Button> searchButton_;
  std::shared_ptr<plat::ProgressHUD> proHUD_;
  std::shared_ptr<plat::TapGestureRecognizer> tap_;
};
