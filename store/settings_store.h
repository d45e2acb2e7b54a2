// The eight settings of the player in a small text file of "Name=value" lines: read once at
// start-up into the options and the language, written back at the confirmed exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/language.h"
#include "base/status.h"
#include "engine/options.h"

namespace vantora::store {

inline constexpr char kSettingsFileName[] = "settings";
// A larger file is not ours: it is treated as unreadable and never overwritten.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The text of a settings file as lines, so that lines the game does not know (comments, other
// names, blank lines) are written back as they were. Spaces and tabs around a name and its value
// are allowed; line ends may be CRLF (written back as LF). Of two lines with one name the first
// counts.
class SettingsText {
 public:
  static SettingsText Parse(std::string_view text);

  // A line gives the name a value, whether or not it is a number.
  bool Has(std::string_view name) const;
  // Nothing when the name is missing or its value is not a whole number that fits 32 bits.
  std::optional<std::int32_t> Get(std::string_view name) const;
  // Rewrites the first line of the name as "Name=value", or appends one.
  // REQUIRES: `name` is not empty and holds no '=', line break, space or tab.
  void Set(std::string_view name, std::int32_t value);
  // Every line with a line feed after it.
  std::string Format() const;

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  // Index of the first line of the name, or lines_.size().
  std::size_t Find(std::string_view name) const;

  std::vector<std::string> lines_;  // without their line ends
};

class SettingsStore {
 public:
  // `first_run_language` is what a file without "Language" gets: the desktop's language.
  // `wait` is how the writes wait for another game holding the folder's lock.
  explicit SettingsStore(std::filesystem::path file,
                         Language first_run_language = Language::kRussian, LockWait wait = {})
      : file_(std::move(file)), first_run_language_(first_run_language), wait_(std::move(wait)) {}

  // Fills the options and the language: "Colors", "SoundEffects", "ShowNext", "Language",
  // "Autosave", "ValidContacts", "Symbols", "FullScreen" in that order, each brought into its
  // range: a yes-or-no setting is yes from 1 up, the colour count and the contact rule take the
  // nearer bound; a "Language" other than 0 reads as English. A missing value, one that is not a
  // 32-bit number, or a file that cannot be read leaves the default in force. The file is read
  // without the lock, so this never waits for another game. Never fails: the caller then sets the
  // colour count in play from options->colour_count(). Returns the file as this run found it, with
  // the defaults of the values it lacks, for Save.
  SettingsText Read(engine::Options* options, Language* language) const;

  // Gives the values the file lacks their defaults in the file, written whole, under the
  // folder's lock, into the file as it is at this moment; nothing else changes. Ok when none is
  // missing, or the file is there but cannot be read or is too large (it is not ours). Busy,
  // and nothing written, when another game holds the lock past the wait: the confirmed exit
  // writes them then.
  Status WriteDefaults() const;

  // Read, then WriteDefaults, whose outcome goes to `written` (may be null).
  SettingsText Load(engine::Options* options, Language* language, Status* written = nullptr) const;

  // Writes the eight values, "Colors" from the colour count of the game in play, into the file as
  // it is at this moment, under the folder's lock, keeping every other line. Of the eight, only
  // those this run owns are written: a value that differs from what the file held when the run
  // last read or wrote it (`*as_known`: from Load, and brought up to date here after a write; null
  // when the run knows nothing of the file), or that the file now lacks or holds as no number. So
  // two games that end one after the other both keep what the player changed in each; what
  // neither changed stays as the file has it. Nothing is written when nothing needs to be. A file
  // that is there but cannot be read (or is too large) is not replaced. When another game holds
  // the lock past the wait, the values are still merged and written, without the lock, which is
  // said on standard error: that game may write over them when it goes on, where not writing
  // them would lose them for certain. When the wait ends because the game is ending, nothing is
  // written and the Status is Busy.
  Status Save(int colour_count_in_play, const engine::Options& options, Language language,
              SettingsText* as_known = nullptr) const;

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  Language first_run_language_;
  LockWait wait_;
};

}  // namespace vantora::store
