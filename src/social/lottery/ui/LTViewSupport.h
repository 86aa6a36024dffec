#pragma once
// What the lottery's views share: skin colours with a fallback, prize pictures by content-service
// entry id (placeholder "lottery_default.png", failed addresses tried again, failures logged),
// the dates of records, a winner's avatar, name and date, toasts in a view, and the waiting HUD of
// a page. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class UCECircleAvatarView;
struct LTLotteryRecord;

namespace lt_ui {

inline constexpr const char* kPlaceholderImage = "lottery_default.png";
inline constexpr const char* kAvatarPlaceholderImage = "lottery_person_default_avatar.png";
inline constexpr const char* kImageFailureLine = "组件名: 抽奖, 图片url: {}, code: {}";
inline constexpr const char* kRequestingKey = "Lottery_Msg_Requesting";

// The skin colour of the key; black when the skin has none.
plat::Color color(const std::string& key);

// The download address of the entry at the size (no session, no path); none without an id.
std::optional<std::string> pictureURL(const std::string& imageFileId, std::int64_t size);
// Shows the placeholder, then the entry's picture.
void loadPicture(const std::shared_ptr<plat::ImageView>& view, const std::string& imageFileId,
                 std::int64_t size);
// The same for an address (none: the placeholder only).
void loadPictureAt(const std::shared_ptr<plat::ImageView>& view, const std::optional<std::string>& url);

// A record time (milliseconds since 1970) in whole seconds.
plat::Date dateOfMilliseconds(std::uint64_t milliseconds);
// "HH:mm" on the day it is, "MM-dd" on any other day (device zone).
std::string timeOrDay(std::uint64_t milliseconds);
// "MM-dd" (device zone).
std::string monthDay(std::uint64_t milliseconds);

// A winner's round avatar, 24 points, with a thin light-grey border.
std::shared_ptr<UCECircleAvatarView> recordAvatar();
// Shows the winner of the record: avatar (placeholder until it loads), user name and "MM-dd".
void showRecord(UCECircleAvatarView& avatar, const std::shared_ptr<plat::Label>& name, plat::Label& date,
                const LTLotteryRecord& record);

// A text toast in the view for 1.5 seconds.
void toast(const plat::ViewPtr& view, const std::string& text);
// The busy HUD with the requesting text in the view, and hiding it.
void showRequesting(const plat::ViewPtr& view);
void hideRequesting(const plat::ViewPtr& view);

// A label with the usual setup of the lottery's labels.
std::shared_ptr<plat::Label> label(plat::Rect frame, double fontSize, const std::string& colorKey,
                                   plat::TextAlignment alignment = plat::TextAlignment::Natural,
                                   int lines = 1);

}  // namespace lt_ui
