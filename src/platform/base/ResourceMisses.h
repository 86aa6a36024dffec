#pragma once
// What the running app asked for and did not find: a picture, a skin colour, a colour made from a
// picture, a shipped text. Each miss is kept once with the name, the folders or bundles looked in
// and the screen that asked, so a person (the screen page's /missing, `campus --missing`) or the
// tour of every screen can tell what the resources still lack. A lookup that finds what it asks
// for records nothing.
//
// A lookup that tries one place after another (a component's skin, then the default skin, then
// the application bundle) is one lookup: inside a `Lookup` the places are gathered, and only the
// outermost one that still finds nothing records, with every place it tried.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class ResourceMisses {
 public:
  enum class Kind { Picture, SkinColor, PatternColor, Text };

  struct Miss {
    Kind kind = Kind::Picture;
    std::string name;
    std::string where;   // the folders or bundles looked in, joined by ", "
    std::string screen;  // the class of the screen that asked; "" when none was shown
    friend bool operator==(const Miss&, const Miss&) = default;
  };

  // The record keeps this many; names made from data could otherwise grow it without end.
  static constexpr std::size_t kLimit = 4096;

  // Records a miss once (kind, name, place and screen alike are one miss).
  static void record(Kind kind, const std::string& name, const std::string& where);

  // Every miss in the order first seen.
  static std::vector<Miss> all();
  // How many there are: misses()[mark..] are those recorded after count() gave `mark`.
  static std::size_t count();
  static std::vector<Miss> since(std::size_t mark);
  static void clear();
  // The misses and the screen source go with the rest of the process state.
  static void reset();

  // "picture", "skin colour", "pattern colour", "text".
  static const char* kindName(Kind kind);
  // One line a miss ("picture back_arrow in /res/x.bundle, asked by ForumViewController"), or
  // "nothing is missing".
  static std::string text();
  // [{"kind","name","where","screen"}...]
  static std::string json();

  // Says which screen asks now (the shown top screen's class); called on the recording thread,
  // so it answers "" where it cannot tell.
  using ScreenSource = std::function<std::string()>;
  static void setScreenSource(ScreenSource source);

  // One lookup over several places; see above.
  class Lookup {
   public:
    Lookup();
    ~Lookup();
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;
    // The lookup found nothing: recorded with every place tried when this is the outermost one.
    void missed(Kind kind, const std::string& name);
  };
  // Around a lookup of what a skin may offer or not (a screen that draws otherwise without
  // it): a Lookup that never calls missed(), so finding nothing records nothing.
  using Optional = Lookup;
};

}  // namespace plat
