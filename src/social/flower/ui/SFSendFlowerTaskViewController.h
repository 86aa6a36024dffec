#pragma once
// The send-flower task page: up to 90 members of the user's own organisation, drawn at random
// from one randomly chosen block of 200, to give flowers to. A tap on a member's send button
// opens the send page for them; members who got flowers today show the sent background. The
// refresh button loads the next block; while a load runs it does nothing, so the block offsets
// are touched by one load at a time. A failed load retries the same block next time.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "social/flower/ui/SFUtil.h"

class UCUser;

class SFSendFlowerTaskCollectionCellDelegate {
 public:
  virtual ~SFSendFlowerTaskCollectionCellDelegate() = default;
  virtual void onSendFlower(std::uint64_t uid, const std::string& name) = 0;
  virtual void onClickAvatar(std::uint64_t uid) { (void)uid; }
};

class SFSendFlowerTaskCollectionCell : public plat::CollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SFSendFlowerTaskCollectionCell";

  explicit SFSendFlowerTaskCollectionCell(plat::Rect frame = {});
  std::string className() const override { return "SFSendFlowerTaskCollectionCell"; }
  void layoutSubviews() override;

  std::uint64_t uid = 0;
  const std::string& userName() const { return userName_; }
  void setUserName(const std::string& name);
  void setDelegate(std::weak_ptr<SFSendFlowerTaskCollectionCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<plat::ImageView>& bgImageView() const { return bgImageView_; }
  const std::shared_ptr<plat::ImageView>& avatarImageView() const { return avatarImageView_; }
  const std::shared_ptr<plat::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<plat::Label>& nodeLabel() const { return nodeLabel_; }
  const std::shared_ptr<plat::Button>& sendButton() const { return sendButton_; }

  void onSend();
  void handleSingleFingerEvent();

 private:
  void wire();

  bool wired_ = false;
  std::string userName_;
  std::weak_ptr<SFSendFlowerTaskCollectionCellDelegate> delegate_;
  std::shared_ptr<plat::ImageView> bgImageView_;
  std::shared_ptr<plat::ImageView> avatarImageView_;
  std::shared_ptr<plat::Label> nameLabel_;
  std::shared_ptr<plat::Label> nodeLabel_;
  std::shared_ptr<plat::Button> sendButton_;
};

class SFSendFlowerTaskViewController : public plat::ViewController,
                                       public plat::CollectionViewDataSource,
                                       public plat::CollectionViewDelegate,
                                       public SFSendFlowerTaskCollectionCellDelegate {
 public:
  static constexpr std::int64_t kBlockSize = 200;
  static constexpr std::size_t kMaxShown = 90;
  static constexpr const char* kAvatarEvent = "sendFlower_onClickAvatar";

  // Where the members come from; by default the signed-in user's organisation (both calls block:
  // they run on the global queue).
  struct MemberSource {
    std::function<std::int64_t()> count;  // -1 when the count failed
    std::function<std::optional<std::vector<std::shared_ptr<UCUser>>>(std::int64_t size, std::uint64_t page,
                                                                      plat::Error* error)>
        members;
  };
  static MemberSource organisationMembers();

  ~SFSendFlowerTaskViewController() override;
  std::string className() const override { return "SFSendFlowerTaskViewController"; }

  std::int64_t itemTypeId = 0;
  // A count above 0 becomes the shared count of flowers left; others are ignored.
  void setFlowerCount(std::int64_t count) {
    if (count > 0) SFFlowerLeftCount.store(count);
  }
  void setMemberSource(MemberSource source) { source_ = std::move(source); }

  static plat::Size cellSize();
  // The block starts for a member count, in order (the page shuffles them).
  static std::vector<std::int64_t> blockOffsets(std::int64_t total);
  // Up to 90 members of a block other than `self`, in random order.
  static std::vector<std::shared_ptr<UCUser>> pick(std::vector<std::shared_ptr<UCUser>> members,
                                                   std::uint64_t self);

  const std::shared_ptr<plat::CollectionView>& collectionView() const { return collectionView_; }
  const std::vector<std::shared_ptr<UCUser>>& userArray() const { return userArray_; }
  const std::vector<std::int64_t>& randomOffsetArray() const { return randomOffsetArray_; }
  std::size_t randomOffsetIndex() const { return randomOffsetIndex_; }
  const std::shared_ptr<plat::Button>& refreshButton() const { return refreshButton_; }
  bool isLoading() const { return loading_; }

  void viewDidLoad() override;
  void loadData();
  void randomSendFlowerUserOffset();
  void handleNotify_sendFlowerSuccess(const plat::Notification& notification);

  long numberOfItems(plat::CollectionView& view, long section) override;
  plat::CollectionViewCellPtr cellForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  std::optional<plat::Size> sizeForItem(plat::CollectionView& view, plat::IndexPath indexPath) override;
  void onSendFlower(std::uint64_t uid, const std::string& name) override;
  void onClickAvatar(std::uint64_t uid) override;

 private:
  MemberSource source_ = organisationMembers();
  std::shared_ptr<plat::CollectionView> collectionView_;
  std::shared_ptr<plat::Button> refreshButton_;
  std::vector<std::shared_ptr<UCUser>> userArray_;
  std::vector<std::int64_t> randomOffsetArray_;
  std::size_t randomOffsetIndex_ = 0;
  bool loading_ = false;
};
