#pragma once
// The steps the three my-learning rows share when they show an entry: the title, the kind of
// entry by its channel, the picture, the separator colour and a progress bar without its own
// text; and the two hour texts they show.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace catalogue {

struct MyLearningRowViews {
  std::shared_ptr<plat::Label> title;
  std::shared_ptr<plat::Label> kind;
  std::shared_ptr<plat::ImageView> picture;
  std::shared_ptr<plat::View> separator;
  std::shared_ptr<JWProgressView> progress;
};

// The subviews every my-learning row's interface resource lays out, in a row of that height.
struct MyLearningRowLayout {
  std::shared_ptr<plat::ImageView> picture;
  std::shared_ptr<plat::Label> title;
  std::shared_ptr<plat::Label> kind;
  std::shared_ptr<JWProgressView> progress;
  std::shared_ptr<plat::Label> progressText;
  std::shared_ptr<plat::Label> state;
  std::shared_ptr<plat::View> separator;
  // How far the entry stands below where a row of the entry's own height has it: a taller row
  // keeps the entry in its middle. A row's own views beside these move by as much.
  double top = 0;
};
// The entry's own height; a row of another height keeps it in its middle.
inline constexpr double kMyLearningEntryHeight = 110;
MyLearningRowLayout buildMyLearningRow(plat::TableViewCell& cell, double height);

// Missing views are skipped. A channel other than "job", "other" and "train" leaves the kind
// label's text as it was.
void fillMyLearningRow(MyStudyMainInfoZem& entry, const MyLearningRowViews& views,
                       const std::string& placeholder);

// "lk_period_learned" filled with the obtained and the needed hours.
std::string learnedHoursText(MyStudyMainInfoZem& entry);
// Obtained ÷ needed hours for the bar; 0 while no hours are needed.
double learnedShare(MyStudyMainInfoZem& entry);

}  // namespace catalogue
