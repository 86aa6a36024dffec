// Alice reads a document of her train to the end while the train's page waits under the course:
// the train's course list follows the hours the document earned, without the page being opened
// again, however the page's reloads and the reading's last report cross.
#include <gtest/gtest.h>

#include "DevElearningScreenFixture.h"
#include "elearning/catalogue/job/JobCourseView.h"
#include "elearning/downloads/Document/DocumentModels.h"
#include "elearning/downloads/Document/SaveDocumentStatModel.h"
#include "elearning/training/detail/TrainDetailStartup.h"
#include "elearning/training/detail/TrainInfoViewController.h"
#include "platform/notify/NotificationCenter.h"

namespace {

constexpr long long kTrain = 501, kHandbook = 602, kContacts = 8102;

class DevElearningTrainCourseListWalk : public DevElearningScreenTest {
 protected:
  DevElearningTrainCourseListWalk() {
    DocumentModels::start();
    trainingDetailStartup();
  }

  std::string handbookHours() const {
    if (!train || !train->courseView()) return "";
    for (const auto& course : train->courseView()->courseArr())
      if (course && course->id().integerValue() == kHandbook) return course->user_hour();
    return "";
  }

  std::shared_ptr<TrainInfoViewController> train;
};

TEST_F(DevElearningTrainCourseListWalk, ADocumentFinishedFromTheTrainShowsInItsCourseList) {
  signInAs(kAlice, "alice");
  train = std::dynamic_pointer_cast<TrainInfoViewController>(
      plat::ClassFactory::shared().create(TrainInfoViewController::kClassName));
  ASSERT_TRUE(train);
  train->setValueForKey(plat::Value(std::to_string(kTrain)), "trainId");
  train->setValueForKey(plat::Value(2), "parentType");
  showPushed(train);
  ASSERT_TRUE(settleScreens([&] { return handbookHours() == "1"; })) << handbookHours();

  // The reader's leave: its last report goes, and the leave is told at once, before the report
  // has reached the service (the page reloads then); the settled report is told again.
  auto stat = model<SaveDocumentStatModel>();
  stat->setTargetId(plat::Value(kTrain));
  stat->setCourseId(plat::Value(kHandbook));
  stat->setUnitId(plat::Value(kHandbook));
  stat->setDocumentId(plat::Value(kContacts));
  stat->setStudySecond(plat::Value(30));
  stat->firstPage();
  plat::NotificationCenter::defaultCenter()->post("CourseCenter_courseProcessChange");
  ASSERT_TRUE(settleScreens([&] { return handbookHours() == "2"; })) << handbookHours();
}

}  // namespace
