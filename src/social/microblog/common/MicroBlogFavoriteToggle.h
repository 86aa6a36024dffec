#pragma once
// The favourite toggle of MicroBlogComponentHelper::favoriateMicroblog for a caller that also
// changed the post's favourite count with it: when the favourites component does not confirm,
// the state goes back and so does `countChange`.

#include <cstdint>
#include <memory>
#include <string>

class UIMicroblogInfo;

void mb_favoriteMicroblogWithCount(const std::shared_ptr<UIMicroblogInfo>& post, const std::string& userName,
                                   std::int64_t countChange);
