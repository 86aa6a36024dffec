#include "elearning/catalogue/screens/StudyPayingTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/MyLearningRowSteps.h"
#include "platform/base/TextFormat.h"

std::shared_ptr<StudyPayingTableViewCell> StudyPayingTableViewCell::cellFromNib() {
  return appfw::NibRegistry::shared().lastObject<StudyPayingTableViewCell>(kNibName);
}

void StudyPayingTableViewCell::registerNib() {
  appfw::NibRegistry::shared().registerNib(kNibName, [](const std::shared_ptr<plat::Object>&) {
    auto cell = std::make_shared<StudyPayingTableViewCell>();
    const auto row = catalogue::buildMyLearningRow(*cell, kHeight);
    cell->iconImageView_ = row.picture;
    cell->titleLB_ = row.title;
    cell->typeLB_ = row.kind;
    cell->progressView_ = row.progress;
    cell->progressDescLB_ = row.progressText;
    cell->stateLB_ = row.state;
    cell->seperationView_ = row.separator;
    return appfw::NibRegistry::Objects{cell};
  });
}

void StudyPayingTableViewCell::setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry) {
  info_ = entry;
  if (!entry) return;
  const auto progress = progressView();
  catalogue::fillMyLearningRow(*entry, {titleLB(), typeLB(), iconImageView(), seperationView(), progress},
                               entry->channel() == "train" ? "train_default" : "Elearning_default_course");
  if (const auto label = progressDescLB())
    label->setText(plat::formatText(CatalogueServices::localStringByKey("lk_number_course_periods"),
                                    {entry->pass_hour()}));
  // Nothing is learnt before the enrolment is paid, whatever the hours say.
  if (progress) progress->setProgress(0);
  if (const auto label = stateLB()) label->setText(entry->getStatusString());
}
