// Every picture and skin colour the code asks for by name is shipped where its lookup reads. The sources are
// read as they stand: the literal first argument of each image lookup (the skin helpers of the
// components, the bundle helpers of the shared kits, plat::Image::named) and every literal
// that names a .png or .jpg file; a constant of the file's folder given to a lookup
// (imageNamed(kFailureImage)); and a name a lookup builds from literals, loop counters, listed
// texts and a text parameter its callers fill in ("sendgift_record_" + side + "_wave" +
// std::to_string(i) + ".png"), every one it builds. Names built where the scan cannot follow are
// listed in full below, the way the code builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/ui/ColorContrast.h"
#include "support/ShippedTexts.h"
#include "tools/pictures/PictureList.h"

namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// The text of every C++ file under `folder`: sources and headers, or the sources alone.
std::vector<std::string> sourceTexts(const fs::path& folder, bool headersToo = true) {
  std::vector<std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (entry.is_regular_file() && (ext == ".cpp" || (headersToo && ext == ".h")))
      texts.push_back(fileText(entry.path()));
  }
  return texts;
}

struct Lookup {
  std::string file;
  std::string name;
  // Folders under the resources, first to last; empty: any folder.
  std::vector<std::string> folders;
};

// The skin helpers: the component's skin bundle, then the app's own resources.
const std::map<std::string, std::string>& skinComponents() {
  static const std::map<std::string, std::string> table = {
      {"IMBundleManager", "zad.av.uvariz.ed"},
      {"ForumComponentHelper", "rar.od.irodov.forum"},
      {"MicroBlogComponentHelper", "rar.od.irodov.weibo"},
      {"BackpackUtil", "rar.od.irodov.backpack"},
      {"SFUtil", "rar.od.irodov.flower"},
      {"LTUtil", "rar.od.irodov.lottery"},
      {"ActivityComponentHelper", "rar.od.irodov.activity"},
      {"MeComponentCommon", "rar.od.irodov.me"},
      {"UCCImage", "com.jw.vqj.uc_component"},
      {"PEASkinLogic", "rar.od.irodov.album"},
      {"AppSettingUIHelper", "rar.od.irodov.appsetting"},
      {"KQPMImage", "com.jw.varrok.wendel.main_component"},
      {"AppBoxUtil", "rar.od.irodov.appbox"},
      {"KQPWebComponentImage", "com.jw.vqj.webviewcomponent"},
  };
  return table;
}

// The bundle helpers: one bundle of their own.
const std::map<std::string, std::string>& bundleHelpers() {
  static const std::map<std::string, std::string> table = {
      {"QYVInputPanelUtil", "QYVInputPanelBundle.bundle"},
      {"QYVAudioRecordingViewLogic", "QYVAudioRecordingViewBundle.bundle"},
      {"QYVVideoUtil", "QYVVideoControllerBundle.bundle"},
      {"QYVMultiPhotoLogic", "QYVMultiPhotoControllerBundle.bundle"},
      {"QYVImagePickerLogic", "QYVImagePickerControllerBundle.bundle"},
      {"QRCodeCommon", "QRCodeComponentBundle.bundle"},
      {"Smiley_AppearanceManager", "QYVSmileyBundle.bundle"},
  };
  return table;
}

const std::set<std::string>& lookupFunctions() {
  static const std::set<std::string> names = {
      "imageNamed", "imageName", "localizedImageNamed", "kqp_imageNamed", "imageNamedComponentID", "named",
      "imageFrombundle", "getImageByName", "GetImgVwByImageName",
      // The e-learning empty pages' picture and the progress ring's band.
      "setEmptyImg", "setImageName"};
  return names;
}

// A skin's optional pictures: a screen that finds one switches to the skin's own look (the chat
// to the skin's bubble caps, the recent list to a picture behind it), so the app's own skin
// leaves them out and the screens keep their plain look.
// The e-learning bar's button faces are such options too: without them the bar draws divider
// lines beside its buttons.
bool isSkinOption(const std::string& name) {
  return name.rfind("config_", 0) == 0 || name == "title_left1" || name == "title_left_hover1" ||
         name == "title_right";
}

// The values a name in `text` stands for at `at`: a loop's counter ("for (int i = 1; i <= 3;
// ++i)"), a loop over listed texts ("for (const std::string side : {"me", "other"})"), or a text
// parameter of the function around `at`, given by the literals its calls in the file pass
// ("makeWave("left")"); nothing when it is none of those.
std::vector<std::string> valuesOf(const std::string& text, std::size_t at, const std::string& name) {
  const std::string head = text.substr(0, at);
  const std::regex counted("for\\s*\\(\\s*(?:int|std::size_t|auto)\\s+" + name + "\\s*=\\s*(\\d+)\\s*;\\s*" +
                           name + "\\s*(<=|<)\\s*(\\d+)\\s*;");
  const std::regex listed("for\\s*\\(\\s*(?:const\\s+)?(?:std::string|char\\s*\\*|auto)\\s*&?\\s*" + name +
                          "\\s*:\\s*\\{([^}]*)\\}");
  const std::regex parameter("(\\w+)\\s*\\(\\s*const\\s+std::string\\s*&\\s*" + name + "\\s*\\)\\s*\\{");
  std::smatch found;
  std::vector<std::string> values;
  std::optional<std::smatch> last;
  std::string kind;
  for (const auto* pattern : {&counted, &listed, &parameter})
    for (std::sregex_iterator it(head.begin(), head.end(), *pattern), end; it != end; ++it)
      if (!last || it->position() > last->position()) {
        last = *it;
        kind = pattern == &counted ? "counted" : pattern == &listed ? "listed" : "parameter";
      }
  if (!last) return values;
  // The nearest is taken only when it is close: a loop or function a screen away is another's.
  if (at - static_cast<std::size_t>(last->position()) > 1200) return values;
  const std::regex literal("\"([^\"]*)\"");
  if (kind == "counted") {
    const int from = std::stoi((*last)[1].str()),
              to = std::stoi((*last)[3].str()) - ((*last)[2] == "<" ? 1 : 0);
    for (int i = from; i <= to && i - from < 100; ++i)
      values.push_back(std::to_string(i));
  } else if (kind == "listed") {
    const std::string list = (*last)[1].str();
    for (std::sregex_iterator it(list.begin(), list.end(), literal), end; it != end; ++it)
      values.push_back((*it)[1].str());
  } else {
    const std::regex call((*last)[1].str() + "\\(\\s*\"([^\"]*)\"\\s*\\)");
    for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
      values.push_back((*it)[1].str());
  }
  return values;
}

