#pragma once
// The page that shows a scanned plain text: one read-only text view filling the page.

#include <memory>
#include <string>

#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

class IMScanTextViewController : public plat::ViewController {
 public:
  static constexpr double kFontSize = 20;

  std::string className() const override { return "IMScanTextViewController"; }
  const std::string& text() const { return text_; }
  void setText(std::string text);
  void viewDidLoad() override;
  // The text view, made with the page's view.
  const std::shared_ptr<plat::TextView>& textView() const { return textView_; }

 private:
  std::string text_;
  std::shared_ptr<plat::TextView> textView_;
};
