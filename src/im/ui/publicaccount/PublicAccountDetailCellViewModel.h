#pragma once
// What one row of the detail page shows: a left text or a description, and a switch, an arrow
// and a bottom line, each shown or not; the switch's block hears its new value.

#include <functional>
#include <string>

struct PublicAccountDetailCellViewModel {
  std::string leftLabelText;
  std::string descLabelText;
  bool isShowLeftLabel = false;
  bool isShowDescLabel = false;
  bool isShowSwitch = false;
  bool isSwichtOn = false;
  std::function<void(bool on)> switchChangeBlock;
  bool isShowRightArrow = false;
  bool isShowLineView = false;
};