// The names a lookup's argument builds from literals, counters and listed texts joined by "+"
// ("sendgift_record_" + side + "_wave" + std::to_string(i) + ".png"), every one of them; nothing
// when a piece is none of those.
std::vector<std::string> namesBuiltBy(const std::string& text, std::size_t at, const std::string& argument) {
  std::vector<std::string> names = {""};
  std::size_t start = 0;
  while (start <= argument.size()) {
    std::size_t plus = start;
    bool quoted = false;
    int depth = 0;
    for (; plus < argument.size(); ++plus) {
      const char c = argument[plus];
      if (c == '"') quoted = !quoted;
      if (quoted) continue;
      if (c == '(') ++depth;
      if (c == ')') --depth;
      if (c == '+' && depth == 0) break;
    }
    std::string piece = argument.substr(start, plus - start);
    piece.erase(0, piece.find_first_not_of(" \n\t"));
    piece.erase(piece.find_last_not_of(" \n\t") + 1);
    std::vector<std::string> choices;
    std::smatch found;
    static const std::regex literal("^\"([^\"]*)\"$");
    static const std::regex counter("^std::to_string\\(\\s*(\\w+)\\s*\\)$");
    static const std::regex variable("^\\w+$");
    if (std::regex_match(piece, found, literal)) {
      choices = {found[1].str()};
    } else if (std::regex_match(piece, found, counter)) {
      choices = valuesOf(text, at, found[1].str());
    } else if (std::regex_match(piece, variable)) {
      choices = valuesOf(text, at, piece);
    }
    if (choices.empty()) return {};
    std::vector<std::string> longer;
    for (const auto& name : names)
      for (const auto& choice : choices)
        longer.push_back(name + choice);
    names = std::move(longer);
    start = plus + 1;
  }
  return names;
}

// Names the code builds from pieces the scan cannot follow, in full.
std::vector<Lookup> composedNames() {
  std::vector<Lookup> out;
  const std::vector<std::string> im = {"zad.av.uvariz.ed_skin.bundle", "."};
  for (const std::string side : {"me", "other"})
    for (const std::string kind : {"", "_pic"})
      for (const std::string state : {"_normal", "_pressed"})
        out.push_back({"im cells", "chat_dialog_bg_" + side + kind + state + ".png", im});
  // The lucky draw writes the draws left in digit pictures and plays its burst frame by frame.
  const std::vector<std::string> lottery = {"rar.od.irodov.lottery_skin.bundle", "."};
  for (int digit = 0; digit <= 9; ++digit)
    out.push_back({"lottery time", "lottery_" + std::to_string(digit) + ".png", lottery});
  for (int frame = 1; frame <= 16; ++frame)
    out.push_back({"lottery burst", "lottery_z1_000" + std::to_string(frame) + ".png", lottery});
  // The microblog's voice recorder turns its play button into a stop button while the clip plays.
  const std::vector<std::string> microblog = {"rar.od.irodov.weibo_skin.bundle", "."};
  for (const std::string action : {"play", "stop"})
    for (const std::string state : {"normal", "pressed"})
      out.push_back(
          {"microblog voice recorder", "social_publish_button_" + action + "_" + state + ".png", microblog});
  // The forum's picture grid names its tiles' stand-ins by constant.
  const std::vector<std::string> forum = {"rar.od.irodov.forum_skin.bundle", "."};
  for (const std::string name : {"gridImagePlaceholder", "badGridImagePlaceholder"})
    out.push_back({"forum picture grid", name, forum});
  return out;
}

// A button face's name, which ends in the state it is drawn for ("tab_qa_click"); a skin's colours
// ("tabWordColor_Press") and a method's name ("setTrainStateNormal") end so too.
bool isButtonFace(const std::string& name) {
  static const std::regex face(R"re(.*[a-z](_normal|_click|_hover|_press|_pressed|Normal|Press)$)re");
  return name.find("Color") == std::string::npos && name.find_first_of("_-") != std::string::npos &&
         std::regex_match(name, face);
}

// The short names a file gives a helper class ("using Helper = MicroBlogComponentHelper;"), each
// with the class it stands for.
std::map<std::string, std::string> aliasesIn(const std::string& text) {
  static const std::regex alias(R"re(using\s+([A-Za-z_][A-Za-z0-9_]*)\s*=\s*([A-Za-z_][A-Za-z0-9_]*)\s*;)re");
  std::map<std::string, std::string> out;
  // The pattern is tried only where a declaration can start: a pattern run over every file's whole
  // text took the suite past its time on a loaded machine.
  for (std::size_t at = text.find("using"); at != std::string::npos; at = text.find("using", at + 1)) {
    const std::size_t end = text.find(';', at);
    if (end == std::string::npos) break;
    std::smatch found;
    const std::string statement = text.substr(at, end + 1 - at);
    if (std::regex_search(statement, found, alias, std::regex_constants::match_continuous))
      out[found[1].str()] = found[2].str();
  }
  return out;
}

std::string resolved(const std::map<std::string, std::string>& aliases, const std::string& cls) {
  const auto it = aliases.find(cls);
  return it == aliases.end() ? cls : it->second;
}

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/' ||
         c == '@';
}

bool isPictureFile(const std::string& s) {
  for (const std::string ext : {".png", ".jpg"})
    if (s.size() > ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0) return true;
  return false;
}

std::vector<std::string> foldersFor(const std::string& cls, const std::string& fn) {
  if (const auto it = skinComponents().find(cls); it != skinComponents().end())
    return {it->second + "_skin.bundle", "."};
  if (const auto it = bundleHelpers().find(cls); it != bundleHelpers().end()) return {it->second};
  if (cls == "KQPSkin" && fn == "imageNamed") return {"."};
  // The e-learning screens read their skin's bundle, then the component's, then the app's own.
  if (fn == "imageFrombundle" || fn == "getImageByName" || fn == "GetImgVwByImageName")
    return {"elearning2Bundle.bundle", "."};
  if (cls == "Image" && fn == "named") return {"."};
  return {};
}

