#include "im/ui/component/IMScanTextViewController.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "uikit/QYVCommon.h"

void IMScanTextViewController::setText(std::string text) {
  text_ = std::move(text);
  if (textView_) textView_->setText(text_);
}

void IMScanTextViewController::viewDidLoad() {
  const auto page = view();
  // The page reaches under the navigation bar: the text starts below it, as a scroll view's
  // content does under a bar.
  const plat::Rect bounds = page->bounds();
  textView_ = std::make_shared<plat::TextView>(
      plat::Rect{{0, kUIScreen_TopBarHeight},
                 {bounds.width(), std::max(0.0, bounds.height() - kUIScreen_TopBarHeight)}});
  textView_->setEditable(false);
  textView_->setFont(plat::Font::systemFont(kFontSize));
  textView_->setAutoresizingMask(plat::kFlexibleSize);
  textView_->setText(text_);
  page->addSubview(textView_);
}
