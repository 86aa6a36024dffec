/*
 * Lists the districts handed in through distArray and turns a tap into one posted choice.
 * didSelectRow ticks the row and schedules finish on the main queue; finish words the choice by
 * type, posts it and goes back to the form. The two share choosing_, set by the tap and cleared as
 * finish starts.
 */
#include "elearning/training/screens/DistInfoViewController.h"

#include "elearning/training/screens/TrainScreenChrome.h"
#include "platform/base/TextFormat.h"
#include "platform/dispatch/DispatchQueue.h"

void DistInfoViewController::handleBoardSignal(appfw::BoardSignal signal) {
  BaseViewController::handleBoardSignal(signal);
  if (signal == appfw::BoardSignal::CREATE_VIEWS)
    tableView_ = pickerrows::buildList(*this, cityName, distArray.size());
}

long DistInfoViewController::numberOfRows(plat::TableView&, long) {
  return static_cast<long>(distArray.size());
}

std::optional<double> DistInfoViewController::heightForRow(plat::TableView&, plat::IndexPath) {
  return pickerrows::kRowHeight;
}

plat::TableViewCellPtr DistInfoViewController::cellForRow(plat::TableView&, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A null entry becomes a row with an empty title. didSelectRow refuses the same rows, so finish
  // can use district without a null check.
  const auto& district = row < distArray.size() ? distArray[row] : nullptr;
  return pickerrows::makeRow(district ? district->Text() : std::string(), false);
}

void DistInfoViewController::didSelectRow(plat::TableView& table, plat::IndexPath indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (choosing_ || row >= distArray.size() || !distArray[row]) return;
  choosing_ = true;
  pickerrows::tickRow(table, indexPath);
  // The screen and the entry stay alive until the step has run.
  plat::DispatchQueue::main()->after(
      trainscreens::kRowSelectDelay,
      [me = self<DistInfoViewController>(), district = distArray[row]] { me->finish(district); });
}

void DistInfoViewController::finish(const std::shared_ptr<AreaInfoDistArrayList>& district) {
  // Cleared before type is looked at, because the return for other types keeps the screen open and
  // a later tap must still work.
  choosing_ = false;
  if (type == 3) {
    pickerrows::postChoice(plat::formatText("%@-%@-%@", {provName, cityName, district->Text()}), "3",
                           ProjectFiledType);
  } else if (type == 2) {
    pickerrows::postChoice(plat::formatText("%@-%@", {cityName, district->Text()}), "2", ProjectFiledType);
  } else {
    return;
  }
  pickerrows::returnToForm(*this);
}
