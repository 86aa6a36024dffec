/*
 * Builds and fills the row of an entry still being learned, and passes a tap on its continue area
 * to the delegate. The registered builder starts from the shared layout, adds the continue label
 * and a larger touch area, and connects the tap to continueMyStudy. setInfo stores the entry
 * before filling the views, and that stored entry is the one a later tap hands over.
 */
#include "elearning/catalogue/screens/LearningTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/MyLearningRowSteps.h"
#include "platform/base/TextFormat.h"
#include "platform/ui/GestureRecognizer.h"

namespace {

constexpr const char* kPlaceholder = "Elearning_default_course";
const plat::Color kContinueColor = plat::Color::rgb255(0, 147, 250);

}  // namespace

std::shared_ptr<LearningTableViewCell> LearningTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<LearningTableViewCell>(kNibName);
}

void LearningTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<LearningTableViewCell>();
    const auto row = catalogue::buildMyLearningRow(*cell, kHeight);
    const auto content = cell->contentView();
    // The row's own views add row.top to stay level with the shared ones: a height of 163 gives
    // (163 - 110) / 2 = 26.5, so this label starts at 108.5 and the touch area below at 98.5.
    auto continueLabel = catalogue::addRowLabel(content, {{250, row.top + 82}, {60, 20}}, 14, kContinueColor);
    continueLabel->setTextAlignment(plat::TextAlignment::Right);
    continueLabel->setAutoresizingMask(plat::kFlexibleLeftMargin);
    auto touch = catalogue::addRowView(content, {{230, row.top + 72}, {90, 38}});
    touch->setAutoresizingMask(plat::kFlexibleLeftMargin);
    auto action = std::make_shared<plat::Button>(plat::Rect{{250, 10}, {60, 30}});
    action->setHidden(true);
    content->addSubview(action);
    // Set up once here rather than at every setInfo, so that a reused row answers a tap once.
    std::weak_ptr<LearningTableViewCell> weakCell = cell;
    // The cell owns this recognizer through its content view, so a strong reference in the
    // callback would form a cycle and the cell would never be freed.
    touch->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weakCell](plat::GestureRecognizer&) {
          if (const auto me = weakCell.lock()) me->continueMyStudy();
        }));

    cell->logoImage_ = row.picture;
    cell->titleLB_ = row.title;
    cell->typeLB_ = row.kind;
    cell->progressView_ = row.progress;
    cell->progressDescLB_ = row.progressText;
    cell->stateLB_ = row.state;
    cell->seperationView_ = row.separator;
    cell->continueLabel_ = continueLabel;
    cell->continueTouchView_ = touch;
    cell->cellActionBtn_ = action;
    return appfw::NibRegistry::Objects{cell};
  });
}

void LearningTableViewCell::setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry) {
  // Stored even when null: the views then keep what they showed before, but a tap no longer
  // continues the previous entry.
  info_ = entry;
  if (!entry) return;
  const auto progress = progressView();
  catalogue::fillMyLearningRow(*entry, {titleLB(), typeLB(), logoImage(), seperationView(), progress},
                               kPlaceholder);
  if (const auto label = progressDescLB()) label->setText(catalogue::learnedHoursText(*entry));
  if (progress) progress->setProgress(catalogue::learnedShare(*entry));
  if (const auto label = stateLB()) {
    const auto course = entry->last_learn_course();
    // An open course is its own last course: where its learner stopped is the resource he studied
    // last in it, not the course's name again.
    std::string last = course ? course->title() : std::string();
    // In an open course "Safety" last left at the resource "Chapter 2", the label names "Chapter
    // 2". Without a resource, or with an untitled one, the course's title stays.
    if (course && entry->channel() == "other")
      if (const auto resource = course->last_learn_resource(); resource && !resource->title().empty())
        last = resource->title();
    // Without a last course the text is cleared, since a reused row would otherwise still name the
    // previous entry's course.
    label->setText(course
                       ? plat::formatText(CatalogueServices::localStringByKey("ls_last_learn_course"), {last})
                       : std::string());
  }
  if (const auto label = continueLabel()) {
    label->setText(CatalogueServices::localStringByKey("ls_single_continue"));
    label->setTextColor(kContinueColor);
  }
}

void LearningTableViewCell::continueMyStudy() {
  // The delegate is held weakly, so it is locked once and kept for the length of the call.
  const auto target = delegate();
  if (target && info_) target->continueButtonClick(info_);
}
