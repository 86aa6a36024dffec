#pragma once
// The round avatar of the IM screens: the picture clipped to the ellipse inscribed in the drawing
// rectangle (inset by borderWith), over the inner background colour, optionally under a frame
// image. It loads its own picture, by address through the image download cache or by uid through
// the user centre's avatar loader, showing the placeholder at once. A view has at most one
// pending load: every new load, of any kind, cancels the pending one, and each load carries a
// generation so an answer of an older load that races its cancellation is dropped. A load of the
// uid or address the view shows already (loading or loaded, not failed, and the picture still
// kept: news of a change lets it go) changes nothing and asks nothing, unless it asks for a
// completion: a row drawn again keeps its picture, and a changed picture of that address reaches
// it through the load it holds.
//
// Everything runs on the main thread; answers reach the view only while it exists.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/image/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "usercenter/sdk/UCEWebImageDownloader.h"

namespace plat {
class ImageView;
}
class IMSGroupObject;
struct IMSAgentUser;
struct IMSOfficialAccount;

class CircleAvatarView : public plat::View {
 public:
  static constexpr double kShadowEpsilon = 1.1920928955078125e-07;
  static constexpr std::uint64_t kUidAvatarSize = 120;
  static constexpr const char* kUserPlaceholder = "default_head.png";
  static constexpr const char* kGroupPlaceholder = "face_group.png";
  static constexpr const char* kAgentPlaceholder = "systemMsg_icon";
  static constexpr const char* kOfficialAccountPlaceholder = "public_default_avatar.png";

  using Completed = std::function<void(const std::optional<plat::Image>& image, const plat::Error& error,
                                       UCEImageCacheType cacheType, const std::string& url)>;
  // Received and expected bytes; the download cache reports no progress, so it is not called.
  using Progress = std::function<void(long long received, long long expected)>;

  explicit CircleAvatarView(plat::Rect frame = {});
  std::string className() const override { return "CircleAvatarView"; }

  // ---- look; a changed value asks for a redraw
  const std::optional<plat::Image>& image() const { return image_; }
  // Shows a picture of no address or person: any load in progress is dropped.
  void setImage(std::optional<plat::Image> image);
  plat::Color innerBackgroundColor() const { return innerBackgroundColor_; }
  void setInnerBackgroundColor(plat::Color color);
  double borderWith() const { return borderWith_; }
  void setBorderWith(double width);
  // Kept with the view; nothing strokes it.
  plat::Color borderColor() const;
  void setBorderColor(plat::Color color);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);
  const std::optional<plat::Color>& shadowColor() const { return shadowColor_; }
  void setShadowColor(std::optional<plat::Color> color);
  // 1 draws edgeImage over the bounds and insets the drawing by contentEdge.
  long edgeStyle() const { return edgeStyle_; }
  void setEdgeStyle(long style);
  const std::optional<plat::Image>& edgeImage() const { return edgeImage_; }
  void setEdgeImage(std::optional<plat::Image> image);
  plat::EdgeInsets contentEdge() const { return contentEdge_; }
  void setContentEdge(plat::EdgeInsets insets);

  // The user centre's loader works on an image view; this one is never shown.
  const std::shared_ptr<plat::ImageView>& UCImageView() const { return UCImageView_; }
  // Kept for the owner; the loads neither set nor read it.
  std::uint64_t uid() const { return uid_; }
  void setUid(std::uint64_t uid) { uid_ = uid; }

  void drawRect(const plat::Rect& rect) override;
  void layoutSubviews() override;
  // The ellipse of the bounds while shadowRadius is above the single-precision epsilon.
  const std::optional<plat::Rect>& shadowPath() const { return shadowPath_; }

  // ---- by address
  void showImageFromURL(const std::optional<std::string>& url,
                        std::optional<plat::Image> placeholder = std::nullopt, std::uint64_t options = 0,
                        Progress progress = nullptr, Completed completed = nullptr);
  void showImageFromURL(const std::optional<std::string>& url, Completed completed);
  void showImageFromURL(const std::optional<std::string>& url, std::optional<plat::Image> placeholder,
                        Completed completed);
  void showImageFromURL(const std::optional<std::string>& url, std::optional<plat::Image> placeholder,
                        std::uint64_t options, Completed completed);
  // Cancels the pending load of either kind.
  void cancelCurrentURLImageLoad();
  // The address of the latest load by address (empty when none or none given).
  const std::string& currentURL() const { return currentURL_; }
  // Whether a load is pending.
  bool isLoading() const { return pending_ != Pending::None; }

  // ---- by uid, group, agent and official account
  // The family of uid loads: each forwards to setAvatarWithUid with the system-avatar kind -1,
  // no completion and the options 1 (retry failed) unless given.
  void setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder = std::nullopt);
  void setImageWithUid(std::uint64_t uid, long sysAvatar);
  void setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder, long sysAvatar);
  void setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder, std::uint64_t options,
                       long sysAvatar = -1);
  void setImageWithUid(std::uint64_t uid, Completed completed, long sysAvatar = -1);
  void setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder, Completed completed,
                       long sysAvatar = -1);
  void setImageWithUid(std::uint64_t uid, std::optional<plat::Image> placeholder, std::uint64_t options,
                       Completed completed, long sysAvatar = -1);
  // The whole family's member: the system-avatar kind, the options and the completion do not
  // change the load, and the completion is never called.
  void setAvatarWithUid(std::uint64_t uid, long sysAvatar, std::optional<plat::Image> placeholder,
                        Completed completed, std::uint64_t options);
  void setGrpAvatarWithGid(std::uint64_t gid);
  void setGrpAvatarWith(const std::shared_ptr<IMSGroupObject>& group);
  void setAgentAvatarWith(const std::shared_ptr<IMSAgentUser>& agent);
  void setOfficialAccountAvatarWith(const std::optional<IMSOfficialAccount>& account, std::uint64_t size);
  void setOfficialAccountAvatarWithUri(const std::string& uri, std::uint64_t size);
  void setOfficialAccountAvatarWithAvatarUrl(const std::optional<std::string>& url, std::uint64_t size);
  // uid 0 and no pending load; the picture stays.
  void cancelCurrentUidImageLoad();

  // The address an official-account avatar of `size` is asked at: "size=N" joined to the query
  // ("?" or "&" already ending it is used as it is; an address without a query gets one).
  static std::string officialAccountAvatarURL(const std::string& url, std::uint64_t size);

 private:
  // The picture drawn, by a load or its placeholder.
  void show(std::optional<plat::Image> image);
  enum class Pending { None, URL, Uid };
  void loadURL(const std::string& url, const char* placeholderName);
  std::shared_ptr<CircleAvatarView> self();

  std::optional<plat::Image> image_;
  plat::Color innerBackgroundColor_;
  double borderWith_ = 0;
  mutable std::optional<plat::Color> borderColor_;
  double shadowRadius_ = 0;
  std::optional<plat::Color> shadowColor_;
  long edgeStyle_ = 0;
  std::optional<plat::Image> edgeImage_;
  plat::EdgeInsets contentEdge_;
  std::shared_ptr<plat::ImageView> UCImageView_;
  std::uint64_t uid_ = 0;
  std::optional<plat::Rect> shadowPath_;

  std::string currentURL_;
  // "uid:N" or "url:ADDRESS" of the load the view holds; empty when none holds or it failed.
  std::string source_;
  Pending pending_ = Pending::None;
  std::shared_ptr<std::atomic<bool>> download_;
  std::uint64_t generation_ = 0;
};
