// Every word the generated pictures show, in both languages, and the credits.
#pragma once

#include <array>
#include <string_view>

namespace vantora::tools {

inline constexpr std::string_view kGameTitleEnglish = "Vantora";
inline constexpr std::string_view kGameTitleRussian = "Вантора";
inline constexpr std::string_view kMakerName = "Norvik";
inline constexpr std::string_view kIdeaAuthor = "Mira Castell";
inline constexpr std::string_view kContactAddress = "vantora@norvik.example";

enum class FrameKind { kButton, kLabel, kSwitch };

struct ListFrameText {
  std::string_view text;
  FrameKind kind;
  int look;  // for buttons: 0 face, 1 pressed, 2 disabled
};

// Frames 0..32 of the "English" and "Russian" lists.
extern const std::array<ListFrameText, 33> kEnglishFrames;
extern const std::array<ListFrameText, 33> kRussianFrames;

// Confirmation questions by frame, two lines each (the second may be empty).
extern const std::array<std::array<std::string_view, 2>, 6> kQuestions;
extern const std::array<std::string_view, 4> kFileTitles;
extern const std::array<std::string_view, 6> kVCSliderLabels;  // English 0..2, Russian 3..5
extern const std::array<std::string_view, 5> kOptionLabelsEnglish;
extern const std::array<std::string_view, 5> kOptionLabelsRussian;

}  // namespace vantora::tools
