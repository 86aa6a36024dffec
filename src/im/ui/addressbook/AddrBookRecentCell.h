#pragma once
// A recent-contact row: a person (by uid) or a group with its last content line and time. The time
// label is as wide as its text and keeps its right edge on the content's; the name takes the room
// left of it.

#include <cstdint>
#include <memory>
#include <string>

#include "im/ui/common/CircleAvatarView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class IMSGroupObject;

struct AddrBookRecentModel {
  static constexpr long kPerson = 0;
  static constexpr long kGroup = 1;
  long type = kPerson;
  std::uint64_t uid = 0;
  std::shared_ptr<IMSGroupObject> group;
  std::string contentStr;
  std::string timeStr;
};

class AddrBookRecentCell : public plat::TableViewCell {
 public:
  static std::shared_ptr<AddrBookRecentCell> create(const std::string& reuseIdentifier);
  using plat::TableViewCell::TableViewCell;
  std::string className() const override { return "AddrBookRecentCell"; }

  const AddrBookRecentModel& dataModel() const { return dataModel_; }
  void setDataModel(const AddrBookRecentModel& model);

  const std::shared_ptr<CircleAvatarView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<plat::Label>& nameLable() const { return nameLable_; }
  const std::shared_ptr<plat::Label>& contentLable() const { return contentLable_; }
  const std::shared_ptr<plat::Label>& timeLable() const { return timeLable_; }

 private:
  void build();

  AddrBookRecentModel dataModel_;
  std::shared_ptr<CircleAvatarView> headImageView_;
  std::shared_ptr<plat::Label> nameLable_;
  std::shared_ptr<plat::Label> contentLable_;
  std::shared_ptr<plat::Label> timeLable_;
};