using Constants = std::map<std::string, std::string>;

// The text constants a folder's files declare ("kFailureImage = "microblog_image_failure"").
// Read by hand rather than by a pattern over each file's whole text, which took the suite past its
// time on a loaded machine.
Constants constantsIn(const fs::path& folder) {
  const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  Constants found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = fileText(entry.path());
    const std::size_t size = text.size();
    for (std::size_t at = text.find('k'); at != std::string::npos; at = text.find('k', at + 1)) {
      if (at + 1 >= size || !std::isupper(static_cast<unsigned char>(text[at + 1])) ||
          (at > 0 && word(text[at - 1])))
        continue;
      std::size_t q = at + 1;
      while (q < size && word(text[q]))
        ++q;
      const std::size_t nameEnd = q;
      while (q < size && space(text[q]))
        ++q;
      if (q >= size || text[q] != '=') continue;
      ++q;
      while (q < size && space(text[q]))
        ++q;
      if (q >= size || text[q] != '"') continue;
      const std::size_t close = text.find('"', q + 1);
      if (close == std::string::npos) break;
      found.emplace(text.substr(at, nameEnd - at), text.substr(q + 1, close - q - 1));
      at = close;
    }
  }
  return found;
}

// The lookups whose argument names constants of the file's folder
// ("imageNamed(gif ? kGifMark : kPanoramaMark)").
void scanConstants(const std::string& text, const std::map<std::string, std::string>& aliases,
                   const Constants& constants, const std::string& shown, std::vector<Lookup>& out) {
  static const std::regex name(R"re(\bk[A-Z][A-Za-z0-9_]*\b)re");
  for (const auto& fn : lookupFunctions()) {
    const std::string opening = fn + "(";
    for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
      if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_')) continue;
      std::size_t s = at;
      while (s > 0 && (std::isalnum(static_cast<unsigned char>(text[s - 1])) || text[s - 1] == '_' ||
                       text[s - 1] == ':'))
        --s;
      std::string qualifier = text.substr(s, at - s);
      if (qualifier.size() >= 2) qualifier.resize(qualifier.size() - 2);
      const auto prev = qualifier.rfind("::");
      const std::string cls =
          resolved(aliases, prev == std::string::npos ? qualifier : qualifier.substr(prev + 2));
      if (fn == "named" && cls != "Image") continue;
      // The first argument, up to its comma or the call's closing parenthesis.
      std::size_t close = at + opening.size();
      for (int depth = 0; close < text.size(); ++close) {
        const char c = text[close];
        if (c == '(') ++depth;
        if ((c == ')' || c == ',') && depth == 0) break;
        if (c == ')') --depth;
        if (c == ';' || c == '{') break;
      }
      const std::string argument = text.substr(at + opening.size(), close - at - opening.size());
      // A constant joined to other pieces is a folder or a part of a name, not the name.
      if (argument.find('+') != std::string::npos || argument.find('"') != std::string::npos) continue;
      for (std::sregex_iterator n(argument.begin(), argument.end(), name), none; n != none; ++n)
        // A format ("…/%@") is filled in before it is looked up.
        if (const auto constant = constants.find(n->str());
            constant != constants.end() && constant->second.find('%') == std::string::npos)
          out.push_back({shown, constant->second, foldersFor(cls, fn)});
    }
  }
}

// The arguments of a call whose opening parenthesis is at `open`, split at their commas.
std::vector<std::string> argumentsAt(const std::string& text, std::size_t open) {
  std::vector<std::string> out(1);
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = open + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' && text[i - 1] != '\\') quoted = !quoted;
    if (!quoted) {
      if (c == '(' || c == '{') ++depth;
      if ((c == ')' || c == '}') && depth-- == 0) break;
      if (c == ',' && depth == 0) {
        out.emplace_back();
        continue;
      }
      if (c == ';') break;
    }
    out.back() += c;
  }
  for (auto& a : out) {
    a.erase(0, a.find_first_not_of(" \n\t"));
    a.erase(a.find_last_not_of(" \n\t") + 1);
  }
  return out;
}

// A file's own helper that looks a picture up by a name it is given
// ("decoration(const char* normal, const char* highlighted)" calling imageNamed(normal)): its
// calls with a literal in that place are lookups too.
void scanHelpers(const std::string& text, const std::map<std::string, std::string>& aliases,
                 const std::string& shown, std::vector<Lookup>& out) {
  static const std::regex definition(R"re(\b([A-Za-z_][A-Za-z0-9_]*)\s*\(([^()]*)\)\s*(?:const\s*)?\{)re");
  static const std::regex parameter(
      R"re((?:const\s+char\s*\*|const\s+std::string\s*&|std::string)\s*([A-Za-z_][A-Za-z0-9_]*))re");
  // The patterns are slow to search: only a file that looks a picture up by a name it is given
  // is read by them.
  if (text.find("imageNamed(") == std::string::npos && text.find("imageFrombundle(") == std::string::npos)
    return;
  for (std::sregex_iterator d(text.begin(), text.end(), definition), none; d != none; ++d) {
    const std::string helper = (*d)[1].str();
    if (helper == "if" || helper == "for" || helper == "while" || helper == "switch") continue;
    const std::string list = (*d)[2].str();
    std::vector<std::string> params;
    std::size_t from = 0;
    for (std::size_t comma; from <= list.size(); from = comma + 1) {
      comma = list.find(',', from);
      if (comma == std::string::npos) comma = list.size();
      std::smatch p;
      const std::string one = list.substr(from, comma - from);
      params.push_back(std::regex_search(one, p, parameter) ? p[1].str() : std::string());
    }
    const std::size_t bodyStart = static_cast<std::size_t>(d->position() + d->length());
    const std::string body = text.substr(bodyStart, 600);
    if (body.find("imageNamed(") == std::string::npos && body.find("imageFrombundle(") == std::string::npos)
      continue;
    for (std::size_t index = 0; index < params.size(); ++index) {
      if (params[index].empty() || body.find(params[index]) == std::string::npos) continue;
      const std::regex use(R"re(\b(?:([A-Za-z_][A-Za-z0-9_]*)::)?(imageNamed|imageFrombundle)\(\s*)re" +
                           params[index] + R"re(\s*\))re");
      std::smatch u;
      if (!std::regex_search(body, u, use)) continue;
      const auto folders = foldersFor(resolved(aliases, u[1].str()), u[2].str());
      const std::string opening = helper + "(";
      for (std::size_t at = text.find(opening); at != std::string::npos; at = text.find(opening, at + 1)) {
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
          continue;
        const auto args = argumentsAt(text, at + helper.size());
        if (index >= args.size()) continue;
        const std::string& a = args[index];
        // An empty name asks for no picture.
        if (a.size() > 2 && a.front() == '"' && a.back() == '"' && a.find('"', 1) == a.size() - 1)
          out.push_back({shown, a.substr(1, a.size() - 2), folders});
      }
    }
  }
}

