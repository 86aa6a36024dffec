#pragma once
// Server images in image views, through the framework's image cache. The e-learning image
// service scales a picture when its address ends in "!f<width>x<height>.jpg", so a view asks for
// three pixels per point of its own size; option 6 asks for the picture as stored.

#include <memory>
#include <string>

#include "platform/image/Image.h"
#include "platform/ui/ImageView.h"

// The address as the view asks for it: unchanged for option 6, else followed by
// "!f<w>x<h>.jpg" with the view's bounds cut to whole points and multiplied by 3.
std::string getChaImageUrl(const plat::ImageView& view, const std::string& url, long long option);

// Loads the adjusted address into the view (placeholder until it arrives; an address that
// failed before is asked again). What is no web or file address (empty, "1") asks for nothing:
// the view shows the placeholder.
void GET(const std::shared_ptr<plat::ImageView>& view, const std::string& url, long long option);
void GET(const std::shared_ptr<plat::ImageView>& view, const std::string& url, const plat::Image& placeHolder,
         long long option);
