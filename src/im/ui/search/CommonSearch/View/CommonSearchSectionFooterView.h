/*
 * Declares a reusable table footer whose reuse identifier defaults to kIdentifier and whose own
 * background view is made in the constructor, so backgroundView() is set from then on.
 */
#pragma once
// The clear gap below a section of the aggregate results.

#include <string>

#include "platform/ui/TableViewHeaderFooterView.h"

class CommonSearchSectionFooterView : public plat::TableViewHeaderFooterView {
 public:
  static constexpr const char* kIdentifier = "CommonSearchSectionFooterView";
  explicit CommonSearchSectionFooterView(std::string reuseIdentifier = kIdentifier);
  std::string className() const override { return "CommonSearchSectionFooterView"; }
  const plat::ViewPtr& backgroundView() const { return backgroundView_; }

 private:
  plat::ViewPtr backgroundView_;
};
