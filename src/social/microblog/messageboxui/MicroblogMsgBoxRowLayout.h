#pragma once
// What the two message-box cells share: the row width and the author row of a user at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ImageView.h"

class UIMicroblogInfo;

namespace msgbox {

double rowWidth();
// The author row's model for a user and the time of the comment or praise.
std::shared_ptr<UIMicroblogInfo> authorOf(std::uint64_t uid, const std::optional<std::string>& time);
void colour(plat::View& view, const char* key);
void clear(plat::View& view);

}  // namespace msgbox
