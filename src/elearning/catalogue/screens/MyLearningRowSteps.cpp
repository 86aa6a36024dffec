/*
 * Lays out and fills what the my-learning rows have in common. buildMyLearningRow runs once per
 * cell and returns the created views with the vertical offset it used, so that a row can place its
 * own views to match. fillMyLearningRow runs for each entry shown and touches no hours; the rows
 * take those from learnedHoursText and learnedShare.
 */
#include "elearning/catalogue/screens/MyLearningRowSteps.h"

#include <algorithm>

#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"

namespace catalogue {

namespace {

constexpr double kKindCornerRadius = 3;
const plat::Color kSeparatorColor = plat::Color::rgb255(0xF5, 0xF5, 0xF5);

// Null stands for a channel without a name of its own, and the caller then sets no text.
const char* kindKey(const std::string& channel) {
  if (channel == "job") return "lk_career_planning";
  if (channel == "other") return "lk_open_course";
  if (channel == "train") return "lk_train";
  return nullptr;
}

constexpr double kRowWidth = 320;
const plat::Color kKindColor = plat::Color::rgb255(0x00, 0x93, 0xFA);
const plat::Color kHintColor = plat::Color::rgb255(0x81, 0x81, 0x81);
const plat::Color kTitleColor = plat::Color::rgb255(0x33, 0x33, 0x33);

}  // namespace

MyLearningRowLayout buildMyLearningRow(plat::TableViewCell& cell, double height) {
  cell.setFrame({{0, 0}, {kRowWidth, height}});
  cell.setSelectionStyle(plat::TableViewCell::SelectionStyle::None);
  const auto content = cell.contentView();
  MyLearningRowLayout row;
  // A row of 163 moves the entry down by 26.5. A row of 100 would give -5, which the lower bound
  // turns into 0 so that the entry does not start above the row.
  row.top = std::max(0.0, (height - kMyLearningEntryHeight) / 2);
  const double y = row.top;
  row.picture = addRowImage(content, {{10, y + 10}, {100, 70}});
  row.title = addRowLabel(content, {{120, y + 10}, {kRowWidth - 130, 20}}, 15, kTitleColor);
  row.kind = addRowLabel(content, {{120, y + 34}, {56, 16}}, 10, plat::Color::whiteColor());
  row.kind->setBackgroundColor(kKindColor);
  row.kind->setTextAlignment(plat::TextAlignment::Center);
  row.progress = std::make_shared<JWProgressView>(plat::Rect{{120, y + 58}, {kRowWidth - 200, 4}});
  content->addSubview(row.progress);
  row.progressText = addRowLabel(content, {{120, y + 66}, {kRowWidth - 130, 14}}, 11, kHintColor);
  // Ends at x = 10 + 220 = 230, exactly where the learning row's continue touch area begins;
  // widening it would run under that area.
  row.state = addRowLabel(content, {{10, y + 84}, {kRowWidth - 100, 16}}, 12, kHintColor);
  row.separator = addRowView(content, {{0, height - 1}, {kRowWidth, 1}});
  for (const auto& view : std::initializer_list<plat::ViewPtr>{row.title, row.progressText, row.separator})
    view->setAutoresizingMask(plat::kFlexibleWidth);
  // The separator stays on the bottom of whatever height the list gives the row.
  row.separator->setAutoresizingMask(plat::kFlexibleWidth | plat::kFlexibleTopMargin);
  return row;
}

void fillMyLearningRow(MyStudyMainInfoZem& entry, const MyLearningRowViews& views,
                       const std::string& placeholder) {
  if (views.title) views.title->setText(entry.title());
  if (views.kind) {
    if (const char* key = kindKey(entry.channel()))
      views.kind->setText(CatalogueServices::localStringByKey(key));
    views.kind->layer().setCornerRadius(kKindCornerRadius);
    // Without masking, the label's coloured background could still fill the square corners.
    views.kind->layer().setMasksToBounds(true);
  }
  loadRowPicture(views.picture, entry.logo_url(), placeholder);
  if (views.separator) views.separator->setBackgroundColor(kSeparatorColor);
  // The rows show the hours in a label beside the bar, so the bar's own text would repeat them.
  if (views.progress) views.progress->setShowText(false);
}

std::string learnedHoursText(MyStudyMainInfoZem& entry) {
  // The order matters: obtained hours fill the first place of the localized text, needed hours the
  // second.
  return plat::formatText(CatalogueServices::localStringByKey("lk_period_learned"),
                          {entry.user_hour(), entry.pass_hour()});
}

double learnedShare(MyStudyMainInfoZem& entry) {
  // Both texts become numbers first: "3" obtained of "12" needed fills a quarter of the bar.
  return progressShare(floatOfText(entry.user_hour()), floatOfText(entry.pass_hour()));
}

}  // namespace catalogue
