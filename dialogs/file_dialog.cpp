// The file dialog's list, scrolling, choosing by click or key, typed name, buttons, keys and help
// topics.
#include "dialogs/file_dialog.h"

#include <algorithm>

#include "widgets/bitmap_text.h"
#include "widgets/picture.h"

namespace vantora::dialogs {

using platform::MouseEvent;
using platform::Rect;

namespace {

constexpr assets::Pixel kBlack = assets::Rgb(0, 0, 0);
constexpr int kArrowSide = 20;
using platform::kCharBackspace;
using platform::kCharEnter;
using platform::kCharEscape;
// The names a controller's X gives new saves, as Windows-1251 bytes, before their number.
constexpr char kFreeNameEnglish[] = "Game";
constexpr char kFreeNameRussian[] = "\xC8\xE3\xF0\xE0";  // "Игра"

}  // namespace

bool IsFileNameCharacter(std::uint8_t c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case ' ':
    case '!':
    case '(':
    case ')':
    case ',':
    case '-':
    case ';':
    case '@':
    case '_':
    case 168:  // Ё
    case 184:  // ё
      return true;
    default:
      return c >= 192;  // А to я
  }
}

FileDialog::FileDialog(widgets::Context& context, const store::SavedGamesFolder& saves)
    : DialogFrame(context, kWidth, kHeight),
      saves_(saves),
      title_(&panel(), Rect{40, 5, 250, 40}),
      list_frame_(&panel(), Rect{4, 49, 302, 302}, platform::Bevel::kLowered, 1),
      list_(&list_frame_, Rect{1, 1, kRows * kRowHeight, kRows * kRowHeight}),
      up_arrow_(&panel(), Rect{306, 50, kArrowSide, kArrowSide}),
      down_arrow_(&panel(), Rect{306, 330, kArrowSide, kArrowSide}),
      track_(&panel(), Rect{}),
      name_frame_(&panel(), Rect{4, 355, 322, 32}, platform::Bevel::kLowered, 1),
      name_field_(&name_frame_, Rect{1, 1, 304, 30}),
      ok_(&panel(), 160, 392, platform::kModalOk, context.effects),
      cancel_(&panel(), 245, 392, platform::kModalCancel, context.effects) {
  widgets::PlacePicture(track_, context.assets, assets::PictureId::kFileScrollTrack);
  // X is a code of its own, which no keyboard key makes, so the keys stay as they are.
  pad_keys.x = platform::kPadX;
  on_show = [this] { DrawAfresh(); };
  on_key_press = [this](std::uint8_t c) { KeyPress(c); };
  // The list's keys act on the press and repeat while held, as the typing keys do.
  on_key_down = [this](platform::Key key) {
    if (key != platform::kPadX) {
      ListKey(key);
    } else if (mode_ == assets::FileMode::kSave) {
      TakeFreeName();
    }
  };
  on_key_up = [this](platform::Key key) {
    if (key != platform::KeyF(1)) return;
    this->context().help.Request(mode_ == assets::FileMode::kSave ? widgets::HelpTopic::kSaveGame
                                                                  : widgets::HelpTopic::kLoadGame,
                                 this->context().language);
  };
  list_.on_mouse_down = [this](const MouseEvent& e) { ListMouseDown(e); };
  // Any mouse button scrolls one row per press; the arrows make no sound.
  up_arrow_.on_mouse_down = [this](const MouseEvent&) {
    DrawArrow(up_arrow_, assets::kFrameArrowUpPressed);
    if (first_shown_ > 0) {
      --first_shown_;
      DrawList();
    }
  };
  up_arrow_.on_mouse_up = [this](const MouseEvent&) {
    DrawArrow(up_arrow_, assets::kFrameArrowUp);
  };
  down_arrow_.on_mouse_down = [this](const MouseEvent&) {
    DrawArrow(down_arrow_, assets::kFrameArrowDownPressed);
    if (std::ssize(files_) > first_shown_ + kRows) {
      ++first_shown_;
      DrawList();
    }
  };
  down_arrow_.on_mouse_up = [this](const MouseEvent&) {
    DrawArrow(down_arrow_, assets::kFrameArrowDown);
  };
}

int FileDialog::Open(assets::FileMode mode) {
  mode_ = mode;
  chosen_name_.clear();
  holds_listed_ = false;
  free_name_.clear();
  widgets::DrawOkFaces(ok_, context().assets);
  widgets::DrawCancelFaces(cancel_, context().assets, context().language);
  return ShowModal();
}

std::optional<store::SavedGameFile> FileDialog::chosen_file() const {
  if (holds_listed_) return files_[chosen_index_];
  return store::SavedGamesFolder::Named(chosen_name_);
}

int FileDialog::title_frame() const { return assets::FileTitleFrame(mode_, context().language); }

void FileDialog::DrawAfresh() {
  title_.bitmap().SetSize(250, 40);
  title_.bitmap().Draw(context().assets.List(assets::ListId::kFileTitles), title_frame(), 0, 0);
  DrawArrow(up_arrow_, assets::kFrameArrowUp);
  DrawArrow(down_arrow_, assets::kFrameArrowDown);
  ok_.ShowFace();
  cancel_.ShowFace();
  // Built afresh each time, so saves made since the last opening (the autosave among them)
  // are there.
  files_ = saves_.List();
  first_shown_ = 0;
  chosen_index_ = -1;
  holds_listed_ = false;
  DrawList();
  DrawName();
}