// The lookups of one source file.
void scan(const fs::path& path, const std::string& shown, const Constants& constants,
          std::vector<Lookup>& out) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  const auto aliases = aliasesIn(text);
  scanConstants(text, aliases, constants, shown, out);
  scanHelpers(text, aliases, shown, out);
  // A file that puts the IM skin's folder before its picture names looks them up there.
  const bool imSkinPaths = text.find("zad.av.uvariz.ed_skin.bundle/") != std::string::npos ||
                           text.find("kSkinBundleName) + \"/\"") != std::string::npos;
  for (std::size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
    std::size_t end = q + 1;
    while (end < text.size() && isNameChar(text[end]))
      ++end;
    if (end >= text.size() || text[end] != '"' || end == q + 1) continue;
    const std::string literal = text.substr(q + 1, end - q - 1);
    std::size_t after = end + 1;
    while (after < text.size() && std::isspace(static_cast<unsigned char>(text[after])))
      ++after;
    std::size_t before = q;
    while (before > 0 && std::isspace(static_cast<unsigned char>(text[before - 1])))
      --before;
    const bool fragment =
        (after < text.size() && text[after] == '+') || (before > 0 && text[before - 1] == '+');
    q = end;  // the closing quote is no opening one
    // "@name" stands in a page template for the picture put in its place.
    if (literal.front() == '@') continue;
    if (fragment) {
      // The first piece of a name built in a lookup's call: every name it builds is asked for.
      if (before == 0 || text[before - 1] != '(') continue;
      std::size_t s = before - 1;
      while (s > 0 && (std::isalnum(static_cast<unsigned char>(text[s - 1])) || text[s - 1] == '_' ||
                       text[s - 1] == ':'))
        --s;
      const std::string callee = text.substr(s, before - 1 - s);
      const auto colon = callee.rfind("::");
      const std::string fn = colon == std::string::npos ? callee : callee.substr(colon + 2);
      std::string cls;
      if (colon != std::string::npos) {
        const std::string head = callee.substr(0, colon);
        const auto prev = head.rfind("::");
        cls = resolved(aliases, prev == std::string::npos ? head : head.substr(prev + 2));
      }
      if (!lookupFunctions().count(fn) || (fn == "named" && cls != "Image")) continue;
      int depth = 0;
      std::size_t close = before;
      for (bool quoted = false; close < text.size(); ++close) {
        if (text[close] == '"' && text[close - 1] != '\\') quoted = !quoted;
        if (quoted) continue;
        if (text[close] == '(') ++depth;
        if (text[close] == ')' && depth-- == 0) break;
        if (text[close] == ',' && depth == 0) break;
      }
      for (const auto& name : namesBuiltBy(text, before, text.substr(before, close - before)))
        out.push_back({shown, name, foldersFor(cls, fn)});
      q = close;
      continue;
    }
    // The callee of the call the literal stands in: its first argument, or a choice within it
    // (`imageFrombundle(done ? "a" : "b")`).
    std::string cls, fn;
    std::size_t open = std::string::npos;
    if (before > 0 && text[before - 1] == '(') {
      open = before - 1;
    } else if (before > 0 && (text[before - 1] == '?' || text[before - 1] == ':')) {
      int depth = 0;
      for (std::size_t s = before - 1; s > 0 && before - s < 200; --s) {
        const char c = text[s - 1];
        if (c == ';' || c == '{' || c == '}' || c == ',') break;
        if (c == ')') ++depth;
        if (c == '(' && depth-- == 0) {
          open = s - 1;
          break;
        }
      }
    }
    if (open != std::string::npos) {
      std::size_t s = open;
      while (s > 0 && (std::isalnum(static_cast<unsigned char>(text[s - 1])) || text[s - 1] == '_' ||
                       text[s - 1] == ':'))
        --s;
      const std::string callee = text.substr(s, open - s);
      const auto colon = callee.rfind("::");
      fn = colon == std::string::npos ? callee : callee.substr(colon + 2);
      if (colon != std::string::npos) {
        const std::string head = callee.substr(0, colon);
        const auto prev = head.rfind("::");
        cls = resolved(aliases, prev == std::string::npos ? head : head.substr(prev + 2));
      }
    }
    // An empty page's model is made with its picture's name ("NoResultViewModel model("...", ...)").
    std::size_t typeEnd = open == std::string::npos ? 0 : open;
    while (typeEnd > 0 &&
           (std::isalnum(static_cast<unsigned char>(text[typeEnd - 1])) || text[typeEnd - 1] == '_'))
      --typeEnd;
    const std::string emptyModel = "NoResultViewModel ";
    const bool emptyPage = open != std::string::npos && typeEnd >= emptyModel.size() &&
                           text.compare(typeEnd - emptyModel.size(), emptyModel.size(), emptyModel) == 0;
    const bool lookup = (lookupFunctions().count(fn) && !(fn == "named" && cls != "Image")) || emptyPage;
    // The e-learning screens' own helpers that stretch a picture they look up by name, and the
    // tables of their buttons' faces, which name each face with its state.
    const bool elearning = shown.rfind("elearning/", 0) == 0;
    const bool stretchedLookup =
        elearning && (((fn == "stretched" || fn == "stretchable") && cls.empty()) || isButtonFace(literal));
    if (lookup) {
      out.push_back({shown, literal, foldersFor(cls, fn)});
    } else if (stretchedLookup) {
      out.push_back({shown, literal, foldersFor(cls, "imageFrombundle")});
    } else if (isPictureFile(literal) && literal.find('/') == std::string::npos) {
      out.push_back({shown, literal,
                     imSkinPaths ? std::vector<std::string>{"zad.av.uvariz.ed_skin.bundle"}
                                 : std::vector<std::string>{}});
    }
  }
}

