#pragma once
// What the my-learning rows of an entry still waiting (for approval or for payment) share: the
// picture, title, kind of entry, the hours the entry needs, an empty bar and the entry's status,
// laid out as their interface resources do. A row's class names its resource, its height and
// the picture shown until the entry's own has loaded.

#include <functional>
#include <memory>
#include <string>

#include "elearning/catalogue/View/JWProgressView.h"
#include "elearning/catalogue/model/MyStudyMainInfoZem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class AwaitingEntryTableViewCell : public plat::TableViewCell {
 public:
  void setInfo(const std::shared_ptr<MyStudyMainInfoZem>& entry);
  const std::shared_ptr<MyStudyMainInfoZem>& info() const { return info_; }

  std::shared_ptr<plat::ImageView> iconImageView() const { return iconImageView_.lock(); }
  std::shared_ptr<plat::Label> titleLB() const { return titleLB_.lock(); }
  std::shared_ptr<plat::Label> typeLB() const { return typeLB_.lock(); }
  std::shared_ptr<JWProgressView> progressView() const { return progressView_.lock(); }
  std::shared_ptr<plat::Label> progressDescLB() const { return progressDescLB_.lock(); }
  std::shared_ptr<plat::Label> stateLB() const { return stateLB_.lock(); }
  std::shared_ptr<plat::View> seperationView() const { return seperationView_.lock(); }

 protected:
  // Registers the resource `nibName`: a new row from `make`, laid out at that height.
  static void registerRowNib(const char* nibName, double height,
                             const std::function<std::shared_ptr<AwaitingEntryTableViewCell>()>& make);
  // The picture shown while the entry's own loads, or when it has none.
  virtual std::string placeholderFor(const MyStudyMainInfoZem& entry) const = 0;

 private:
  std::shared_ptr<MyStudyMainInfoZem> info_;
  std::weak_ptr<plat::ImageView> iconImageView_;
  std::weak_ptr<plat::Label> titleLB_;
  std::weak_ptr<plat::Label> typeLB_;
  std::weak_ptr<JWProgressView> progressView_;
  std::weak_ptr<plat::Label> progressDescLB_;
  std::weak_ptr<plat::Label> stateLB_;
  std::weak_ptr<plat::View> seperationView_;
};