void FileDialog::KeyPress(std::uint8_t c) {
  const std::string before = chosen_name_;
  if (c == kCharBackspace && !chosen_name_.empty()) chosen_name_.pop_back();
  const bool name_character = IsFileNameCharacter(c);
  if (name_character && std::ssize(chosen_name_) < kMaxTypedLength) chosen_name_.push_back(c);
  // A name the player has typed in is written in UTF-8, even one that reads as a listed name.
  if (chosen_name_ != before) holds_listed_ = false;
  DrawName();
  // A name character clicks even when the name is full; "." or ":" are refused in silence.
  if (name_character || c == kCharBackspace || c == kCharEnter || c == kCharEscape) {
    context().effects.PlayEffect(engine::Effect::kButtonClick);
  }
  if (c == kCharEnter) SetModalResult(platform::kModalOk);
  if (c == kCharEscape) SetModalResult(platform::kModalCancel);
}

// Up, Down, Page Up and Page Down step from the name last taken from the list, or from the top
// row shown before any was; Home and End go to the ends. A step past an end stops there.
void FileDialog::ListKey(platform::Key key) {
  if (files_.empty()) return;
  const int from = chosen_index_ >= 0 ? chosen_index_ : first_shown_;
  const int step = chosen_index_ >= 0 ? 1 : 0;
  int index = 0;
  switch (key) {
    case platform::kVkUp:
      index = from - step;
      break;
    case platform::kVkDown:
      index = from + step;
      break;
    case platform::kVkPageUp:
      index = from - step * kPageStep;
      break;
    case platform::kVkPageDown:
      index = from + step * kPageStep;
      break;
    case platform::kVkHome:
      index = 0;
      break;
    case platform::kVkEnd:
      index = static_cast<int>(std::ssize(files_)) - 1;
      break;
    default:
      return;
  }
  Choose(std::clamp(index, 0, static_cast<int>(std::ssize(files_)) - 1));
}

void FileDialog::ListMouseDown(const MouseEvent& e) {
  // The press lands inside the list, but a row outside 0..9 must never index the names.
  if (e.y >= 0 && e.y < kRows * kRowHeight) {
    const int index = first_shown_ + e.y / kRowHeight;
    if (index < std::ssize(files_)) {
      chosen_name_ = files_[index].name;
      chosen_index_ = index;
      holds_listed_ = true;
    }
  }
  DrawName();
}

void FileDialog::TakeFreeName() {
  // Pressed again, X goes on past the name it gave; after any other change of the field it
  // starts from 1.
  const int after = !free_name_.empty() && chosen_name_ == free_name_ ? free_number_ : 0;
  const char* stem = context().language == Language::kEnglish ? kFreeNameEnglish : kFreeNameRussian;
  free_name_ = saves_.FreeNumberedName(stem, after, &free_number_);
  chosen_name_ = free_name_;
  holds_listed_ = false;
  DrawName();
}

void FileDialog::Choose(int index) {
  chosen_index_ = index;
  chosen_name_ = files_[index].name;
  holds_listed_ = true;
  const int top = std::clamp(first_shown_, index - kRows + 1, index);
  if (top != first_shown_) {
    first_shown_ = top;
    DrawList();
  }
  DrawName();
}

void FileDialog::DrawArrow(platform::ImageControl& arrow, int frame) {
  arrow.bitmap().SetSize(kArrowSide, kArrowSide);
  arrow.bitmap().Draw(context().assets.List(assets::ListId::kScrollArrows), frame, 0, 0);
}

void FileDialog::DrawList() {
  platform::Bitmap& b = list_.bitmap();
  b.SetSize(kRows * kRowHeight, kRows * kRowHeight);
  b.Clear(kBlack);
  for (int row = 0; row < kRows; ++row) {
    const int index = first_shown_ + row;
    if (index >= std::ssize(files_)) break;
    const std::string& name = files_[index].name;
    const int shown = std::min<int>(std::ssize(name), kMaxTypedLength);
    for (int i = 0; i < shown; ++i) {
      widgets::DrawGlyph(b, context().assets, static_cast<std::uint8_t>(name[i]),
                         4 + kGlyphWidth * i, kRowHeight * row);
    }
  }
}

void FileDialog::DrawName() {
  platform::Bitmap& b = name_field_.bitmap();
  b.SetSize(304, kRowHeight);
  b.Clear(kBlack);
  // A long name from the list runs past the field; its end is simply not seen.
  const int shown =
      std::min<int>(std::ssize(chosen_name_), (b.width() + kGlyphWidth - 1) / kGlyphWidth);
  for (int i = 0; i < shown; ++i) {
    widgets::DrawGlyph(b, context().assets, static_cast<std::uint8_t>(chosen_name_[i]),
                       kGlyphWidth * i, 0);
  }
}

}  // namespace vantora::dialogs
