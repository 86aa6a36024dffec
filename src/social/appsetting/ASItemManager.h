#pragma once
// The rows of the settings page: a section is a title and its rows; a row is a title, a value
// and a red mark asked anew at every draw, a tap action, and a style (0 navigation, 1 plain,
// 2 value). The blocks hold the page weakly and do nothing once it is gone.

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct ASItemManager {
  std::string itemName;
  std::function<std::string()> itemValue;  // none: ""
  std::function<std::string()> tipValue;   // none, or blank: no mark
  std::function<void()> itemTouch;         // none: a tap does nothing
  bool isShowLoadingView = false;
  long cellStyle = 0;
};

struct ASItemsBundle {
  std::string sectionName;
  std::vector<std::shared_ptr<ASItemManager>> arrItem;
};