// Whether the folder holds the picture the platform's lookup finds for the name.
bool holds(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const fs::path asked(name);
  const std::string ext = asked.extension().string();
  const bool hasExt = ext == ".png" || ext == ".jpg" || ext == ".gif" || ext == ".jpeg";
  const std::string stem = hasExt ? asked.stem().string() : asked.filename().string();
  const fs::path dir = folder / asked.parent_path();
  const std::vector<std::string> exts =
      hasExt ? std::vector<std::string>{ext} : std::vector<std::string>{".png", ".jpg", ".jpeg"};
  for (const auto& e : exts)
    for (const std::string scale : {"", "@2x", "@3x"})
      if (fs::is_regular_file(dir / (stem + scale + e), ec)) return true;
  return false;
}

// The files under `folder` the platform's lookup may take for the name, at every scale.
std::vector<fs::path> filesFor(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const fs::path asked(name);
  const std::string ext = asked.extension().string();
  const bool hasExt = ext == ".png" || ext == ".jpg" || ext == ".gif" || ext == ".jpeg";
  const std::string stem = hasExt ? asked.stem().string() : asked.filename().string();
  const fs::path dir = folder / asked.parent_path();
  const std::vector<std::string> exts =
      hasExt ? std::vector<std::string>{ext} : std::vector<std::string>{".png", ".jpg", ".jpeg"};
  std::vector<fs::path> out;
  for (const auto& e : exts)
    for (const std::string scale : {"", "@2x", "@3x"})
      if (fs::is_regular_file(dir / (stem + scale + e), ec)) out.push_back(dir / (stem + scale + e));
  return out;
}

bool holdsAnywhere(const fs::path& resources, const std::string& name) {
  if (holds(resources, name)) return true;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(resources, ec); it != fs::recursive_directory_iterator();
       ++it)
    if (it->is_directory() && holds(it->path(), name)) return true;
  return false;
}

std::vector<Lookup> allLookups(const fs::path& sources) {
  std::vector<Lookup> out;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    // The platform's image code and the picture tools name files only as examples.
    const std::string shown = fs::relative(entry.path(), sources).string();
    if (shown.rfind("platform/", 0) == 0 || shown.rfind("devbackend/", 0) == 0 ||
        shown.rfind("tools/", 0) == 0)
      continue;
    static std::map<fs::path, Constants> folders;
    auto& constants = folders[entry.path().parent_path()];
    if (constants.empty()) constants = constantsIn(entry.path().parent_path());
    scan(entry.path(), shown, constants, out);
  }
  for (auto& l : composedNames())
    out.push_back(std::move(l));
  return out;
}

