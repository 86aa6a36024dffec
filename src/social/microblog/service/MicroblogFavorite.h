#pragma once
// A post's favourite state. One object is shared by the post's UI model and the change
// notifications that announce a new or removed favourite, so every holder sees the same state.

#include <cstdint>
#include <string>

struct MicroblogFavorite {
  bool isFavorited = false;
  std::uint64_t favoriteID = 0;   // the favourite record's id; 0 while the post is not saved
  std::uint64_t favoriteNum = 0;  // the number of favourites shown
  std::string sourceID;

  friend bool operator==(const MicroblogFavorite&, const MicroblogFavorite&) = default;
};
