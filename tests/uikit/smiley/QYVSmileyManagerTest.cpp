/*
 * Writes a small smiley catalogue into a temporary resources folder and checks how the manager
 * reads it, looks codes and tips up, converts bracketed text both ways, caches images and keeps
 * each user's recent list. Most tests share the fixture, which points the main bundle at that
 * folder and sets a Chinese display language before a test body runs. The recent-list tests
 * compare the manager's list in memory with what the user defaults hold. The last test leaves the
 * fixture out and walks the shipped catalogue instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/Device.h"
#include "platform/files/Bundle.h"
#include "platform/files/UserDefaults.h"
#include "platform/notify/NotificationCenter.h"
#include "support/TempSandbox.h"
#include "uikit/smiley/QYVSmileyManager.h"
#include "uikit/smiley/SmileyResourceBundle.h"
#include "uikit/smiley/Smiley_AppearanceManager.h"

namespace {

using Manager = QYVSmileyManager;

// Puts the same text in def, cn and tw, so the Chinese forms of a smiley can't be told apart here.
// A smiley whose English or ID text is left out gets an empty element, not a missing one.
std::string tips(const char* def, const char* en = "", const char* id = "") {
  return std::string("<tip><def>") + def + "</def><cn>" + def + "</cn><tw>" + def + "</tw><en>" + en +
         "</en><ID>" + id + "</ID></tip>";
}

// A small catalogue whose quirks are the ones the codec and the look-ups must get right.
class SmileyCatalogueTest : public TempSandboxTest {
 protected:
  void SetUp() override {
    root = sandbox.path("res");
    folder = root + "/QYVSmileyBundle.bundle";
    std::filesystem::create_directories(folder);
    write("QYV_sys_smiley.xml",
          "<root><other/><group id=\"sys\" ext=\"png\" normal_img=\"n.png\" selected_img=\"s.png\">"
          "<smiley id=\"1\" filename=\"smile\">" +
              tips("微笑", "smile", "senyum") +
              "</smiley>"
              "<note/>"
              // A repeated tip element: the last one counts.
              "<smiley id=\"2\" "
              "filename=\"cry\"><tip><def>哭</def><def>大哭</def><en>cry</en><ID>tangis</ID></tip></smiley>"
              "<smiley id=\"3\">" +
              tips("共享", "", "bersama") +
              "</smiley>"
              "<smiley id=\"a:b\" filename=\"colon\">" +
              tips("冒号", "colon") +
              "</smiley>"
              "<smiley id=\"4\" filename=\"late\">" +
              tips("后来", "shared-late") +
              "</smiley>"
              "<smiley id=\"5\" filename=\"late2\">" +
              tips("更晚", "shared-late") +
              "</smiley>"
              "</group>"
              "<group id=\"sys\"><smiley id=\"99\">" +
              tips("第二组") + "</smiley></group></root>");
    // Ids 1 and 2 repeat ids of the system group, so a code needs its "cat:" prefix to reach
    // these. The Chinese tip of cat:1 also belongs to sys:3, which sets up the test of group
    // precedence.
    write("QYV_cat_smiley.xml", "<r><group id=\"cat\" ext=\"gif\"><smiley id=\"1\" filename=\"cat1\">" +
                                    tips("共享", "shared") + "</smiley><smiley id=\"2\" filename=\"cat2\">" +
                                    tips("只在猫", "catonly") + "</smiley></group></r>");
    // Present but unparsable, which must be told apart from a file that is absent.
    write("QYV_cos_smiley.xml", "not xml at all <");
    // The integer entry is there to be skipped: two emoji are expected from three array items.
    write("QYV_EmojiList.plist",
          "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>😀</string><string>👍</string>"
          "<integer>3</integer></array></plist>");
    plat::Bundle::main().setResourcePath(root);
    setLanguage("zh-Hans-CN");
  }

  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the next step reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(folder + "/" + name) << text; }

  // Copies the current device facts and replaces just the languages, leaving the other facts as
  // they were.
  static void setLanguage(const std::string& language) {
    auto facts = plat::Device::current();
    facts.preferredLanguages = {language};
    plat::Device::set(facts);
  }

  std::string root;
  std::string folder;
};

TEST_F(SmileyCatalogueTest, ReadsOnlyTheFirstGroupAndKeepsTheLastOfRepeatedTips) {
  const auto manager = Manager::instance();
  ASSERT_TRUE(manager->sysSmileyUnit());
  const auto& sys = *manager->sysSmileyUnit();
  EXPECT_EQ(sys.groupIdstr, "sys");
  EXPECT_EQ(sys.showImageName, "n.png");
  EXPECT_EQ(sys.xmlFile, "QYV_sys_smiley.xml");
  // Counted are 1, 2, 3, a:b, 4 and 5. The smiley 99 sits in a second group with the same id and
  // is left out, as are the <other/> and <note/> elements.
  EXPECT_EQ(manager->smileyCount(), 6u);
  EXPECT_FALSE(manager->smileyTipForStrId("99"));  // in the second group
  EXPECT_EQ(manager->smileyTipForStrId("sys:2"), "大哭");
  EXPECT_FALSE(manager->smileyIdForTip("哭"));
  // Indexes are zero-based positions in the file: 1 is the smiley with id 2, and 6 is one past the
  // last.
  EXPECT_EQ(sys.getTip("", std::size_t{1}), "大哭");
  EXPECT_EQ(sys.getTip("en", std::size_t{1}), "cry");
  EXPECT_FALSE(sys.getTip("", std::size_t{6}));
  // Index 5 comes from position, not from the id: the smileys before it are 1, 2, 3, a:b and 4. An
  // unknown code gives 0, which is also the first smiley's position, so the index alone doesn't
  // show that a code exists.
  EXPECT_EQ(manager->smileyIndexForStrId("5"), 5u);
  EXPECT_EQ(manager->smileyIndexForStrId("sys:nothing"), 0u);

  // Unreadable XML gives an empty unit; a missing file none.
  ASSERT_TRUE(manager->cosSmileyUnit());
  EXPECT_TRUE(manager->cosSmileyUnit()->indexKeyArr.empty());
  EXPECT_EQ(manager->extSmileyCount(), 2u);
  EXPECT_EQ(manager->arrEmojiSmiley(), (std::vector<std::string>{"😀", "👍"}));
  EXPECT_EQ(manager->emojSmileyCount(), 2u);
  EXPECT_FALSE(manager->arrRecentSmiley());
  EXPECT_FALSE(QYVSmileyUnit::createObjWithContentsOfFile("absent.xml"));
  // Followed from the bundle folder, this path leads to a file that exists, so the empty result
  // comes from refusing the path and not from a missing file.
  EXPECT_FALSE(QYVSmileyUnit::createObjWithContentsOfFile("../QYVSmileyBundle.bundle/QYV_sys_smiley.xml"));
}

TEST_F(SmileyCatalogueTest, ResolvesCodesByGroupAndId) {
  const auto manager = Manager::instance();
  // A code without a prefix belongs to the system group.
  EXPECT_EQ(manager->findSmileyUnitBystrId("1"), manager->sysSmileyUnit());
  EXPECT_EQ(manager->findSmileyUnitBystrId("cat:2"), manager->extSmileyUnit());
  EXPECT_FALSE(manager->findSmileyUnitBystrId("dog:1"));
  EXPECT_EQ(manager->smileyImageNameForStrId("cat:2"), "cat2.gif");
  EXPECT_EQ(manager->smileyImageNameWithBundlePathForStrId("1"), "QYVSmileyBundle.bundle/smile.png");
  EXPECT_FALSE(manager->smileyImageNameForStrId("3"));  // no file name
  // Split at the first ":": the id is everything after it.
  EXPECT_EQ(manager->smileyTipForStrId("sys:a:b"), "冒号");
  // Without the group prefix the split gives group "a" and id "b", and no such group exists. A
  // smiley whose id holds a colon can therefore be reached just by its full code.
  EXPECT_FALSE(manager->smileyTipForStrId("a:b"));
  // The English tip finds the file although the display language is Chinese.
  EXPECT_EQ(manager->sysSmileyUnit()->getSmileyImageFileNameByTip("smile"), "smile.png");
}

TEST_F(SmileyCatalogueTest, ShowsTipsInTheDisplayLanguage) {
  const auto manager = Manager::instance();
  const struct {
    const char* language;
    const char* key;
    const char* tipOf1;
  } cases[] = {{"zh-Hant-TW", "def", "微笑"}, {"zh", "def", "微笑"},    {"id-ID", "ID", "senyum"},
               {"en-GB", "en", "smile"},      {"fr-FR", "en", "smile"}, {"", "en", "smile"}};
  // One manager serves all cases, so the language has to be worked out at each call; a key
  // remembered from the first case would fail the later ones. Any Chinese variant maps to "def",
  // and languages without texts of their own fall back to English.
  for (const auto& c : cases) {
    setLanguage(c.language);
    EXPECT_EQ(manager->getCurrentLanguage(), c.key) << c.language;
    EXPECT_EQ(manager->smileyTipForStrId("sys:1"), c.tipOf1) << c.language;
  }
  // An empty tip in the display language shows the generic word.
  setLanguage("en-US");
  // Smiley 3 has no English text. The generic word is Chinese even on an English display, and
  // encoding puts the same word into the draft.
  EXPECT_EQ(manager->smileyTipForStrId("3"), "表情");
  EXPECT_EQ(Manager::encodeRichText("[3]"), "[表情]");
}

TEST_F(SmileyCatalogueTest, DecodesTipsInAnyFormSystemGroupFirstLaterSmileyWins) {
  const auto manager = Manager::instance();
  // Each language's tip decodes while the display is Chinese, so a text written on a device with
  // another language is still understood.
  for (const char* tip : {"微笑", "smile", "senyum"})
    EXPECT_EQ(manager->smileyIdForTip(tip), "sys:1") << tip;
  EXPECT_EQ(manager->smileyIdForTip("共享"), "sys:3");  // shared with the cat group
  // Just the cat smiley has this English tip, so the search goes on past the system group.
  EXPECT_EQ(manager->smileyIdForTip("shared"), "cat:1");
  // Smileys 4 and 5 share this tip within one group, and the later one replaces the earlier.
  EXPECT_EQ(manager->smileyIdForTip("shared-late"), "sys:5");
  EXPECT_FALSE(manager->smileyIdForTip(""));
}

TEST_F(SmileyCatalogueTest, EncodesAndDecodesBracketRuns) {
  const struct {
    const char* sent;     // as stored and sent
    const char* shown;    // as encoded for the draft
    const char* decoded;  // decoding `shown`
  } cases[] = {
      {"hi [1] there", "hi [微笑] there", "hi [sys:1] there"},
      {"[sys:1][cat:2]", "[微笑][只在猫]", "[sys:1][cat:2]"},
      {"[[1]", "[[1]", "[[1]"},  // one run, inner "[1"
      {"[1", "[1", "[1"},        // no closing bracket
      {"[<1]", "[<1]", "[<1]"},  // "<" prevents the run
      {"[]", "[]", "[]"},        // empty brackets stay
      {"[unknown] [dog:1]", "[unknown] [dog:1]", "[unknown] [dog:1]"},
      {"a[cat:\n2]b", "a[cat:\n2]b", "a[cat:\n2]b"},  // a run spans lines; this one is unknown
      {"😀[1]😀", "😀[微笑]😀", "😀[sys:1]😀"},
      {"[sys:a:b]", "[冒号]", "[sys:a:b]"},
  };
  // Going there and back doesn't have to restore the input: "[1]" is shown by its tip and decodes
  // to "[sys:1]", because decoding writes the group out. Runs that match nothing pass through
  // unchanged in both directions.
  for (const auto& c : cases) {
    EXPECT_EQ(Manager::encodeRichText(c.sent), c.shown) << c.sent;
    EXPECT_EQ(Manager::decodeRichText(c.shown), c.decoded) << c.shown;
  }
  // A run across a line break is still a run.
  EXPECT_EQ(Manager::decodeRichText("[只在\n猫][只在猫]"), "[只在\n猫][cat:2]");
  EXPECT_EQ(Manager::encodeRichText(""), "");
  EXPECT_FALSE(Manager::decodeRichText(""));
  // Text already in the other form is left as it is.
  EXPECT_EQ(Manager::decodeRichText("[sys:1]"), "[sys:1]");
  EXPECT_EQ(Manager::encodeRichText("[微笑]"), "[微笑]");
}

TEST_F(SmileyCatalogueTest, SmileyImagesComeFromTheBundleAndAreCachedUntilMemoryRunsLow) {
  // Two by two pixels of four bytes each make the 16 bytes of data.
  ASSERT_TRUE(plat::Image::fromPixels(2, 2, plat::Data(16, 0xff)).encodePNG().size());
  const auto png = plat::Image::fromPixels(2, 2, plat::Data(16, 0xff)).encodePNG();
  std::ofstream(folder + "/smile.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const auto image = Manager::instance()->smileyForStrId("1");
  ASSERT_FALSE(image.isEmpty());
  EXPECT_EQ(image.pixelWidth(), 2);
  EXPECT_TRUE(Manager::instance()->smileyForStrId("cat:2").isEmpty());  // file absent
  EXPECT_TRUE(Smiley_AppearanceManager::imageNamed("").isEmpty());

  auto& cache = Smiley_AppearanceManager::instance()->imageCache();
  // One entry after three requests: neither the absent cat2.gif nor the empty name left anything
  // in the cache.
  EXPECT_EQ(cache.count(), 1u);
  // The key is the path including the bundle folder, although imageNamed is called with the bare
  // file name.
  EXPECT_TRUE(cache.objectForKey("QYVSmileyBundle.bundle/smile.png"));
  // With the file gone, the next request can succeed only from the cache, and the one after the
  // memory warning has to fail.
  std::filesystem::remove(folder + "/smile.png");
  EXPECT_FALSE(Smiley_AppearanceManager::imageNamed("smile.png").isEmpty());  // from the cache
  plat::Application::shared().simulateMemoryWarning();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_TRUE(Smiley_AppearanceManager::imageNamed("smile.png").isEmpty());
}

TEST_F(SmileyCatalogueTest, MissingFilesGiveNoSmileys) {
  // The folder goes before this test asks the manager for anything. Missing catalogues must give
  // zero counts and unchanged text, not a failure.
  std::filesystem::remove_all(folder);
  const auto manager = Manager::instance();
  EXPECT_FALSE(manager->sysSmileyUnit());
  EXPECT_EQ(manager->smileyCount(), 0u);
  EXPECT_EQ(manager->emojSmileyCount(), 0u);
  EXPECT_FALSE(manager->smileyTipForStrId("1"));
  EXPECT_EQ(Manager::encodeRichText("[1]"), "[1]");
  EXPECT_EQ(Manager::decodeRichText("[微笑]"), "[微笑]");
}

// ---- recent lists

std::vector<std::string> codes(const std::vector<QYVRecentSmiley>& list) {
  // An emoji entry has "0" as its smileyId, so its emoji text is used here to tell such entries
  // apart.
  std::vector<std::string> out;
  for (const auto& e : list)
    out.push_back(e.smileyType == kQYVSmileyTypeEmoji ? e.emoji : e.smileyId);
  return out;
}

// Fetches the standard defaults anew at each call, so it also works after they have been reset.
plat::Value stored() {
  return plat::UserDefaults::standard()->objectForKey(Manager::kRecentSmileyKey);
}

TEST_F(SmileyCatalogueTest, FirstLoadStoresAnEmptyDictionaryAndUsersKeepTheirOwnLists) {
  auto manager = Manager::instance();
  // Nothing is stored until a user is loaded; the first load then writes an empty dictionary.
  EXPECT_TRUE(stored().isNull());
  manager->loadRecentSmileyForLoginUser(42);
  EXPECT_EQ(stored(), plat::Value::dictionary());
  ASSERT_TRUE(manager->arrRecentSmiley());
  EXPECT_TRUE(manager->arrRecentSmiley()->empty());

  manager->addRecentSmiley(QYVRecentSmiley::textPic("sys:1"));
  // The largest unsigned 64-bit value: a user id that passed through a signed integer or a double
  // would come back changed. It also shows that loading another user swaps the list, while the
  // entry of user 42 stays stored.
  manager->loadRecentSmileyForLoginUser(18446744073709551615ull);
  EXPECT_EQ(manager->uid(), 18446744073709551615ull);
  EXPECT_TRUE(manager->arrRecentSmiley()->empty());
  manager->addRecentSmiley(QYVRecentSmiley::emojiEntry("😀"));
  // Lists are kept under the decimal text of the user id, and smileyType is stored as a name
  // rather than a number. Each addition is written at once, with no separate save.
  EXPECT_EQ(stored()["42"], plat::Value::array({plat::Value::dictionary(
                                {{"smileyId", "sys:1"}, {"emoji", ""}, {"smileyType", "TEXT_PIC"}})}));
  const plat::Value all = stored();
  EXPECT_EQ(all["18446744073709551615"][std::size_t{0}]["smileyId"], plat::Value("0"));

  // The lists survive a restart: a fresh manager over the stored defaults.
  Manager::resetInstance();
  // Both resets are needed: the first drops the lists held by the manager, the second the defaults
  // held in memory, so the list can come only from what was persisted.
  plat::UserDefaults::resetStandard();
  manager = Manager::instance();
  manager->loadRecentSmileyForLoginUser(42);
  EXPECT_EQ(codes(*manager->arrRecentSmiley()), (std::vector<std::string>{"sys:1"}));
}

TEST_F(SmileyCatalogueTest, RecentListMovesRepeatsToTheFrontAndKeeps24) {
  const auto manager = Manager::instance();
  manager->loadRecentSmileyForLoginUser(7);
  manager->addRecentSmiley(QYVRecentSmiley::textPic("sys:1"));
  manager->addRecentSmiley(QYVRecentSmiley::emojiEntry("😀"));
  manager->addRecentSmiley(QYVRecentSmiley::emojiEntry("👍"));
  manager->addRecentSmiley(QYVRecentSmiley::pic("cat:1"));
  manager->addRecentSmiley(QYVRecentSmiley::textPic("sys:1"));
  manager->addRecentSmiley(QYVRecentSmiley::emojiEntry("😀"));
  // After the first four additions the order is cat:1, 👍, 😀, sys:1. Adding sys:1 again moves it to
  // the front, and then 😀 goes before it; the size stays four.
  EXPECT_EQ(codes(*manager->arrRecentSmiley()), (std::vector<std::string>{"😀", "sys:1", "cat:1", "👍"}));
  // An emoji entry never matches a code entry, even one whose code is "0".
  manager->addRecentSmiley(QYVRecentSmiley::textPic("0"));
  EXPECT_EQ(manager->arrRecentSmiley()->size(), 5u);

  for (int i = 0; i < 30; ++i)
    manager->addRecentSmiley(QYVRecentSmiley::textPic("sys:n" + std::to_string(i)));
  const auto& list = *manager->arrRecentSmiley();
  ASSERT_EQ(list.size(), 24u);
  // Newest first: of n0 to n29 the last 24 remain, so the oldest kept is 29 - 23 = 6, and the five
  // earlier entries have dropped out.
  EXPECT_EQ(list.front().smileyId, "sys:n29");
  EXPECT_EQ(list.back().smileyId, "sys:n6");
  EXPECT_EQ(stored()["7"].size(), 24u);
}

TEST_F(SmileyCatalogueTest, CommittingTheDraftAddsWhatIsLeftLastUsedFirst) {
  const auto manager = Manager::instance();
  manager->loadRecentSmileyForLoginUser(7);
  // Must be a reference: the entries have to land in the manager's own draft list, which the
  // commit below reads.
  auto& draft = manager->arrRecentSmileyTmp();
  draft.push_back(QYVRecentSmiley::textPic("sys:1"));
  draft.push_back(QYVRecentSmiley::emojiEntry("😀"));
  draft.push_back(QYVRecentSmiley::textPic("sys:2"));
  draft.pop_back();  // the delete key
  manager->addRecentSmileyFromTmpRecentSmileyArray();
  EXPECT_TRUE(manager->arrRecentSmileyTmp().empty());
  // Entries are added in draft order and each goes to the front, so the last one used ends up
  // first. The removed sys:2 leaves no trace.
  EXPECT_EQ(codes(*manager->arrRecentSmiley()), (std::vector<std::string>{"😀", "sys:1"}));
  EXPECT_EQ(stored()["7"].size(), 2u);
}

TEST_F(SmileyCatalogueTest, AdditionsBeforeAnyUserIsLoadedAreNotStored) {
  const auto manager = Manager::instance();
  // The list comes into being with the first addition, but with no user loaded there is no key to
  // store it under.
  manager->addRecentSmiley(QYVRecentSmiley::textPic("sys:1"));
  EXPECT_EQ(codes(*manager->arrRecentSmiley()), (std::vector<std::string>{"sys:1"}));
  EXPECT_TRUE(stored().isNull());
}

TEST_F(SmileyCatalogueTest, TextsComeFromTheSmileyBundleAndShowTheirKeyWhenMissing) {
  std::filesystem::create_directories(folder + "/en.lproj");
  std::ofstream(folder + "/en.lproj/Localizable.strings") << "\"Common_msg_Send\" = \"Send\";\n";
  setLanguage("en");
  EXPECT_EQ(SmileyResourceBundle("QYVSmileyHelper"), folder);
  EXPECT_EQ(SmileyLocalizedString("Common_msg_Send"), "Send");
  EXPECT_EQ(SmileyLocalizedString("No_such_text"), "No_such_text");
  // Worked out once: a later change of the main bundle does not move it.
  plat::Bundle::main().setResourcePath(sandbox.path("elsewhere"));
  // The class name doesn't choose the folder: both names give the same one.
  EXPECT_EQ(SmileyResourceBundle("AnyOtherClass"), folder);
}

// ---- the shipped catalogue

TEST(ShippedSmileyCatalogue, EverySmileyHasAnImageAndTipsThatRoundTrip) {
  // No small catalogue is written and the resource path isn't redirected to one, so the manager
  // reads the shipped files.
  TempSandbox sandbox;
  const auto manager = Manager::instance();
  EXPECT_EQ(manager->smileyCount(), 105u);
  EXPECT_EQ(manager->extSmileyCount(), 8u);
  EXPECT_GT(manager->emojSmileyCount(), 20u);
  for (const auto* unit : {&manager->sysSmileyUnit(), &manager->extSmileyUnit(), &manager->cosSmileyUnit()}) {
    ASSERT_TRUE(*unit);
    EXPECT_FALSE(
        plat::Image::named(std::string("QYVSmileyBundle.bundle/") + (*unit)->showImageName).isEmpty());
    for (const auto& record : (*unit)->indexKeyArr) {
      // The full code is built with its group, since a bare id would be looked up in the system
      // group.
      const std::string code = (*unit)->groupIdstr + ":" + *record->id;
      EXPECT_FALSE(manager->smileyForStrId(code).isEmpty()) << code;
      for (const auto key : QYVSmileyUnit::kTipKeys) {
        const auto& tip = record->tip(key);
        ASSERT_TRUE(tip && !tip->empty()) << code << " " << key;
        // Holds only if no two smileys share a tip in any language: with a duplicate, the system
        // group or the later smiley would win and another code would come back.
        EXPECT_EQ(manager->smileyIdForTip(*tip), code) << *tip;
      }
      const auto shown = Manager::encodeRichText("[" + code + "]");
      // Needed for the next check to mean anything: a code that encoding left unchanged could pass
      // the round trip without being converted.
      EXPECT_NE(shown, "[" + code + "]");
      EXPECT_EQ(Manager::decodeRichText(shown), "[" + code + "]");
    }
  }
}

}  // namespace
