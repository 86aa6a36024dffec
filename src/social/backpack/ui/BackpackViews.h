#pragma once
// Small view pieces several backpack screens build alike: a clear label in a skin colour, and an
// item's picture. Main thread only.

#include <memory>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

struct BPItemType;

namespace bp_views {

// A clear label in `font`, aligned so, coloured by the skin key when the skin has it.
std::shared_ptr<plat::Label> label(const plat::Font& font, plat::TextAlignment alignment,
                                   const std::string& colorKey);
// Loads the item type's picture (160 px) into the view over the loading placeholder; a failed
// load is logged with its address and code. No type loads no address.
void setItemImage(const std::shared_ptr<plat::ImageView>& view, const std::shared_ptr<BPItemType>& type);

}  // namespace bp_views
