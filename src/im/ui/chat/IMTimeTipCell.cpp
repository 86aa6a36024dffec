#include "im/ui/chat/IMTimeTipCell.h"

#include "platform/ui/Label.h"

std::shared_ptr<IMTimeTipCell> IMTimeTipCell::cellWithTableView(plat::TableView& table) {
  if (auto cell = std::dynamic_pointer_cast<IMTimeTipCell>(table.dequeueReusableCell(kIdentifier)))
    return cell;
  return std::make_shared<IMTimeTipCell>(Style::Default, kIdentifier);
}

double IMTimeTipCell::cellHeightBeforeObj(const IMChatRow* before, const IMChatRow* after) {
  return 30 + (before ? 0 : 8) + (after ? 0 : 8);
}

void IMTimeTipCell::setObj(const IMChatRow& row, const IMChatRow* /*before*/) {
  if (const auto* text = std::get_if<std::string>(&row))
    textLabel()->setText(*text);
  else if (const auto* line = std::get_if<std::shared_ptr<IMTimeLine>>(&row); line && *line)
    textLabel()->setText((*line)->content.value_or(""));
}
