#pragma once
// A text tag on a view, kept with the view and released with it, and the lookup of a direct
// subview by it. Tags stick to views held by a shared pointer (as every view of the UI is).

#include <optional>
#include <string>

#include "platform/ui/View.h"

// Replaces the view's tag; nullopt removes it.
void zxu_setTagString(plat::View& view, std::optional<std::string> tag);
std::optional<std::string> zxu_tagString(const plat::View& view);

// The first direct subview whose tag equals the text (subviews of subviews are not searched);
// null for no text or no match.
plat::ViewPtr zxu_viewWithTagString(const plat::View& view, const std::optional<std::string>& tag);
