// The record-name dialog: asks a player whose result has entered the high-score table for a
// name, typed in the bitmap font and confirmed with OK or Enter. There is no Cancel: whatever is
// typed when it ends is the name.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/dialog_frame.h"
#include "platform/bitmap.h"
#include "widgets/image_button.h"

namespace vantora::dialogs {

class RecordNameDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 238;
  static constexpr int kHeight = 142;
  // The name field: 160 x 30 at (70,70), one 16-pixel glyph cell per character, so it shows
  // the first ten characters of a longer name.
  static constexpr int kFieldX = 70;
  static constexpr int kFieldY = 70;
  static constexpr int kFieldWidth = 160;
  static constexpr int kFieldHeight = 30;
  static constexpr int kCellWidth = 16;
  static constexpr int kOkX = 150;
  static constexpr int kOkY = 105;

  explicit RecordNameDialog(widgets::Context& context);

  // Paints the OK faces (English 25/26), clears the typed name, shows the dialog modally with
  // the heading of the language in force and returns the typed name in Windows-1251:
  // letters (Latin and Cyrillic with Ё/ё), digits, space and the font's punctuation, of any
  // length (the caller cuts it when storing). Possibly empty; the caller puts the stand-in
  // name in place of an empty one.
  std::string AskName();

  // True for the characters a name may hold: those with a glyph, and the space.
  static bool InNameSet(std::uint8_t c);

  const std::string& typed_name() const { return name_; }  // PlayerName
  const platform::Bitmap& name_field() const { return name_field_.bitmap(); }
  const platform::ImageControl& heading_english() const { return heading_e_; }
  const platform::ImageControl& heading_russian() const { return heading_r_; }
  widgets::ImageButton& ok() { return ok_; }

 private:
  // At each showing: the heading in the language in force, and the name typed so far.
  void DrawAfresh();
  void KeyPress(std::uint8_t c);
  void DrawName();

  std::string name_;                   // PlayerName, Windows-1251
  platform::ImageControl icon_;        // Image1
  platform::ImageControl heading_e_;   // HSe
  platform::ImageControl heading_r_;   // HSr
  platform::ImageControl name_field_;  // InS
  widgets::ImageButton ok_;            // OKb / OKBd
};

}  // namespace vantora::dialogs
