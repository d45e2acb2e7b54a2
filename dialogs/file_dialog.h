// The file dialog: the player picks a saved game from the saved-games folder, with the mouse or
// the keys, or types a new name (a controller's X gives one), for saving or for loading. It
// opens no file; it hands back a name and the caller acts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "dialogs/dialog_frame.h"
#include "platform/control.h"
#include "platform/input.h"
#include "store/saved_games_folder.h"
#include "widgets/image_button.h"

namespace vantora::dialogs {

// The characters a typed name may hold (Windows-1251): letters, digits, space and "!(),-;@_".
// No dot, colon, slash or quote, so a typed name is never a path and never carries an
// extension.
bool IsFileNameCharacter(std::uint8_t c);

class FileDialog : public DialogFrame {
 public:
  static constexpr int kWidth = 331;
  static constexpr int kHeight = 429;
  static constexpr int kRows = 10;
  static constexpr int kRowHeight = 30;
  static constexpr int kGlyphWidth = 16;
  // The longest name the keyboard builds, and the most characters a list row shows. A name
  // taken from the list may be longer; it is kept whole.
  static constexpr int kMaxTypedLength = 18;
  // How far Page Up and Page Down go: a list's page.
  static constexpr int kPageStep = kRows;

  // Lists the saved games of `saves` at every opening; `saves` must outlive the dialog.
  FileDialog(widgets::Context& context, const store::SavedGamesFolder& saves);
  // Clears the chosen name, paints the four button faces for the language in force, builds the
  // list afresh and shows the dialog modally. Returns platform::kModalOk (OK button or Enter) or
  // platform::kModalCancel (Cancel button, Escape or a close request). Only OK with a
  // chosen_name() that is a saved game's name should lead to a save or a load: Enter ends with
  // OK even when no name has been given.
  int Open(assets::FileMode mode);
  // The name typed or taken from the list, in Windows-1251, without ".sav". A typed name holds
  // only IsFileNameCharacter characters; a name from the list is a listed file's, whatever it
  // holds.
  const std::string& chosen_name() const { return chosen_name_; }
  // The saved game the name stands for: the listed file itself while the name is as it was
  // taken from the list, whatever bytes that file's name is in, so a file copied in from another
  // system is loaded and saved over under its own name; else the file of the typed name (in
  // UTF-8), or nothing when it is no saved game's name (empty, say).
  std::optional<store::SavedGameFile> chosen_file() const;

  assets::FileMode mode() const { return mode_; }
  // Frame of the titles list, by the mode and the language in force.
  int title_frame() const;
  // The saved games found at the last opening, in list order.
  const std::vector<store::SavedGameFile>& files() const { return files_; }
  // Index in files() of the top row.
  int first_shown() const { return first_shown_; }
  // Index in files() of the name last taken from the list, by a click or a key; -1 for none.
  int chosen_index() const { return chosen_index_; }

  platform::ImageControl& title() { return title_; }
  platform::ImageControl& list() { return list_; }
  platform::ImageControl& name_field() { return name_field_; }
  platform::ImageControl& up_arrow() { return up_arrow_; }
  platform::ImageControl& down_arrow() { return down_arrow_; }
  widgets::ImageButton& ok() { return ok_; }
  widgets::ImageButton& cancel() { return cancel_; }

 private:
  // At each showing: the title of the mode, and the saved games listed anew.
  void DrawAfresh();
  void KeyPress(std::uint8_t c);
  void ListKey(platform::Key key);
  void ListMouseDown(const platform::MouseEvent& e);
  // A controller has no letters: its X puts the next free "Game N" in the name field.
  void TakeFreeName();
  // Takes the name at `index` into the name field, as a click on its row does, and scrolls the
  // list as little as keeps that row in view.
  void Choose(int index);
  void DrawArrow(platform::ImageControl& arrow, int frame);
  void DrawList();
  void DrawName();

  const store::SavedGamesFolder& saves_;
  assets::FileMode mode_ = assets::FileMode::kSave;
  std::string chosen_name_;                  // ChosenName
  std::vector<store::SavedGameFile> files_;  // LB
  int first_shown_ = 0;                      // FirstShown
  int chosen_index_ = -1;
  // Whether the name field holds the name taken from the list at chosen_index_, untouched.
  bool holds_listed_ = false;
  // The number of the free name X put in the field last, while the field still holds it.
  int free_number_ = 0;
  std::string free_name_;

  platform::ImageControl title_;  // Title
  platform::Panel list_frame_;
  platform::ImageControl list_;        // FL
  platform::ImageControl up_arrow_;    // UAr
  platform::ImageControl down_arrow_;  // DAr
  platform::ImageControl track_;       // Image7
  platform::Panel name_frame_;
  platform::ImageControl name_field_;  // FN
  widgets::ImageButton ok_;            // OKB / OKBd
  widgets::ImageButton cancel_;        // CancelB / CancelBd
};

}  // namespace vantora::dialogs
