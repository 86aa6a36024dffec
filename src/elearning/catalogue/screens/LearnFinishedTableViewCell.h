/*
 * Declares a table row that shows one entry and keeps it, so that its owner can read it back
 * through info(). A row is made by registerNib's builder and fetched through
 * cellWithReuseIdentifier; setInfo can then be called repeatedly with other entries.
 */
#pragma once
// A row of the finished group on the my-learning screen, from the interface resource
// "LearnFinishedTableViewCell": picture, title, kind of entry, "100%" or the hours obtained of
// those needed with a bar, and the entry's status.

#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class LearnFinishedTableViewCell : public plat::TableViewCell {
 public:
  static constexpr const char* kNibName = "LearnFinishedTableViewCell";
  static constexpr const char* kReuseIdentifier = "studyFinishIndentifyCell";
  // Lower than the shared entry height of 110, so the common layout starts the entry at the row's
  // top with no extra offset.
  static constexpr double kHeight = 100;

  std::string className() const override { return "LearnFinishedTableViewCell"; }

  static std::shared_ptr<LearnFinishedTableViewCell> cellWithReuseIdentifier(const std::string& identifier);
  static void registerNib();

  void setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry);
  const std::shared_ptr<MyStudyMainInfoZem>& info() const { return info_; }

  // The getters lock weak references: a subview that no longer exists comes back as null, so
  // callers have to check.
  std::shared_ptr<plat::ImageView> logoImage() const { return logoImage_.lock(); }
  std::shared_ptr<plat::Label> title() const { return title_.lock(); }
  std::shared_ptr<plat::Label> typeLabel() const { return typeLabel_.lock(); }
  std::shared_ptr<JWProgressView> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::Label> infoLabel() const { return infoLabel_.lock(); }
  std::shared_ptr<plat::Label> statusLabel() const { return statusLabel_.lock(); }
  std::shared_ptr<plat::View> seperationView() const { return seperationView_.lock(); }

 private:
  std::shared_ptr<MyStudyMainInfoZem> info_;
  // Weak because the row's view tree owns the subviews; these members only find them again.
  std::weak_ptr<plat::ImageView> logoImage_;
  std::weak_ptr<plat::Label> title_;
  std::weak_ptr<plat::Label> typeLabel_;
  std::weak_ptr<JWProgressView> progressView_;
  std::weak_ptr<plat::Label> infoLabel_;
  std::weak_ptr<plat::Label> statusLabel_;
  std::weak_ptr<plat::View> seperationView_;
};
