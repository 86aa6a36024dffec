/*
 * Shows the strings of dataArray and carries one tap through to a posted choice: didSelectRow
 * ticks the row and schedules finish, which posts and leaves. choosing_ links the two, being set
 * by the tap and cleared by finish.
 */
#include "elearning/training/screens/CommonFieldViewController.h"

#include "elearning/training/screens/PickerRows.h"
#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/ui/NavigationController.h"

void CommonFieldViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS)
    tableView_ = pickerrows::buildList(*this, navTitle, dataArray.size());
}

long CommonFieldViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(dataArray.size());
}

std::optional<double> CommonFieldViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return pickerrows::kRowHeight;
}

plat::TableViewCellPtr CommonFieldViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  return pickerrows::makeRow(row < dataArray.size() ? dataArray[row] : std::string(), false);
}

void CommonFieldViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (choosing_ || row >= dataArray.size()) return;
  choosing_ = true;
  pickerrows::tickRow(table, indexPath);
  // The block holds the screen strongly and has its own copy of the option, so the choice is still
  // posted if the screen is popped during the delay.
  plat::DispatchQueue::main()->after(
      trainscreens::kRowSelectDelay,
      [me = self<CommonFieldViewController>(), option = dataArray[row]] { me->finish(option); });
}

void CommonFieldViewController::finish(const std::string& option) {
  // Reset here so that the list accepts taps again where no navigation controller pops the screen.
  choosing_ = false;
  pickerrows::postChoice(option, "0", ProjectFiledType);
  if (const auto nav = navigationController()) nav->popViewController(true);
}
