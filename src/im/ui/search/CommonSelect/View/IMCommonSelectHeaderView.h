#pragma once
// The recent-contacts header of the contact picker: a title 10 points from the left, vertically
// centred, on the list's background colour.

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewHeaderFooterView.h"

class IMCommonSelectHeaderView : public plat::TableViewHeaderFooterView {
 public:
  static constexpr const char* kIdentifier = "IMCommonSelectHeaderView";
  explicit IMCommonSelectHeaderView(std::string reuseIdentifier = kIdentifier);
  std::string className() const override { return "IMCommonSelectHeaderView"; }

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  const std::shared_ptr<plat::Label>& titieLabel() const { return titieLabel_; }
  void layoutSubviews() override;
  std::string displayText() const override { return title_; }

 private:
  std::string title_;
  std::shared_ptr<plat::Label> titieLabel_;
};
