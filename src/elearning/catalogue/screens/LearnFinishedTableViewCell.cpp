/*
 * Builds and fills a my-learning row for entries of the finished group. The builder that
 * registerNib registers lays out the shared subviews and keeps weak references to them; setInfo
 * later writes one entry into whichever of them still exist. registerNib has to run before
 * cellWithReuseIdentifier, which asks the registry for the row by its resource name.
 */
#include "elearning/catalogue/screens/LearnFinishedTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/screens/CatalogueRowHelpers.h"
#include "elearning/catalogue/screens/MyLearningRowSteps.h"

namespace {

constexpr const char* kPlaceholder = "courseList_default";

}  // namespace

std::shared_ptr<LearnFinishedTableViewCell> LearnFinishedTableViewCell::cellWithReuseIdentifier(
    const std::string& /*identifier*/) {
  return appfw::NibRegistry::shared().lastObject<LearnFinishedTableViewCell>(kNibName);
}

void LearnFinishedTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<LearnFinishedTableViewCell>();
    const auto row = catalogue::buildMyLearningRow(*cell, kHeight);
    cell->logoImage_ = row.picture;
    cell->title_ = row.title;
    cell->typeLabel_ = row.kind;
    cell->progressView_ = row.progress;
    cell->infoLabel_ = row.progressText;
    cell->statusLabel_ = row.state;
    cell->seperationView_ = row.separator;
    // The cell is the only object in this list, so it is also the last one, which the lookup by
    // name asks for.
    return appfw::NibRegistry::Objects{cell};
  });
}

void LearnFinishedTableViewCell::setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry) {
  info_ = entry;
  if (!entry) return;
  const auto progress = progressView();
  catalogue::fillMyLearningRow(*entry, {title(), typeLabel(), logoImage(), seperationView(), progress},
                               kPlaceholder);
  if (const auto label = infoLabel()) {
    // The hours are compared as numbers, not as text: needed "10" with obtained "12" gives "100%",
    // while needed "10" with obtained "9" gives the hours text.
    const bool done =
        catalogue::floatOfText(entry->pass_hour()) <= catalogue::floatOfText(entry->user_hour());
    label->setText(done ? std::string("100%") : catalogue::learnedHoursText(*entry));
  }
  if (progress) progress->setProgress(catalogue::learnedShare(*entry));
  if (const auto label = statusLabel()) label->setText(entry->getStatusString());
}