// The tab icons each language's tab configuration names, found in that language's folder.
std::vector<Lookup> tabIcons(const fs::path& resources) {
  static const std::regex icon(R"re("image(?:_selected)?"\s*:\s*"([^"]+)")re");
  std::vector<Lookup> out;
  for (const auto& language : fs::directory_iterator(resources / "wendel")) {
    std::ifstream in(language.path() / "pages/tab.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    for (std::sregex_iterator it(json.begin(), json.end(), icon), end; it != end; ++it)
      out.push_back({"tab.json", (*it)[1].str(), {"wendel/" + language.path().filename().string()}});
  }
  return out;
}

}  // namespace

TEST(ShippedPictures, EveryPictureTheCodeAsksForIsShippedWhereItsLookupReads) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path sources = resources.parent_path() / "src";
  ASSERT_TRUE(fs::is_directory(sources)) << sources;
  auto lookups = allLookups(sources);
  const auto tabs = tabIcons(resources);
  EXPECT_FALSE(tabs.empty()) << "the tab configurations name no icons";
  lookups.insert(lookups.end(), tabs.begin(), tabs.end());
  // The scan finds the lookups it is meant to: a sample of each kind.
  std::set<std::string> names;
  for (const auto& l : lookups)
    names.insert(l.name);
  for (const std::string sample : {"chat_dialog_bg_me_normal.png", "barbuttonicon_back", "backpack_bg.png"})
    EXPECT_TRUE(names.count(sample)) << "the scan misses " << sample;

  std::set<std::string> missing;
  for (const auto& l : lookups) {
    if (isSkinOption(l.name)) continue;
    bool found = false;
    if (l.folders.empty()) {
      found = holdsAnywhere(resources, l.name);
    } else {
      for (const auto& folder : l.folders)
        found = found || holds(resources / folder, l.name);
    }
    if (!found)
      missing.insert((l.folders.empty() ? std::string("*") : l.folders.front()) + " " + l.name + "  (" +
                     l.file + ")");
  }
  std::string list;
  for (const auto& m : missing)
    list += m + "\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " pictures are not shipped:\n" << list;
}

// A picture the code names is one the generator draws from its list, so the check that the
// shipped files are what it draws covers it; and none is a plain square of one colour where a
// figure is due (a white square for a bar's delete button), whatever wrote it. Only a picture
// the list paints one colour on purpose (a ground) may be one.
namespace {

// The generator's roles that are one colour by what they are: a ground, a bar, a line.
const std::set<std::string>& plainGrounds() {
  static const std::set<std::string> roles = {"paint", "page", "line", "header", "bar"};
  return roles;
}

bool oneColour(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const plat::Data bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto image = plat::Image::decode(bytes);
  if (image.isEmpty()) return false;
  const auto& p = image.pixels();
  for (std::size_t i = 4; i + 3 < p.size(); i += 4)
    if (!std::equal(p.begin() + std::ptrdiff_t(i), p.begin() + std::ptrdiff_t(i + 4), p.begin()))
      return false;
  return true;
}

std::vector<std::string> unlistedOrBlank(const fs::path& resources, const std::vector<Lookup>& lookups) {
  std::ifstream listFile(resources.parent_path() / "src/tools/pictures/pictures.txt");
  std::string error;
  const auto listed = pictures::readList(listFile, error);
  if (!listed) return {"the generator's list: " + error};
  std::map<fs::path, std::string> roles;  // each listed file with its role
  for (const auto& picture : *listed)
    for (const auto& file : picture.files)
      roles[(resources / file.path).lexically_normal()] = picture.drawing.role;
  std::set<std::string> found;
  for (const auto& l : lookups) {
    if (isSkinOption(l.name)) continue;
    std::vector<fs::path> files;
    for (const auto& folder : l.folders) {
      files = filesFor(resources / folder, l.name);
      if (!files.empty()) break;
    }
    if (l.folders.empty()) {
      files = filesFor(resources, l.name);
      std::error_code ec;
      for (auto it = fs::recursive_directory_iterator(resources, ec);
           files.empty() && it != fs::recursive_directory_iterator(); ++it)
        if (it->is_directory()) files = filesFor(it->path(), l.name);
    }
    for (const auto& file : files) {
      const auto role = roles.find(file.lexically_normal());
      const std::string shown = fs::relative(file, resources).string() + "  (" + l.file + ")";
      const bool ground = role != roles.end() && plainGrounds().count(role->second);
      if (!ground && oneColour(file)) found.insert(shown + ": one colour");
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace

TEST(ShippedPictures, EveryPictureTheCodeNamesIsDrawnAndNoneIsOneColour) {
  const fs::path resources = campus::test::shippedResources();
  auto lookups = allLookups(resources.parent_path() / "src");
  const auto tabs = tabIcons(resources);
  lookups.insert(lookups.end(), tabs.begin(), tabs.end());
  const auto wrong = unlistedOrBlank(resources, lookups);
  std::string list;
  for (const auto& w : wrong)
    list += "  " + w + "\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pictures the code names are not drawn as they should be:\n"
                             << list;
}

// A colour a screen reads from its component's skin and does not find leaves that view without
// a colour (a black page where it was the background): every colour key a skin helper asks for
// is in that skin's colour table.
TEST(ShippedSkins, EveryColourTheCodeAsksForIsInItsSkin) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path sources = resources.parent_path() / "src";
  std::set<std::string> missing;
  std::size_t asked = 0;
  std::map<std::string, std::string> tables;
  const std::string call = "::colorWithKey(";
  for (const std::string& text : sourceTexts(sources)) {
    const auto aliases = aliasesIn(text);
    for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
      std::size_t s = at;
      while (s > 0 && (std::isalnum(static_cast<unsigned char>(text[s - 1])) || text[s - 1] == '_'))
        --s;
      const auto skin = skinComponents().find(resolved(aliases, text.substr(s, at - s)));
      std::size_t q = at + call.size();
      while (q < text.size() && std::isspace(static_cast<unsigned char>(text[q])))
        ++q;
      if (skin == skinComponents().end() || skin->first == "KQPWebComponentImage" || q >= text.size() ||
          text[q] != '"')
        continue;
      const std::size_t close = text.find('"', q + 1);
      if (close == std::string::npos) continue;
      ++asked;
      auto& table = tables[skin->second];
      if (table.empty()) {
        table = fileText(resources / (skin->second + "_skin.bundle") / "color.plist") + " ";
      }
      const std::string key = text.substr(q + 1, close - q - 1);
      if (table.find("<key>" + key + "</key>") == std::string::npos) missing.insert(skin->second + " " + key);
    }
  }
  // A file's own helper that reads a skin's colour by the key it is given ("skinColor(key)"):
  // its calls with a literal key are lookups in that skin too.
  static const std::regex helper(
      R"re((\w+)\s*\(\s*const\s+std::string\s*&\s*(\w+)\s*\)\s*\{\s*return\s+(\w+)::colorWithKey\(\s*\2\s*\))re");
  for (const std::string& text : sourceTexts(sources)) {
    // The pattern is slow to search: only a file that could hold such a helper is read by it.
    if (text.find("::colorWithKey(") == std::string::npos ||
        text.find("const std::string") == std::string::npos)
      continue;
    const auto aliases = aliasesIn(text);
    for (std::sregex_iterator h(text.begin(), text.end(), helper), none; h != none; ++h) {
      const auto skin = skinComponents().find(resolved(aliases, (*h)[3].str()));
      if (skin == skinComponents().end()) continue;
      const std::regex call("\\b" + (*h)[1].str() + "\\(\\s*\"([^\"]+)\"\\s*\\)");
      auto& table = tables[skin->second];
      if (table.empty()) table = fileText(resources / (skin->second + "_skin.bundle") / "color.plist") + " ";
      for (std::sregex_iterator c(text.begin(), text.end(), call), end; c != end; ++c) {
        ++asked;
        if (table.find("<key>" + (*c)[1].str() + "</key>") == std::string::npos)
          missing.insert(skin->second + " " + (*c)[1].str());
      }
    }
  }
  EXPECT_GT(asked, 100u) << "the scan finds the skins' colour lookups";
  std::string list;
  for (const auto& m : missing)
    list += m + "\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " colours are not in their skin:\n" << list;
}

// The IM skin's inks read on the grounds the chat and group screens draw them on. One's own
// bubble is a picture: its ground is the colour it is drawn in (its middle, normal and
// pressed), and on it the text and its links, the file's name, size and state and the 窗口抖动
// line read at 4.5:1, the 窗口抖动 mark and the voice marks (each frame) at 3:1. The role
// badges' ink on the 群主 orange and the administrator grey and an editor's placeholder on its
// white page read at 4.5:1, and so do the white words on the red buttons.
TEST(ShippedSkins, TheImInksReadOnTheirGrounds) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path skin = resources / "zad.av.uvariz.ed_skin.bundle";
  const std::string table = fileText(skin / "color.plist");
  const auto colour = [&](const std::string& key) -> std::optional<plat::Color> {
    const std::regex entry("<key>" + key + "</key>\\s*<string>#([0-9A-Fa-f]{6})</string>");
    std::smatch m;
    if (!std::regex_search(table, m, entry)) return std::nullopt;
    const auto value = std::stoul(m[1].str(), nullptr, 16);
    return plat::Color::rgb255((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
  };
  const auto pixel = [](const plat::Image& image, int x, int y) {
    const auto* p = image.pixels().data() + 4 * (static_cast<std::size_t>(y) * image.pixelWidth() + x);
    return plat::Color::rgb255(p[0], p[1], p[2]);
  };
  // A bubble's ground: the middle of its picture, which the chat stretches under the text.
  const auto ground = [&](const std::string& name) -> std::optional<plat::Color> {
    const auto image = plat::Image::fromFile((skin / name).string());
    if (image.isEmpty()) return std::nullopt;
    return pixel(image, image.pixelWidth() / 2, image.pixelHeight() / 2);
  };
  // A mark's ink: its most opaque pixel.
  const auto markInk = [&](const fs::path& path) -> std::optional<plat::Color> {
    const auto image = plat::Image::fromFile(path.string());
    if (image.isEmpty()) return std::nullopt;
    std::optional<plat::Color> ink;
    int most = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
      for (int x = 0; x < image.pixelWidth(); ++x) {
        const int alpha = image.pixels()[4 * (static_cast<std::size_t>(y) * image.pixelWidth() + x) + 3];
        if (alpha > most) most = alpha, ink = pixel(image, x, y);
      }
    return ink;
  };
  struct Pair {
    std::string ink;     // a skin colour's key, or a mark's picture (a path under the resources)
    std::string ground;  // a skin colour's key, or a bubble's picture in the skin
    double least;
  };
  const std::string own = "chat_dialog_bg_me_normal.png", pressed = "chat_dialog_bg_me_pressed.png";
  std::vector<Pair> pairs;
  for (const auto& bubble : {own, pressed})
    for (const char* text : {"chat_text_me_color", "chat_file_name_color", "chat_file_size_color",
                             "chat_file_info_color", "chat_shake_me_color"})
      pairs.push_back({text, bubble, 4.5});
  for (const char* mark :
       {"chat_icon_shake_me.png", "zad.av.uvariz.ed_skin.bundle/chat_chatinterface_icon_sound_right_one.png",
        "zad.av.uvariz.ed_skin.bundle/chat_chatinterface_icon_sound_right_two.png",
        "zad.av.uvariz.ed_skin.bundle/chat_chatinterface_icon_sound_right_three.png"})
    pairs.push_back({mark, own, 3});
  pairs.push_back({"color_1", "color_17", 4.5});
  pairs.push_back({"color_1", "color_20", 4.5});
  pairs.push_back({"color_2", "color_10", 4.5});
  for (const Pair& p : pairs) {
    const bool picturedInk = p.ink.ends_with(".png"), picturedGround = p.ground.ends_with(".png");
    const auto ink = picturedInk ? markInk(resources / p.ink) : colour(p.ink);
    const auto back = picturedGround ? ground(p.ground) : colour(p.ground);
    ASSERT_TRUE(ink && back) << p.ink << " on " << p.ground;
    EXPECT_GE(plat::contrastRatio(*ink, *back), p.least) << p.ink << " on " << p.ground;
  }
  // The white words of the buttons that end something (删除好友, 解散群, 取消关注) on their red.
  for (const char* face : {"general_button_redbutton_normal.png", "general_button_redbutton_pressed.png"}) {
    const auto image = plat::Image::fromFile((resources / face).string());
    ASSERT_FALSE(image.isEmpty()) << face;
    const auto red = pixel(image, image.pixelWidth() / 2, image.pixelHeight() / 2);
    EXPECT_GE(plat::contrastRatio(plat::Color::whiteColor(), red), 4.5) << "white on " << face;
  }
}

// A font key missing from the microblog skin's font table leaves each view at a size of its
// own choosing, one screen's text unlike the next: every key the microblog names is in its
// skin's font table, with a size.
TEST(ShippedSkins, EveryFontKeyTheMicroblogNamesIsInItsSkin) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path sources = resources.parent_path() / "src" / "social" / "microblog";
  const std::string table = fileText(resources / "rar.od.irodov.weibo_skin.bundle" / "font.plist");
  const std::regex literal("\"(character_[a-z0-9_]+)\"");
  std::set<std::string> asked, missing;
  for (const std::string& text : sourceTexts(sources)) {
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string key = (*it)[1];
      asked.insert(key);
      // The key and, right after it, its size.
      const std::regex sized("<key>" + key + "</key>\\s*<(integer|real)>[1-9]");
      if (!std::regex_search(table, sized)) missing.insert(key);
    }
  }
  EXPECT_GT(asked.size(), 8u) << "the scan finds the microblog's font keys";
  std::string list;
  for (const auto& m : missing)
    list += m + "\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " font keys are not in the microblog skin:\n" << list;
}

namespace {

// Each key has a text in the table "<bundle>/<language>.lproj/<table>" of every shipped language.
void expectTextsShipped(const std::set<std::string>& keys, const fs::path& resources,
                        const std::string& bundle, const std::string& table) {
  for (const auto& language : campus::test::shippedLanguages()) {
    const std::string texts = fileText(resources / bundle / (language + ".lproj") / table);
    std::string missing;
    for (const auto& key : keys)
      if (texts.find("\"" + key + "\" =") == std::string::npos) missing += "  " + key + "\n";
    EXPECT_TRUE(missing.empty()) << language << " lacks:\n" << missing;
  }
}

}  // namespace

// The IM screens read their texts from the IM bundle's table, through IMBundleManager or a
// file's own text() or localized() that wraps it: each key they name has a text in each shipped
// language, or the screen shows the key (a page titled "AddrBookView_body_lb_Title_Default").
TEST(ShippedTexts, EveryTextTheImScreensAskForIsShipped) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path screens = resources.parent_path() / "src/im/ui";
  std::set<std::string> keys;
  for (const std::string& text : sourceTexts(screens, false)) {
    std::vector<std::string> calls = {"IMBundleManager::localizedText("};
    for (const std::string wrapper : {"text", "localized"})
      if (text.find("std::string " + wrapper +
                    "(const std::string& key) {\n  return IMBundleManager::localizedText(key);") !=
          std::string::npos)
        calls.push_back(wrapper + "(");
    for (const auto& call : calls)
      for (std::size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
        if (call.front() != 'I' && at > 0 &&
            (std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_' ||
             text[at - 1] == ':' || text[at - 1] == '.'))
          continue;
        // Every key literal inside the call's parentheses: a call may pick its key by a
        // condition (`text(dismiss ? "…_Dissolve" : "…_Quit")`).
        std::size_t end = at + call.size();
        for (int depth = 1; end < text.size() && depth > 0; ++end) {
          if (text[end] == '"') end = text.find('"', end + 1);
          if (end == std::string::npos) break;
          depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
        }
        if (end == std::string::npos) continue;
        const std::string inside = text.substr(at + call.size(), end - at - call.size());
        static const std::regex literal(R"re("([A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_./-]*)")re");
        for (std::sregex_iterator it(inside.begin(), inside.end(), literal), none; it != none; ++it)
          keys.insert((*it)[1]);
      }
  }
  EXPECT_GT(keys.size(), 200u) << "the scan finds the IM screens' texts";
  // A key a screen picks into a variable before the lookup (a HUD's text chosen by the action,
  // `const char* hud = dismiss ? "…_BeingDisbandedGroup" : …`) is no literal inside a call: every
  // quoted "Class_…" of the IM sources whose Class is one of the system's is a key too.
  std::set<std::string> classes;
  for (const auto& entry : fs::recursive_directory_iterator(resources.parent_path() / "src"))
    if (entry.path().extension() == ".h") {
      const std::string stem = entry.path().stem().string();
      classes.insert(stem.substr(0, stem.find('+')));
    }
  static const std::regex classKey(R"re("(([A-Z][A-Za-z0-9]*)_[A-Za-z0-9_]+)")re");
  for (const std::string& text : sourceTexts(resources.parent_path() / "src/im"))
    for (std::sregex_iterator it(text.begin(), text.end(), classKey), none; it != none; ++it)
      if (classes.contains((*it)[2].str())) keys.insert((*it)[1]);
  EXPECT_TRUE(keys.contains("GroupChatManageViewController_hub_Msg_BeingQuitGroup"));
  expectTextsShipped(keys, resources, "IMSComponentBundle.bundle", "Localizable.strings");
}

// A refusal reads in the words the IM bundle has under its code; a code without them reads as
// "请求失败，请稍后重试", which says nothing of why: every code the IM services here answer (the
// development backend's) and the client raises or acts on has its own words.
TEST(ShippedTexts, EveryErrorCodeOfTheImServicesHasItsWords) {
  const fs::path resources = campus::test::shippedResources();
  std::set<std::string> codes;
  static const std::regex code(R"re("(IM[A-Z]+/[A-Z_]+)")re");
  for (const char* folder : {"src/devbackend", "src/im"})
    for (const std::string& text : sourceTexts(resources.parent_path() / folder))
      for (std::sregex_iterator it(text.begin(), text.end(), code), none; it != none; ++it)
        codes.insert((*it)[1]);
  EXPECT_TRUE(codes.contains("IMF/FRIEND_EXISTED")) << "the scan finds the services' codes";
  expectTextsShipped(codes, resources, "IMSComponentBundle.bundle", "Localizable.strings");
}

// The e-learning screens read their texts from the component's table by keys that begin "ls_" or
// "lk_" (often picked by a condition before the lookup), or name another key in the lookup call
// itself; a literal that is followed by "+" is the first half of a key built from pieces. Each
// key has a text in each shipped language, or the screen shows the key
// ("ls_2num_periods_learned…" in the my-courses header).
TEST(ShippedTexts, EveryTextTheElearningScreensAskForIsShipped) {
  const fs::path resources = campus::test::shippedResources();
  const fs::path screens = resources.parent_path() / "src/elearning";
  const std::regex prefixed(R"re("((?:ls|lk)_[A-Za-z0-9_\-]+)"(?!\s*\+))re");
  const std::regex lookup(R"re(localStringByKey\("([^"]+)"\))re");
  // A choice between two keys in the lookup call: `localStringByKey(online ? "a" : "b")`.
  const std::regex choice(R"re(localStringByKey\([^;"]*\?\s*"([^"]+)"\s*:\s*"([^"]+)"\s*\))re");
  std::set<std::string> keys;
  for (const std::string& text : sourceTexts(screens)) {
    for (const auto* pattern : {&prefixed, &lookup, &choice})
      for (std::sregex_iterator it(text.begin(), text.end(), *pattern), end; it != end; ++it)
        for (std::size_t group = 1; group < it->size(); ++group)
          keys.insert((*it)[group]);
  }
  EXPECT_GT(keys.size(), 300u) << "the scan finds the e-learning screens' texts";
  expectTextsShipped(keys, resources, "elearning2Bundle.bundle", "elearning2.strings");
}

// What a person can bring about at the user centre (a taken number, a wrong code or password)
// comes back as the service's code, which the sign-in and registration pages put in words from
// their own table: each code the development user centre answers has words there, or the page
// shows "出错了（UC/…），请稍后再试". (An address it does not serve is no person's doing.)
TEST(ShippedTexts, EveryUserCentreCodeAPersonCanCauseHasWords) {
  const fs::path resources = campus::test::shippedResources();
  const std::string source = fileText(resources.parent_path() / "src/devbackend/DevUserCenter.cpp");
  const std::regex code(R"re("(UC/[A-Z_]+)")re");
  std::set<std::string> codes;
  for (std::sregex_iterator it(source.begin(), source.end(), code), end; it != end; ++it)
    if ((*it)[1] != "UC/NOT_FOUND") codes.insert((*it)[1]);
  EXPECT_GT(codes.size(), 5u) << "the scan finds the user centre's codes";
  expectTextsShipped(codes, resources, "UCComponentBundle.bundle", "Localizable.strings");
}
