#pragma once
// What the training screens share around their content: the platform navigation bar in place of
// the module's own (a title and a 40 × 40 back button drawn with "faq_bak_normal" and
// "faq_bak_click"), the bar's height by system version, hex colours, avatars from server
// addresses and the offline tip after an answer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "elearning/shell/ui/BaseViewController.h"
#include "platform/base/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"

namespace trainscreens {

inline constexpr const char* kBackNormalImage = "faq_bak_normal";
inline constexpr const char* kBackPressedImage = "faq_bak_click";
inline constexpr const char* kAvatarPlaceholder = "chat_system_icon_personal_placeholder";
inline constexpr const char* kOfflineTipKey = "lk_network_failed_try_again";
// A picker leaves this long after a row was chosen, so the tick shows first.
inline constexpr std::chrono::milliseconds kRowSelectDelay{100};

// 44 points before system 7.0, 64 from it on.
double navigationBarHeight();

// 0xRRGGBB as an opaque colour.
plat::Color hexColor(std::uint32_t rgb);

// Hides the module's bar, titles the platform bar and gives it the back button, which runs
// `back` (the screen is held weakly by the caller's action). The default back item's title is
// cleared. Answers the button. From system 7.0 on the screen also takes the layout flags the
// training screens use (insets adjusted, no extended edges).
std::shared_ptr<plat::Button> useSystemNavigationBar(BaseViewController& screen, const std::string& title,
                                                     std::function<void()> back);

// The placeholder, then the picture at `url` when it is an http or https address; any other
// address (a local file, a script scheme, nothing) keeps the placeholder.
void showAvatar(const std::shared_ptr<plat::ImageView>& view, const plat::Value& url);

// The framework's message tip with "lk_network_failed_try_again" while the device is offline.
void tipWhenOffline(BaseViewController& screen);

// The integer value of a server text ("12", " 7", "3.0"); 0 when it holds none. Saturates.
long long integerOf(const plat::Value& value);

// An id as it goes into a path or a key: a number in decimal, a text as it is, nothing empty.
std::string idText(const plat::Value& id);

}  // namespace trainscreens
