#pragma once
// A row of the learner's learning group on the my-learning screen, from the interface resource
// "LearningTableViewCell": picture, title, kind of entry, hours obtained of those needed with a
// bar, the course last studied, and a "continue" action that the delegate (the my-learning
// screen) carries out for the row's entry.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class LearningTableViewCellDelegate {
 public:
  virtual ~LearningTableViewCellDelegate() = default;
  virtual void continueButtonClick(const std::shared_ptr<MyStudyMainInfoZem>& entry) = 0;
};

class LearningTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "LearningTableViewCell";
  static constexpr const char* kReuseIdentifier = "studyIndentifyCell";
  // As high as the my-learning list shows a row being studied.
  static constexpr double kHeight = 163;

  std::string className() const override { return "LearningTableViewCell"; }

  static std::shared_ptr<LearningTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

  void setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry);
  // Hands the row's entry to the delegate; nothing without a delegate or an entry.
  void continueMyStudy();

  const std::shared_ptr<MyStudyMainInfoZem>& info() const { return info_; }
  std::shared_ptr<LearningTableViewCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<LearningTableViewCellDelegate>& delegate) { delegate_ = delegate; }
  // Kept for the row's owner; the row does not read it.
  long long type() const { return type_; }
  void setType(long long type) { type_ = type; }

  std::shared_ptr<plat::Label> titleLB() const { return titleLB_.lock(); }
  std::shared_ptr<plat::Label> typeLB() const { return typeLB_.lock(); }
  std::shared_ptr<JWProgressView> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::Label> progressDescLB() const { return progressDescLB_.lock(); }
  std::shared_ptr<plat::Label> stateLB() const { return stateLB_.lock(); }
  std::shared_ptr<plat::ImageView> logoImage() const { return logoImage_.lock(); }
  std::shared_ptr<plat::Label> continueLabel() const { return continueLabel_.lock(); }
  std::shared_ptr<plat::View> continueTouchView() const { return continueTouchView_.lock(); }
  std::shared_ptr<plat::View> seperationView() const { return seperationView_.lock(); }
  std::shared_ptr<plat::Button> cellActionBtn() const { return cellActionBtn_.lock(); }

 private:
  std::shared_ptr<MyStudyMainInfoZem> info_;
  std::weak_ptr<LearningTableViewCellDelegate> delegate_;
  long long type_ = 0;
  std::weak_ptr<plat::Label> titleLB_;
  std::weak_ptr<plat::Label> typeLB_;
  std::weak_ptr<JWProgressView> progressView_;
  std::weak_ptr<plat::Label> progressDescLB_;
  std::weak_ptr<plat::Label> stateLB_;
  std::weak_ptr<plat::ImageView> logoImage_;
  std::weak_ptr<plat::Label> continueLabel_;
  std::weak_ptr<plat::View> continueTouchView_;
  std::weak_ptr<plat::View> seperationView_;
  std::weak_ptr<plat::Button> cellActionBtn_;
};
