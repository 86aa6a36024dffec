/*
 * Creates waiting-entry rows from a registered factory and fills them from an entry.
 * registerRowNib stores the factory, which lays out a new cell and points its weak references at
 * the subviews; setInfo later writes through those references.
 */
#include "elearning/catalogue/screens/AwaitingEntryTableViewCell.h"

#include "appframework/NibRegistry.h"
#include "elearning/catalogue/model/CatalogueServices.h"
#include "elearning/catalogue/screens/MyLearningRowSteps.h"
#include "platform/base/TextFormat.h"

void AwaitingEntryTableViewCell::registerRowNib(
    const char* nibName, double height,
    const std::function<std::shared_ptr<AwaitingEntryTableViewCell>()>& make) {
  // The factory runs after registerRowNib has returned, so height and make are captured by copy.
  appfw::NibRegistry::shared().registerNib(nibName, [height, make](const std::shared_ptr<plat::Object>&) {
    auto cell = make();
    const auto row = catalogue::buildMyLearningRow(*cell, height);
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

void AwaitingEntryTableViewCell::setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry) {
  info_ = entry;
  if (!entry) return;
  // The bar is also handed to fillMyLearningRow, so setting it to 0 has to stay after that call.
  const auto progress = progressView();
  catalogue::fillMyLearningRow(*entry, {titleLB(), typeLB(), iconImageView(), seperationView(), progress},
                               placeholderFor(*entry));
  if (const auto label = progressDescLB())
    label->setText(plat::formatText(CatalogueServices::localStringByKey("lk_number_course_periods"),
                                    {entry->pass_hour()}));
  // Nothing is learnt before the enrolment is approved or paid, whatever the hours say.
  if (progress) progress->setProgress(0);
  if (const auto label = stateLB()) label->setText(entry->getStatusString());
}
