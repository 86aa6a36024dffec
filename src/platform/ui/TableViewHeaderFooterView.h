#pragma once
// A section header or footer of a table: a content view and a text label (inset 15 points at the
// left), reusable by identifier. Tables make one for a section title when the delegate gives no
// view.

#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace plat {

class TableViewHeaderFooterView : public View {
 public:
  // The title's font size, its side inset, and the room above and below a wrapped title.
  static constexpr double kTitleFontSize = 14, kTitleInset = 15, kTitleVerticalInset = 6;
  explicit TableViewHeaderFooterView(std::string reuseIdentifier = "");
  std::string className() const override { return "TableViewHeaderFooterView"; }

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  ViewPtr contentView() const { return contentView_; }
  std::shared_ptr<Label> textLabel() const { return textLabel_; }
  virtual void prepareForReuse() {}

  void layoutSubviews() override;
  std::string displayText() const override { return textLabel_->text(); }

 private:
  std::string reuseIdentifier_;
  ViewPtr contentView_;
  std::shared_ptr<Label> textLabel_;
};

}  // namespace plat
