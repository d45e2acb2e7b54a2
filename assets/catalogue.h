// The catalogue of the game's image lists, fixed pictures and sounds: their keys, sizes, frame
// counts, files in the data directory, and the frame numbers the rest of the game draws by.
// Frame order is binding: saved layouts and drawing code address frames only by number.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/language.h"

namespace vantora::assets {

// ---------------------------------------------------------------------------------------------
// Image lists.

enum class ListId : int {
  kBlocks,
  kEnglish,
  kRussian,
  kFFont,
  kNumbers,
  kN2,
  kSlider,
  kVCSlider,
  kConfQuestions,  // "IL" of "TConf"
  kFileTitles,     // "IL" of "TFD"
  kScrollArrows,   // "Ar" of "TFD"
  kBlocksSymbols,  // "Blocks" with a symbol for each colour, drawn when "Symbols" is 1
  kBoardCursor,    // the frame round the cell the keys act on
  kSigns,          // the glyphs the messages need beyond "FFont" and "Numbers", and a stand-in
};
inline constexpr int kListCount = 14;

struct ListEntry {
  ListId id;
  std::string_view window;  // two lists are both named "IL": key by window + name
  std::string_view name;
  int frame_width;
  int frame_height;
  int frame_count;
  std::string_view file;  // PNG strip, frames left to right, relative to the data directory
  bool has_transparency;  // the two block lists and the board cursor; every other frame is opaque
};

inline constexpr std::array<ListEntry, kListCount> kLists = {{
    {ListId::kBlocks, "TForm1", "Blocks", 32, 32, 50, "images/tform1_blocks.png", true},
    {ListId::kEnglish, "TForm1", "English", 80, 30, 33, "images/tform1_english.png", false},
    {ListId::kRussian, "TForm1", "Russian", 80, 30, 33, "images/tform1_russian.png", false},
    {ListId::kFFont, "TSi", "FFont", 16, 30, 132, "images/tsi_ffont.png", false},
    {ListId::kNumbers, "TSi", "Numbers", 16, 30, 10, "images/tsi_numbers.png", false},
    {ListId::kN2, "TSi", "N2", 10, 30, 10, "images/tsi_n2.png", false},
    {ListId::kSlider, "TOpt", "Slider", 200, 50, 6, "images/topt_slider.png", false},
    {ListId::kVCSlider, "TOpt", "VCSlider", 200, 50, 6, "images/topt_vcslider.png", false},
    {ListId::kConfQuestions, "TConf", "IL", 300, 60, 6, "images/tconf_il.png", false},
    {ListId::kFileTitles, "TFD", "IL", 250, 40, 4, "images/tfd_il.png", false},
    {ListId::kScrollArrows, "TFD", "Ar", 20, 20, 4, "images/tfd_ar.png", false},
    {ListId::kBlocksSymbols, "TForm1", "BlocksSymbols", 32, 32, 50,
     "images/tform1_blockssymbols.png", true},
    {ListId::kBoardCursor, "TForm1", "BoardCursor", 32, 32, 1, "images/tform1_boardcursor.png",
     true},
    {ListId::kSigns, "TSi", "Signs", 16, 30, 76, "images/tsi_signs.png", false},
}};

constexpr const ListEntry& EntryOf(ListId id) { return kLists[static_cast<int>(id)]; }
// nullptr when no list has that key.
const ListEntry* FindList(std::string_view window, std::string_view name);

// ---------------------------------------------------------------------------------------------
// Blocks: 10 colours x 5 arrow states, 32 x 32 with a transparent margin and cut corners.

inline constexpr int kBlockColours = 10;
inline constexpr int kArrowStates = 5;
inline constexpr int kBlockSize = 32;

// Arrow state k of a block frame.
enum class Arrow : int { kNone = 0, kRight = 1, kLeft = 2, kUp = 3, kDown = 4 };

// REQUIRES: 1 <= colour <= 10, 0 <= k <= 4.
constexpr int BlockFrame(int colour, int k) { return (colour - 1) * kArrowStates + k; }
constexpr int BlockFrame(int colour, Arrow arrow) {
  return BlockFrame(colour, static_cast<int>(arrow));
}

struct Rgb8 {
  std::uint8_t r, g, b;
  bool operator==(const Rgb8&) const = default;
};

// Flat face colour of colour 1..10 at index colour - 1.
inline constexpr std::array<Rgb8, kBlockColours> kBlockFaceColours = {{
    {192, 0, 0},      // 1 red
    {0, 0, 192},      // 2 blue
    {0, 192, 0},      // 3 green
    {109, 55, 27},    // 4 brown
    {192, 192, 0},    // 5 yellow
    {192, 0, 192},    // 6 magenta
    {0, 194, 194},    // 7 cyan
    {167, 167, 167},  // 8 grey
    {194, 129, 129},  // 9 pink
    {192, 92, 0},     // 10 orange
}};

// The tile: 30 x 30 at (1,1)..(30,30), corners cut by two pixels (three at the lower right).
// True where a block frame is opaque; everything else is transparent.
constexpr bool BlockTileCovers(int x, int y) {
  if (x < 1 || x > 30 || y < 1 || y > 30) return false;
  const int left = x - 1, top = y - 1, right = 30 - x, bottom = 30 - y;
  if (left + top < 2 || right + top < 2 || left + bottom < 2) return false;
  return right + bottom >= 3;
}

// "BlocksSymbols" frame f is "Blocks" frame f with a small symbol, one shape per colour, in the
// upper left corner, where no arrow ever reaches: a player who cannot tell the colours apart
// tells the shapes. The two frames differ only inside this square of pixels 1 to 10.
inline constexpr int kSymbolCorner = 1;
inline constexpr int kSymbolSize = 10;
constexpr bool InSymbolCorner(int x, int y) {
  return x >= kSymbolCorner && x < kSymbolCorner + kSymbolSize && y >= kSymbolCorner &&
         y < kSymbolCorner + kSymbolSize;
}

// "BoardCursor" frame 0 marks the cell the keys act on, drawn over the cell after the cell: a
// frame on the cell's outer two pixels, the block's transparent margin and the outermost pixel of
// its rim, and transparent inside them, so that the face, the hover arrows and the symbols show
// as they are. Drawing a block again leaves its margin as it was: the frame goes only when the
// pixels it covered are put back or the cell is painted from the ground up.
inline constexpr int kCursorFrameWidth = 2;
constexpr bool CursorFrameCovers(int x, int y) {
  const int inner = kBlockSize - 1 - kCursorFrameWidth;
  return x >= 0 && y >= 0 && x < kBlockSize && y < kBlockSize &&
         (x < kCursorFrameWidth || y < kCursorFrameWidth || x > inner || y > inner);
}

// ---------------------------------------------------------------------------------------------
// Button and label lists ("English", "Russian"), 80 x 30.
// A command is three frames: face, pressed face, disabled face.

enum class ButtonLook : int { kFace = 0, kPressed = 1, kDisabled = 2 };

inline constexpr int kFrameRecords = 0;
inline constexpr int kFrameOptions = 3;
inline constexpr int kFrameQuit = 6;
inline constexpr int kFrameUndo = 9;
inline constexpr int kFrameLanguage = 12;  // always drawn from the other language's list
inline constexpr int kFrameLoad = 15;
inline constexpr int kFrameSave = 18;
inline constexpr int kFrameNew = 21;

constexpr int CommandFrame(int first_frame, ButtonLook look) {
  return first_frame + static_cast<int>(look);
}

inline constexpr int kFrameScoreLabel = 24;
inline constexpr int kFrameLevelLabel = 27;
inline constexpr int kFrameNextLabel = 30;
inline constexpr int kFrameOff = 31;
inline constexpr int kFrameOn = 32;

// OK, in both languages, from "English".
inline constexpr int kFrameOkFace = 25;
inline constexpr int kFrameOkPressed = 26;
// English Cancel, from "English".
inline constexpr int kFrameCancelFace = 28;
inline constexpr int kFrameCancelPressed = 29;
// Russian Cancel, from "Russian": the same picture as the Russian Undo button.
inline constexpr int kFrameRussianCancelFace = 9;
inline constexpr int kFrameRussianCancelPressed = 10;
// Records-table headers, always from "Russian" (Russian and English wording side by side).
inline constexpr int kFrameHeaderPlaceRussian = 25;
inline constexpr int kFrameHeaderPlaceEnglish = 26;
inline constexpr int kFrameHeaderNameRussian = 28;
inline constexpr int kFrameHeaderNameEnglish = 29;

// ---------------------------------------------------------------------------------------------
// Bitmap font: "FFont" 16 x 30, "Numbers" 16 x 30 (digit d at frame d), "N2" 10 x 30.

inline constexpr int kFFontFrames = 132;
inline constexpr int kGlyphBaselineRow = 23;
inline constexpr int kGlyphCapTopRow = 6;
inline constexpr int kGlyphXHeightRow = 10;
inline constexpr int kGlyphDescenderRow = 28;

namespace internal {
constexpr std::array<char32_t, kFFontFrames> MakeFFontCharacters() {
  std::array<char32_t, kFFontFrames> chars{};
  int i = 0;
  for (char32_t c = U'A'; c <= U'Z'; ++c) chars[i++] = c;
  for (char32_t c : {U'+', U'-', U'@', U'_', U'(', U')', U':'}) chars[i++] = c;
  for (char32_t c = U'a'; c <= U'z'; ++c) chars[i++] = c;
  for (char32_t c : {U';', U'.', U',', U'!', U'?', U'"', U'&'}) chars[i++] = c;
  // Cyrillic in dictionary order, Ё straight after Е (Unicode keeps Ё apart, at U+0401).
  for (char32_t c = U'\u0410'; c <= U'\u0415'; ++c) chars[i++] = c;  // А..Е
  chars[i++] = U'\u0401';                                            // Ё
  for (char32_t c = U'\u0416'; c <= U'\u042F'; ++c) chars[i++] = c;  // Ж..Я
  for (char32_t c = U'\u0430'; c <= U'\u0435'; ++c) chars[i++] = c;  // а..е
  chars[i++] = U'\u0451';                                            // ё
  for (char32_t c = U'\u0436'; c <= U'\u044F'; ++c) chars[i++] = c;  // ж..я
  return chars;
}
}  // namespace internal

// Unicode character shown by each "FFont" frame, in frame order.
inline constexpr std::array<char32_t, kFFontFrames> kFFontCharacters =
    internal::MakeFFontCharacters();

// "Signs" 16 x 30: the characters of Windows-1251 that a message may hold and "FFont" lacks, in the
// same hand, frame k showing the character of byte kSignCodes[k]; its last frame is the stand-in
// for a character no list has, a hollow box. "FFont" and "Numbers" keep the characters they
// have, so a name is drawn as before. The code page's space, no-break space and soft hyphen need
// no glyph of their own; the per mille sign and small ghe with upturn are missing from the font
// the glyphs are drawn from, and show as the stand-in.
inline constexpr std::string_view kSignCodes =
    "#$%'*/<=>[\\]^`{|}~"
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x99\x9A\x9B\x9C\x9D\x9E\x9F"
    "\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA9\xAA\xAB\xAC\xAE\xAF"
    "\xB0\xB1\xB2\xB3\xB5\xB6\xB7\xB9\xBA\xBB\xBC\xBD\xBE\xBF";
inline constexpr int kFrameNoGlyph = static_cast<int>(kSignCodes.size());

// ---------------------------------------------------------------------------------------------
// Options sliders, 200 x 50.

constexpr int SliderFrame(int colour_count) { return colour_count - 5; }  // REQUIRES: 5..10
// English frames 0 to 2, Russian 3 to 5. REQUIRES: 0 <= rule <= 2 (sides, corners, both).
constexpr int VCSliderFrame(int rule, Language language) {
  return rule + (language == Language::kEnglish ? 0 : 3);
}

inline constexpr std::array<int, 6> kSliderKnobX = {10, 43, 79, 113, 147, 186};
// Knob centres of "VCSlider" for frames 0..5 (English 0..2, Russian 3..5).
inline constexpr std::array<int, 6> kVCSliderKnobX = {10, 96, 188, 10, 102, 188};
inline constexpr int kSliderBarLeft = 4;
inline constexpr int kSliderBarRight = 190;
inline constexpr int kSliderBarTop = 6;
inline constexpr int kSliderBarBottom = 20;

// ---------------------------------------------------------------------------------------------
// Confirmation questions ("IL" of "TConf") and file dialog titles ("IL" of "TFD").

// Each picture in both languages, Russian first: the frame is worked out from the question or
// mode and the language, never taken apart again.
enum class Question : int { kNewGame = 0, kQuit = 1, kOverwrite = 2 };
constexpr int QuestionFrame(Question q, Language language) {
  return 2 * static_cast<int>(q) + (language == Language::kEnglish ? 1 : 0);
}

enum class FileMode : int { kSave = 0, kLoad = 1 };
constexpr int FileTitleFrame(FileMode mode, Language language) {
  return 2 * static_cast<int>(mode) + (language == Language::kEnglish ? 1 : 0);
}

// Scroll arrows ("Ar" of "TFD").
inline constexpr int kFrameArrowUp = 0;
inline constexpr int kFrameArrowUpPressed = 1;
inline constexpr int kFrameArrowDown = 2;
inline constexpr int kFrameArrowDownPressed = 3;

// ---------------------------------------------------------------------------------------------
// Fixed pictures. Places are relative to the window's client area, or to the panel named.

enum class PictureId : int {
  kMakerLogo,         // TForm1 Image1
  kHighScoresTitleE,  // TForm1/HSP HSCe
  kHighScoresTitleR,  // TForm1/HSP HSCr
  kGameOverIcon,      // TForm1/GOP Image2
  kGameOverE,         // TForm1/GOP GOe
  kGameOverR,         // TForm1/GOP GOr
  kOptionsTitleE,     // TOpt Opt_e1
  kOptionsTitleR,     // TOpt Opt_r1
  kOptionsLabelsE,    // TOpt Opt_e2
  kOptionsLabelsR,    // TOpt Opt_r2
  kConfirmIcon,       // TConf Image1
  kRecordIcon,        // TRe Image1
  kRecordHeadingE,    // TRe HSe
  kRecordHeadingR,    // TRe HSr
  kAboutIcon,         // TAb Image1
  kAboutTitleE,       // TAb ab_e
  kAboutTitleR,       // TAb ab_r
  kAboutCreditsE,     // TAb cre
  kAboutCreditsR,     // TAb crr
  kAboutMailE,        // TAb eme
  kAboutMailR,        // TAb emr
  kAboutAddress,      // TAb Image3
  kFileScrollTrack,   // TFD Image7
  kMessageIcon,       // TMsg Image1: the game's message window
};
inline constexpr int kPictureCount = 24;

struct PictureEntry {
  PictureId id;
  std::string_view window;
  std::string_view panel;  // empty when placed directly on the window
  std::string_view name;
  int x, y;
  int width, height;
  std::string_view file;
};

inline constexpr std::array<PictureEntry, kPictureCount> kPictures = {{
    {PictureId::kMakerLogo, "TForm1", "", "Image1", 524, 475, 80, 50, "images/tform1_image1.png"},
    {PictureId::kHighScoresTitleE, "TForm1", "HSP", "HSCe", 24, 4, 400, 70,
     "images/tform1_hsce.png"},
    {PictureId::kHighScoresTitleR, "TForm1", "HSP", "HSCr", 24, 4, 400, 70,
     "images/tform1_hscr.png"},
    {PictureId::kGameOverIcon, "TForm1", "GOP", "Image2", 5, 5, 60, 60, "images/tform1_image2.png"},
    {PictureId::kGameOverE, "TForm1", "GOP", "GOe", 65, 5, 160, 60, "images/tform1_goe.png"},
    {PictureId::kGameOverR, "TForm1", "GOP", "GOr", 65, 5, 160, 60, "images/tform1_gor.png"},
    {PictureId::kOptionsTitleE, "TOpt", "", "Opt_e1", 2, 2, 400, 50, "images/topt_opt_e1.png"},
    {PictureId::kOptionsTitleR, "TOpt", "", "Opt_r1", 2, 2, 400, 50, "images/topt_opt_r1.png"},
    {PictureId::kOptionsLabelsE, "TOpt", "", "Opt_e2", 2, 52, 200, 250, "images/topt_opt_e2.png"},
    {PictureId::kOptionsLabelsR, "TOpt", "", "Opt_r2", 2, 52, 200, 250, "images/topt_opt_r2.png"},
    {PictureId::kConfirmIcon, "TConf", "", "Image1", 5, 5, 60, 60, "images/tconf_image1.png"},
    {PictureId::kRecordIcon, "TRe", "", "Image1", 5, 5, 60, 60, "images/tre_image1.png"},
    {PictureId::kRecordHeadingE, "TRe", "", "HSe", 70, 5, 160, 60, "images/tre_hse.png"},
    {PictureId::kRecordHeadingR, "TRe", "", "HSr", 70, 5, 160, 60, "images/tre_hsr.png"},
    {PictureId::kAboutIcon, "TAb", "", "Image1", 5, 5, 60, 60, "images/tab_image1.png"},
    {PictureId::kAboutTitleE, "TAb", "", "ab_e", 70, 5, 250, 70, "images/tab_ab_e.png"},
    {PictureId::kAboutTitleR, "TAb", "", "ab_r", 70, 5, 250, 70, "images/tab_ab_r.png"},
    {PictureId::kAboutCreditsE, "TAb", "", "cre", 4, 96, 320, 60, "images/tab_cre.png"},
    {PictureId::kAboutCreditsR, "TAb", "", "crr", 4, 96, 320, 60, "images/tab_crr.png"},
    {PictureId::kAboutMailE, "TAb", "", "eme", 6, 168, 250, 30, "images/tab_eme.png"},
    {PictureId::kAboutMailR, "TAb", "", "emr", 6, 168, 250, 30, "images/tab_emr.png"},
    {PictureId::kAboutAddress, "TAb", "", "Image3", 23, 198, 200, 50, "images/tab_image3.png"},
    {PictureId::kFileScrollTrack, "TFD", "", "Image7", 306, 70, 20, 260, "images/tfd_image7.png"},
    {PictureId::kMessageIcon, "TMsg", "", "Image1", 5, 5, 60, 60, "images/tmsg_image1.png"},
}};

constexpr const PictureEntry& EntryOf(PictureId id) { return kPictures[static_cast<int>(id)]; }
// nullptr when no picture has that key; `window` is the window, never the panel.
const PictureEntry* FindPicture(std::string_view window, std::string_view name);

// ---------------------------------------------------------------------------------------------
// Sounds: RIFF WAVE, one "fmt " and one "data" chunk, uncompressed PCM, never looped.

enum class SoundId : int { kDestroy, kLevelOk, kGo, kGameOver, kNoMove, kButtonClick };
inline constexpr int kSoundCount = 6;

struct SoundEntry {
  SoundId id;
  std::string_view name;  // the name the game plays it by
  int sample_rate;
  int bits_per_sample;  // 8 (unsigned) or 16 (signed)
  int channels;
  double seconds;
  std::string_view file;
};

inline constexpr std::array<SoundEntry, kSoundCount> kSounds = {{
    {SoundId::kDestroy, "Destroy", 44100, 16, 2, 0.56, "sounds/destroy.wav"},
    {SoundId::kLevelOk, "LevelOK", 22050, 16, 2, 3.38, "sounds/levelok.wav"},
    {SoundId::kGo, "Go", 44100, 16, 1, 0.24, "sounds/go.wav"},
    {SoundId::kGameOver, "GameOver", 44100, 16, 2, 1.44, "sounds/gameover.wav"},
    {SoundId::kNoMove, "NoMove", 22050, 8, 1, 1.22, "sounds/nomove.wav"},
    {SoundId::kButtonClick, "ButtonClick", 44100, 16, 1, 0.19, "sounds/buttonclick.wav"},
}};

constexpr const SoundEntry& EntryOf(SoundId id) { return kSounds[static_cast<int>(id)]; }
const SoundEntry* FindSound(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Other files of the data directory.

// The program's icon at the sizes desktops ask for, each drawn for its size rather than scaled;
// the 32-pixel one is block frame 1 itself and is also the window's icon.
struct IconEntry {
  int size;  // width and height
  std::string_view file;
};
inline constexpr std::array<IconEntry, 7> kIcons = {{
    {16, "icons/vantora-16.png"},
    {24, "icons/vantora-24.png"},
    {32, "icons/vantora-32.png"},
    {48, "icons/vantora-48.png"},
    {64, "icons/vantora-64.png"},
    {128, "icons/vantora-128.png"},
    {256, "icons/vantora-256.png"},
}};
inline constexpr std::string_view kIconFile = kIcons[2].file;  // 32 x 32
inline constexpr std::string_view kFontLicenceFile = "images/EBGaramond-copyright.txt";
inline constexpr std::string_view kContactSheetFile = "contact-sheet.png";  // for review only

}  // namespace vantora::assets
