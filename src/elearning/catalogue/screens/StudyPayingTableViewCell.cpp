/*
 * Loads the payment row from its interface resource and chooses its placeholder picture.
 */
#include "elearning/catalogue/screens/StudyPayingTableViewCell.h"

#include "appframework/NibRegistry.h"

std::shared_ptr<StudyPayingTableViewCell> StudyPayingTableViewCell::cellFromNib() {
  return appfw::NibRegistry::shared().lastObject<StudyPayingTableViewCell>(kNibName);
}

void StudyPayingTableViewCell::registerNib() {
  registerRowNib(kNibName, kHeight, [] { return std::make_shared<StudyPayingTableViewCell>(); });
}

// Only the channel "train" gets the train picture; any other value, an empty one included, gets
// the course picture.
std::string StudyPayingTableViewCell::placeholderFor(const MyStudyMainInfoZem& entry) const {
  return entry.channel() == "train" ? "train_default" : "Elearning_default_course";
}
