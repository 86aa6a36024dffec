#pragma once
// The row of a time tip (a chat time text) or a time-line marker, centred in small type; a
// marker also gets a thin line on each side. Its gap above is 3 after a marker and 24 otherwise,
// its gap below 3 before another time text and 8 otherwise.

#include <memory>
#include <string>

#include "im/ui/shell/IMTimeText.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

class IMTimeTipCell : public plat::TableViewCell {
 public:
  static constexpr const char* kIdentifier = "IMTimeTipCell";
  IMTimeTipCell(Style style, std::string reuseIdentifier);
  std::string className() const override { return "IMTimeTipCell"; }

  // A queued time-tip cell of the table, or a new one.
  static std::shared_ptr<IMTimeTipCell> cellWithTableView(plat::TableView& table);
  // gap above + gap below + the line height of the tip font.
  static double cellHeightBeforeObj(const IMChatRow* before, const IMChatRow* after);
  // Shows the tip's text (or the marker's content, with the side lines).
  void setObj(const IMChatRow& row, const IMChatRow* before);
  // The skin's "character_7" size plus the user's font offset, minus 1.
  static plat::Font tipFont();

  const plat::ViewPtr& containView() const { return containView_; }
  const std::shared_ptr<plat::Label>& tipLabel() const { return tipLabel_; }
  const std::shared_ptr<plat::Label>& leftLine() const { return leftLine_; }
  const std::shared_ptr<plat::Label>& rightLine() const { return rightLine_; }
  void layoutSubviews() override;

 private:
  void createView();
  void configConstraints();

  plat::ViewPtr containView_;
  std::shared_ptr<plat::Label> tipLabel_;
  std::shared_ptr<plat::Label> leftLine_;
  std::shared_ptr<plat::Label> rightLine_;
  double labelTop_ = 0;
};
