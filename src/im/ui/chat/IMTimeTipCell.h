#pragma once
// The row of a time tip (a chat time text) or a time-line marker. Its height depends on whether
// rows stand above and below it.

#include <memory>
#include <string>

#include "im/ui/shell/IMTimeText.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class IMTimeTipCell : public plat::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "IMTimeTipCell";
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "IMTimeTipCell"; }

  // A queued time-tip cell of the table, or a new one.
  static std::shared_ptr<IMTimeTipCell> cellWithTableView(plat::TableView& table);
  // 30, and 8 more for each end of the list it stands at.
  static double cellHeightBeforeObj(const IMChatRow* before, const IMChatRow* after);
  // Shows the tip's text (or the marker's content).
  void setObj(const IMChatRow& row, const IMChatRow* before);
  plat::ViewPtr containView() const { return contentView(); }
};
