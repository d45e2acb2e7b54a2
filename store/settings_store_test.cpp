// Tests of the settings file: first run, bounds, kept lines, bad values and files left alone.
#include "store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "store/testing/store_test.h"

namespace vantora::store {
namespace {

namespace fs = std::filesystem;

// The exact text Format gives when every one of the eight values is added to an empty file with
// Russian as the first-run language. Tests compare it byte for byte, so the order of kSettings,
// the fallbacks and the closing line feed all count: reordering that table fails them.
constexpr char kDefaults[] =
    "Colors=5\nSoundEffects=1\nShowNext=1\nLanguage=0\nAutosave=1\nValidContacts=0\nSymbols=0\n"
    "FullScreen=0\n";

// Options far from the defaults, to see that a load replaces them.
engine::Options Odd() {
  // Each value here is the opposite of, or away from, what kDefaults stores (9 against 5, false
  // against 1, true against 0), so a setting that Apply forgets shows up in ExpectDefaults.
  engine::Options o;
  o.set_colour_count(9);
  o.set_sound_effects(false);
  o.set_show_next(false);
  o.set_autosave(false);
  o.set_contact_rule(engine::ContactRule::kBoth);
  o.set_symbols(true);
  o.set_full_screen(true);
  return o;
}

// Each step builds a fresh SettingsStore on file_, so nothing passes from one load or save to the
// next except the file itself and any SettingsText a test hands on.
class SettingsStoreTest : public StoreTest {
 protected:
  // Resets options and language before loading, so that a second call in one test cannot pass on
  // values left by the first. The outcome of WriteDefaults is dropped, since no `written` pointer
  // is given; tests look at the file instead.
  void Load() {
    options_ = Odd();
    language_ = Language::kEnglish;
    SettingsStore(file_).Load(&options_, &language_);
  }
  // Compares with a default-built Options, which also ties the fallbacks in kSettings to the
  // engine's own defaults: changing one without the other fails here.
  void ExpectDefaults() {
    EXPECT_EQ(options_, engine::Options{});
    EXPECT_EQ(language_, Language::kRussian);
  }

  fs::path file_ = "";
  engine::Options options_;
  Language language_ = Language::kEnglish;

