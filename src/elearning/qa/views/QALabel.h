#pragma once
// The label every Q&A row and header is built from: a clear background, its font and colour,
// added to its parent.

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

std::shared_ptr<plat::Label> addQALabel(const std::shared_ptr<plat::View>& parent, plat::Rect frame,
                                        const plat::Font& font, const plat::Color& color);
