#include "im/ui/component/IMScanTextViewController.h"

#include "platform/ui/Font.h"

void IMScanTextViewController::setText(std::string text) {
  text_ = std::move(text);
  if (textView_) textView_->setText(text_);
}

void IMScanTextViewController::viewDidLoad() {
  const auto page = view();
  textView_ = std::make_shared<plat::TextView>(page->bounds());
  textView_->setEditable(false);
  textView_->setFont(plat::Font::systemFont(kFontSize));
  textView_->setAutoresizingMask(plat::kFlexibleSize);
  textView_->setText(text_);
  page->addSubview(textView_);
}