  void SetUp() override {
    StoreTest::SetUp();
    file_ = dir_ / kSettingsFileName;
  }
};

TEST_F(SettingsStoreTest, FirstRunWritesTheDefaults) {
  Load();
  ExpectDefaults();
  EXPECT_EQ(ReadText(file_), kDefaults);
}

TEST_F(SettingsStoreTest, AFirstRunStoresTheDesktopsLanguageAndAStoredOneWins) {
  Language language = Language::kRussian;
  // The variable starts as Russian, so English can only have come from the first-run language
  // passed to the store.
  SettingsStore(file_, Language::kEnglish).Load(&options_, &language);
  EXPECT_EQ(language, Language::kEnglish);
  EXPECT_NE(ReadText(file_).find("Language=1\n"), std::string::npos) << ReadText(file_);

  // Only "Language" is present, so this load adds the other seven lines. The stored 0 must win
  // over the English first-run language, and no second "Language" line may be appended.
  WriteText(file_, "Language=0\n");
  SettingsStore(file_, Language::kEnglish).Load(&options_, &language);
  EXPECT_EQ(language, Language::kRussian);
  EXPECT_EQ(ReadText(file_).find("Language=1"), std::string::npos) << ReadText(file_);
}

TEST_F(SettingsStoreTest, StoredValuesAreBroughtIntoRangeAndNotRewritten) {
  struct Case {
    const char* name;
    const char* value;
    // Returns int so that one table can hold flags, counts and codes: a bool comes out as 0 or 1.
    std::function<int(const engine::Options&, Language)> field;
    int expected;
  };
  const auto colours = [](const engine::Options& o, Language) { return o.colour_count(); };
  const auto sound = [](const engine::Options& o, Language) { return o.sound_effects(); };
  const auto show_next = [](const engine::Options& o, Language) { return o.show_next(); };
  const auto autosave = [](const engine::Options& o, Language) { return o.autosave(); };
  const auto contacts = [](const engine::Options& o, Language) {
    return engine::ContactRuleCode(o.contact_rule());
  };
  const auto symbols = [](const engine::Options& o, Language) { return o.symbols(); };
  const auto full_screen = [](const engine::Options& o, Language) { return o.full_screen(); };
  const auto language = [](const engine::Options&, Language l) { return ToInt(l); };
  // The two 32-bit limits still parse, so they take the nearer bound (10 and 5) and are not
  // dropped as bad numbers. -1 means no for a flag but English for "Language", where only 0 is
  // Russian.
  const Case cases[] = {
      {"Colors", "3", colours, 5},           {"Colors", "12", colours, 10},
      {"Colors", "7", colours, 7},           {"Colors", "+8", colours, 8},
      {"Colors", "2147483647", colours, 10}, {"Colors", "-2147483648", colours, 5},
      {"ValidContacts", "7", contacts, 2},   {"ValidContacts", "1", contacts, 1},
      {"SoundEffects", "-1", sound, 0},      {"SoundEffects", "0", sound, 0},
      {"ShowNext", "5", show_next, 1},       {"ShowNext", "0", show_next, 0},
      {"Autosave", "0", autosave, 0},        {"Language", "1", language, 1},
      {"Language", "7", language, 1},        {"Language", "-1", language, 1},
      {"Symbols", "1", symbols, 1},          {"Symbols", "0", symbols, 0},
      {"Symbols", "2", symbols, 1},          {"Symbols", "-5", symbols, 0},
      {"FullScreen", "1", full_screen, 1},   {"FullScreen", "0", full_screen, 0},
      {"FullScreen", "3", full_screen, 1},   {"FullScreen", "-1", full_screen, 0},
  };
  for (const Case& c : cases) {
    // The case's line comes first, where it counts; the later lines would give other results.
    const std::string file_text = std::string(c.name) + "=" + c.value +
                                  "\nColors=6\nSoundEffects=1\nShowNext=0\nLanguage=0\n"
                                  "Autosave=1\nValidContacts=0\nSymbols=1\nFullScreen=0\n";
    WriteText(file_, file_text);
    Load();
    EXPECT_EQ(c.field(options_, language_), c.expected) << c.name << "=" << c.value;
    // All eight names have a line, so WriteDefaults finds nothing to add and leaves before taking
    // the lock. An out-of-range value such as "Colors=12" is therefore used as 10 but stays 12 in
    // the file.
    EXPECT_EQ(ReadText(file_), file_text) << c.name << "=" << c.value;
  }
}

TEST_F(SettingsStoreTest, AValueThatIsNoThirtyTwoBitNumberKeepsItsDefaultAndItsLine) {
  // Each text fails in its own way: letters, a trailing letter, nothing at all, hex, a fraction,
  // one past either 32-bit limit, far past it, two signs, and a space after the sign. Has is still
  // true for such a line while Get gives nothing, so TakeValues keeps the first-run value and adds
  // no line.
  for (const char* value : {"abc", "5x", "", "0x7", "7.0", "2147483648", "-2147483649",
                            "99999999999999999999", "+-3", "- 3"}) {
    const std::string file_text = std::string("Colors=") + value +
                                  "\nSoundEffects=0\nShowNext=1\nLanguage=1\nAutosave=1\n"
                                  "ValidContacts=1\nSymbols=" +
                                  value + "\nFullScreen=" + value + "\n";
    WriteText(file_, file_text);
    Load();
    EXPECT_EQ(options_.colour_count(), 5) << value;
    // The well-formed lines hold values other than the defaults (0 and 1 here against 1 and 0),
    // which shows that a bad neighbour does not make the whole file fall back.
    EXPECT_FALSE(options_.sound_effects()) << value;
    EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kCorners) << value;
    EXPECT_FALSE(options_.symbols()) << value;
    EXPECT_FALSE(options_.full_screen()) << value;
    EXPECT_EQ(ReadText(file_), file_text) << value;
  }
}

TEST_F(SettingsStoreTest, MissingValuesAreAddedAndEveryOtherLineKept) {
  WriteText(file_,
            "# my own note\r\n"
            "  Colors =\t8 \r\n"
            "Volume=11\r\n"
            "\r\n"
            "Colors=6\r\n"
            "ShowNext\r\n");
  Load();
  EXPECT_EQ(options_.colour_count(), 8);  // the first of the two counts
  EXPECT_TRUE(options_.show_next());      // a line without '=' names nothing
  // Seven names are missing and are appended in the order of kSettings. The first "Colors" line
  // keeps its inner blanks because Set is not called for a value that is present; only the
  // carriage returns go, as Parse strips them and Format ends lines with a line feed.
  EXPECT_EQ(ReadText(file_),
            "# my own note\n"
            "  Colors =\t8 \n"
            "Volume=11\n"
            "\n"
            "Colors=6\n"
            "ShowNext\n"
            "SoundEffects=1\nShowNext=1\nLanguage=0\nAutosave=1\nValidContacts=0\nSymbols=0\n"
            "FullScreen=0\n");
}

TEST_F(SettingsStoreTest, SaveWritesTheColoursInPlayAndKeepsOtherLines) {
  WriteText(file_, "# note\nValidContacts = 1\nColors=5\nzzz\nColors=9\n");
  engine::Options options;
  options.set_sound_effects(false);
  options.set_show_next(false);
  options.set_autosave(false);
  options.set_contact_rule(engine::ContactRule::kBoth);
  options.set_symbols(true);
  options.set_full_screen(true);
  // Without `as_known` the run owns all eight values, so each is set. Names already present are
  // rewritten in place, which drops the blanks in "ValidContacts = 1", and the rest are appended.
  // The second "Colors" line stays because Find stops at the first. The 3 is stored as given: Save
  // does not bring it into range, the next load does.
  ASSERT_TRUE(SettingsStore(file_).Save(3, options, Language::kEnglish).ok());
  EXPECT_EQ(ReadText(file_),
            "# note\nValidContacts=2\nColors=3\nzzz\nColors=9\n"
            "SoundEffects=0\nShowNext=0\nLanguage=1\nAutosave=0\nSymbols=1\nFullScreen=1\n");

  Load();
  EXPECT_EQ(options_.colour_count(), 5);  // 3 colours of a loaded game read back within range
  EXPECT_FALSE(options_.sound_effects());
  EXPECT_FALSE(options_.show_next());
  EXPECT_FALSE(options_.autosave());
  EXPECT_EQ(options_.contact_rule(), engine::ContactRule::kBoth);
  EXPECT_TRUE(options_.symbols());
  EXPECT_TRUE(options_.full_screen());
  EXPECT_EQ(language_, Language::kEnglish);
}

TEST_F(SettingsStoreTest, SaveOnAFirstRunWritesAllEight) {
  engine::Options options;
  options.set_colour_count(9);
  // The options say 9 and the argument says 7; the file must hold 7, because "Colors" comes from
  // the game in play and not from the options.
  ASSERT_TRUE(SettingsStore(file_).Save(7, options, Language::kRussian).ok());
  EXPECT_EQ(ReadText(file_),
            "Colors=7\nSoundEffects=1\nShowNext=1\nLanguage=0\nAutosave=1\nValidContacts=0\n"
            "Symbols=0\nFullScreen=0\n");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadGivesDefaultsAndIsNeverReplaced) {
  // Too large to be ours, though it starts like a settings file.
  std::string big = "Colors=7\n";
  // One byte over the cap: 65537 bytes where 65536 are allowed. The text would parse well and give
  // 7 colours, so getting the defaults shows that the size alone turned it away.
  big.resize(kMaxSettingsBytes + 1, '#');
  WriteText(file_, big);
  Load();
  ExpectDefaults();
  EXPECT_EQ(ReadText(file_), big);
  // The read fails although the file exists, so Save returns Unavailable before it merges
  // anything.
  EXPECT_FALSE(SettingsStore(file_).Save(6, engine::Options{}, Language::kEnglish).ok());
  EXPECT_EQ(ReadText(file_), big);

  // Exactly at the cap it is still read.
  big.resize(kMaxSettingsBytes);
  WriteText(file_, big);
  Load();
  EXPECT_EQ(options_.colour_count(), 7);

  // A folder or a FIFO under the name: not opened as a file, not replaced.
  fs::remove(file_);
  fs::create_directory(file_);
  Load();
  ExpectDefaults();
  EXPECT_FALSE(SettingsStore(file_).Save(6, engine::Options{}, Language::kEnglish).ok());
  EXPECT_TRUE(fs::is_directory(file_));
  fs::remove(file_);
  // An ordinary blocking open of a FIFO waits for a writer, and there is none here, so it also
  // matters that Load returns at all.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  Load();
  ExpectDefaults();
  EXPECT_TRUE(fs::is_fifo(file_));
}

TEST_F(SettingsStoreTest, WithoutAFolderTheDefaultsHoldAndNothingIsWritten) {
  const fs::path plain = dir_ / "plain";
  WriteText(plain, "x");
  // Two ways to have no folder: the parent does not exist, or it is a plain file. Load still ends
  // with the defaults because Read applies the first-run values before it touches the file.
  for (const fs::path& file : {dir_ / "missing" / kSettingsFileName, plain / kSettingsFileName}) {
    file_ = file;
    Load();
    ExpectDefaults();
    EXPECT_FALSE(SettingsStore(file_).Save(5, engine::Options{}, Language::kRussian).ok());
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  EXPECT_EQ(ReadText(plain), "x");
}

TEST_F(SettingsStoreTest, ARelativePathIsNeitherReadNorWritten) {
  WorkInDir();
  // A file with 7 colours does exist under the bare name, so the defaults that follow show that
  // RequireAbsolute refused the path before any read.
  WriteText(kSettingsFileName, "Colors=7\n");
  file_ = kSettingsFileName;
  Load();
  ExpectDefaults();
  EXPECT_TRUE(SettingsStore(file_).Save(6, engine::Options{}, Language::kRussian).IsInvalid());
  EXPECT_EQ(ReadText(kSettingsFileName), "Colors=7\n");
}

// A settings file kept as a link into a folder of dotfiles: the defaults a first run adds and the
// values of the exit go into the file it points to, and the link stays.
TEST_F(SettingsStoreTest, ALinkedFileIsWrittenWhereItLives) {
  const fs::path dotfiles = dir_ / "dotfiles";
  fs::create_directory(dotfiles);
  WriteText(dotfiles / "vantora-settings", "# mine\nColors=7\n");
  ::chmod((dotfiles / "vantora-settings").c_str(), 0644);
  // The link's target is relative, so it is resolved from the folder of the link and not from the
  // working directory.
  fs::create_symlink("dotfiles/vantora-settings", file_);
  SettingsText as_known = SettingsStore(file_).Load(&options_, &language_);
  EXPECT_EQ(options_.colour_count(), 7);
  options_.set_show_next(false);
  ASSERT_TRUE(SettingsStore(file_).Save(7, options_, language_, &as_known).ok());
  // Writes rename a whole new file into place; renaming onto the link itself would put a plain
  // file there and leave the one in dotfiles stale.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(ReadText(dotfiles / "vantora-settings"),
            "# mine\nColors=7\nSoundEffects=1\nShowNext=0\nLanguage=0\nAutosave=1\n"
            "ValidContacts=0\nSymbols=0\nFullScreen=0\n");
  // A file renamed into place brings its own mode, so the 0644 of the old file has to be carried
  // over to the new one.
  EXPECT_EQ(fs::status(dotfiles / "vantora-settings").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
}

// Two games were started with the same file; each changed something, and they end one after the
// other. Each writes only what differs from the file as it found it, into the file as it is.
TEST_F(SettingsStoreTest, AnExitWritesWhatThisRunChangedIntoTheFileAsItIsNow) {
  WriteText(file_, std::string("# kept\n") + kDefaults);
  engine::Options first_options, second_options;
  Language first_language, second_language;
  SettingsText first = SettingsStore(file_).Load(&first_options, &first_language);
  // The file already has all eight values, so both runs start from the same snapshot.
  SettingsText second = SettingsStore(file_).Load(&second_options, &second_language);

  second_options.set_colour_count(8);
  second_options.set_symbols(true);
  // This run owns "Colors" (8 against a known 5) and "Symbols" (1 against 0); the other six match
  // its snapshot and are left as the file has them.
  ASSERT_TRUE(SettingsStore(file_).Save(8, second_options, second_language, &second).ok());
  first_options.set_sound_effects(false);
  // Passes 5 colours, which equals what this run knew, so the 8 written by the other game stays.
  // Only "SoundEffects" (0 against 1) and "Language" (1 against 0) are written.
  ASSERT_TRUE(SettingsStore(file_).Save(5, first_options, Language::kEnglish, &first).ok());
  EXPECT_EQ(ReadText(file_),
            "# kept\nColors=8\nSoundEffects=0\nShowNext=1\nLanguage=1\nAutosave=1\n"
            "ValidContacts=0\nSymbols=1\nFullScreen=0\n");

  // The run knows the file as it wrote it: writing the same again changes nothing, even what
  // another program put there meanwhile.
  WriteText(file_,
            "Colors=9\nSoundEffects=1\nShowNext=0\nLanguage=0\nAutosave=1\n"
            "ValidContacts=2\nSymbols=0\nFullScreen=0\n");
  const std::string now = ReadText(file_);
  // The last Save left this run's own eight values in `first`, not the lines of the merged file.
  // They equal what is saved now, so nothing is owned and the file is not written, although it
  // says 9 colours and the run says 5.
  ASSERT_TRUE(SettingsStore(file_).Save(5, first_options, Language::kEnglish, &first).ok());
  EXPECT_EQ(ReadText(file_), now);

  // A value the file lost or spoilt meanwhile is written from the run.
  SettingsText unchanged = SettingsText::Parse(kDefaults);
  WriteText(file_, "Colors=x\nLanguage=0\n");
  // Nothing differs from the snapshot, yet "Colors=x" gives no number and six names are gone, so
  // those seven are written. "Colors" is mended in place and the missing names go after
  // "Language", which is why the order differs from kDefaults.
  ASSERT_TRUE(SettingsStore(file_).Save(5, engine::Options{}, Language::kRussian, &unchanged).ok());
  EXPECT_EQ(ReadText(file_),
            "Colors=5\nLanguage=0\nSoundEffects=1\nShowNext=1\nAutosave=1\n"
            "ValidContacts=0\nSymbols=0\nFullScreen=0\n");

  // Gone altogether: all eight.
  fs::remove(file_);
  ASSERT_TRUE(SettingsStore(file_).Save(5, engine::Options{}, Language::kRussian, &unchanged).ok());
  EXPECT_EQ(ReadText(file_), kDefaults);
}

// What the run read but could not use counts as changed: the value in force is written.
TEST_F(SettingsStoreTest, AValueBroughtIntoRangeIsWrittenAtTheExit) {
  WriteText(file_,
            "Colors=3\nSoundEffects=1\nShowNext=1\nLanguage=7\nAutosave=1\n"
            "ValidContacts=x\nSymbols=0\nFullScreen=0\n");
  // The snapshot holds the raw text, not the values in force: 3, 7 and x against 5, 1 and 0. An
  // unreadable value compares as different from any number, so all three lines count as owned at
  // the Save.
  SettingsText as_loaded = SettingsStore(file_).Load(&options_, &language_);
  ASSERT_TRUE(
      SettingsStore(file_).Save(options_.colour_count(), options_, language_, &as_loaded).ok());
  EXPECT_EQ(ReadText(file_),
            "Colors=5\nSoundEffects=1\nShowNext=1\nLanguage=1\nAutosave=1\n"
            "ValidContacts=0\nSymbols=0\nFullScreen=0\n");
}

// Two games ending again and again at the same moment, one with a new colour count, the other
// in English: after each of its writes, each finds its own value in the file.
TEST_F(SettingsStoreTest, GamesWritingAtOnceNeverUndoEachOther) {
  WriteText(file_, kDefaults);
  constexpr int kWrites = 60;
  // Separate processes, as two running games would be, so the folder's lock is tested between
  // processes. A child reports through the bool it returns.
  const pid_t colours = Spawn([this] {
    engine::Options options;
    Language language;
    SettingsText as_known = SettingsStore(file_).Load(&options, &language);
    for (int n = 0; n < kWrites; ++n) {
      // Runs through 6 to 10, within range and different from the round before, so "Colors" is
      // owned and written in every round.
      const int count = 6 + n % 5;
      options.set_colour_count(count);
      if (!SettingsStore(file_).Save(count, options, language, &as_known).ok()) return false;
      // Read without the lock, as the game itself does at its start; this works because a write
      // replaces the whole file at once.
      if (SettingsText::Parse(ReadText(file_)).Get("Colors") != count) return false;
    }
    return true;
  });
  const pid_t english = Spawn([this] {
    engine::Options options;
    Language language;
    SettingsText as_known = SettingsStore(file_).Load(&options, &language);
    for (int n = 0; n < kWrites; ++n) {
      // Autosave flips each round, starting with off against the stored 1, so that every Save has
      // something to write.
      options.set_autosave(n % 2 == 1);
      if (!SettingsStore(file_).Save(5, options, Language::kEnglish, &as_known).ok()) return false;
      // After the first round "Language" is known as 1 and no longer owned, so from then on it has
      // to survive the other process's merges.
      if (SettingsText::Parse(ReadText(file_)).Get("Language") != 1) return false;
    }
    return true;
  });
  // Both processes are started before either is waited for; otherwise their writes would not
  // overlap.
  EXPECT_TRUE(Succeeded(colours));
  EXPECT_TRUE(Succeeded(english));
}

TEST(SettingsText, FormatGivesBackWhatWasParsedWithLineFeeds) {
  // Covers a CRLF end, an empty line, two carriage returns before a line feed, and a last line
  // without an end, which Format completes.
  const SettingsText text = SettingsText::Parse("a\r\n\nColors = 5\r\r\nlast");
  EXPECT_EQ(text.Format(), "a\n\nColors = 5\nlast\n");
  // A second pass adds no line: Parse stops once the text is used up, so the closing line feed
  // does not leave an empty line behind it.
  EXPECT_EQ(SettingsText::Parse(text.Format()).lines(), text.lines());
  EXPECT_EQ(text.Get("Colors"), 5);
  EXPECT_FALSE(text.Has("colors"));  // names are exact
  EXPECT_TRUE(SettingsText::Parse("").lines().empty());
}

}  // namespace
}  // namespace vantora::store
