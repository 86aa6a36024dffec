#pragma once
// A row of an entry waiting for payment, from the interface resource "StudyPayingTableViewCell":
// picture (a train's placeholder differs from that of a course or a job), title, kind of entry,
// the hours the entry needs, an empty bar and the entry's status.

#include <memory>
#include <string>

#include "elearning/catalogue/screens/AwaitingEntryTableViewCell.h"

class StudyPayingTableViewCell : public AwaitingEntryTableViewCell {
 public:
  static constexpr const char* kNibName = "StudyPayingTableViewCell";
  static constexpr double kHeight = 119;

  std::string className() const override { return "StudyPayingTableViewCell"; }

  static std::shared_ptr<StudyPayingTableViewCell> cellFromNib();
  static void registerNib();

 private:
  std::string placeholderFor(const MyStudyMainInfoZem& entry) const override;
};
