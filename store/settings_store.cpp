// Settings file text and the load and save of the eight settings.
#include "store/settings_store.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "base/decimal_text.h"
#include "base/file_io.h"
#include "store/file_guard.h"

namespace vantora::store {
namespace {

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The name and the value of a "Name=value" line; nothing for a line without '='.
std::optional<std::pair<std::string_view, std::string_view>> Split(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::pair{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The eight values as the file holds them.
struct StoredValues {
  std::int32_t colours, sound_effects, show_next, language, autosave, valid_contacts, symbols,
      full_screen;
};

struct Setting {
  const char* name;
  std::int32_t fallback;  // what a first run writes
  std::int32_t StoredValues::*value;
};

// The eight settings in their fixed order of loading and saving, with the range each stored
// value is brought into (see Apply).
constexpr Setting kSettings[] = {
    {"Colors", 5, &StoredValues::colours},              // 5 to 10
    {"SoundEffects", 1, &StoredValues::sound_effects},  // yes from 1 up
    {"ShowNext", 1, &StoredValues::show_next},          // yes from 1 up
    // 0 Russian, any other English; a first run writes the desktop's language instead.
    {"Language", 0, &StoredValues::language},
    {"Autosave", 1, &StoredValues::autosave},             // yes from 1 up
    {"ValidContacts", 0, &StoredValues::valid_contacts},  // 0 to 2
    {"Symbols", 0, &StoredValues::symbols},               // yes from 1 up
    {"FullScreen", 0, &StoredValues::full_screen},        // yes from 1 up
};

StoredValues Fallbacks() {
  StoredValues values{};
  for (const Setting& setting : kSettings) values.*setting.value = setting.fallback;
  return values;
}

// A yes-or-no setting: 1 and more is yes, 0 and less no.
bool IsOn(std::int32_t stored) { return stored >= 1; }
std::int32_t Stored(bool on) { return on ? 1 : 0; }

void Apply(const StoredValues& v, engine::Options* options, Language* language) {
  options->set_colour_count(v.colours);
  options->set_sound_effects(IsOn(v.sound_effects));
  options->set_show_next(IsOn(v.show_next));
  *language = LanguageFromStored(v.language);
  options->set_autosave(IsOn(v.autosave));
  options->set_contact_rule(engine::ContactRuleFromCode(v.valid_contacts));
  options->set_symbols(IsOn(v.symbols));
  options->set_full_screen(IsOn(v.full_screen));
}

// What a run keeps: "Colors" is the colour count of the game in play.
StoredValues Kept(int colours_in_play, const engine::Options& options, Language language) {
  return {colours_in_play,
          Stored(options.sound_effects()),
          Stored(options.show_next()),
          ToInt(language),
          Stored(options.autosave()),
          engine::ContactRuleCode(options.contact_rule()),
          Stored(options.symbols()),
          Stored(options.full_screen())};
}

}  // namespace

SettingsText SettingsText::Parse(std::string_view text) {
  SettingsText result;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    result.lines_.emplace_back(line);
  }
  return result;
}

std::size_t SettingsText::Find(std::string_view name) const {
  for (std::size_t n = 0; n < lines_.size(); ++n) {
    const auto parts = Split(lines_[n]);
    if (parts && parts->first == name) return n;
  }
  return lines_.size();
}

bool SettingsText::Has(std::string_view name) const { return Find(name) < lines_.size(); }

std::optional<std::int32_t> SettingsText::Get(std::string_view name) const {
  const std::size_t n = Find(name);
  if (n == lines_.size()) return std::nullopt;
  return ParseInt32(Split(lines_[n])->second);
}

void SettingsText::Set(std::string_view name, std::int32_t value) {
  std::string line = std::string(name) + "=" + std::to_string(value);
  const std::size_t n = Find(name);
  if (n < lines_.size()) {
    lines_[n] = std::move(line);
  } else {
    lines_.push_back(std::move(line));
  }
}

std::string SettingsText::Format() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

namespace {

// The file's text, and whether the game may write it: a file that is there but cannot be read,
// or is too large, is not ours.
struct Found {
  SettingsText text;
  bool may_write = false;
};

Found ReadSettings(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (ReadFileBytes(file, kMaxSettingsBytes, &bytes).ok()) {
    return {SettingsText::Parse(AsText(bytes)), true};
  }
  return {SettingsText(), IsMissing(file)};
}

// What a first run writes: the fallbacks, and the desktop's language.
StoredValues FirstRun(Language first_run_language) {
  StoredValues values = Fallbacks();
  values.language = ToInt(first_run_language);
  return values;
}

// Takes the values the text holds, and gives every setting it lacks the value of a first run.
// True when one was added.
bool TakeValues(const StoredValues& first_run, SettingsText* text, StoredValues* values) {
  *values = first_run;
  bool added = false;
  for (const Setting& setting : kSettings) {
    if (!text->Has(setting.name)) {
      text->Set(setting.name, first_run.*setting.value);
      added = true;
    } else if (const std::optional<std::int32_t> value = text->Get(setting.name)) {
      values->*setting.value = *value;
    }
  }
  return added;
}

}  // namespace

SettingsText SettingsStore::Read(engine::Options* options, Language* language) const {
  const StoredValues first_run = FirstRun(first_run_language_);
  StoredValues values = first_run;
  Apply(values, options, language);
  if (!RequireAbsolute(file_).ok()) return {};
  // Without the lock: every write renames a whole file into place, so this sees one version or
  // the next, and the start never waits for another game.
  Found found = ReadSettings(file_);
  TakeValues(first_run, &found.text, &values);
  Apply(values, options, language);
  return found.text;
}

Status SettingsStore::WriteDefaults() const {
  if (!RequireAbsolute(file_).ok()) return Status::Ok();
  const StoredValues first_run = FirstRun(first_run_language_);
  StoredValues values;
  // The lock only when something is missing: most starts find every value there.
  if (Found found = ReadSettings(file_);
      !found.may_write || !TakeValues(first_run, &found.text, &values)) {
    return Status::Ok();
  }
  const FolderLock lock(file_.parent_path(), wait_);
  // Not written now, they are at the confirmed exit.
  if (lock.status().IsBusy()) return lock.status();
  // As the file is now: another game may have written it since it was read.
  Found found = ReadSettings(file_);
  if (!found.may_write || !TakeValues(first_run, &found.text, &values)) return Status::Ok();
  const std::string formatted = found.text.Format();
  // Without a writable folder the game plays on with the defaults.
  return WriteFileAtomic(file_, AsBytes(formatted));
}

SettingsText SettingsStore::Load(engine::Options* options, Language* language,
                                 Status* written) const {
  SettingsText text = Read(options, language);
  const Status defaults = WriteDefaults();
  if (written != nullptr) *written = defaults;
  return text;
}

Status SettingsStore::Save(int colour_count_in_play, const engine::Options& options,
                           Language language, SettingsText* as_known) const {
  if (Status s = RequireAbsolute(file_); !s.ok()) return s;
  const FolderLock lock(file_.parent_path(), wait_);
  // The game is ending at the desktop's request: the file stays as it is.
  if (lock.ending()) return lock.status();
  // A game stopped while it holds the lock may write over these settings when it goes on; not
  // writing them would lose them for certain.
  if (lock.status().IsBusy()) {
    std::fprintf(stderr, "vantora: %s; the settings are written without it\n",
                 lock.status().message().c_str());
  }
  SettingsText text;
  std::vector<std::uint8_t> bytes;
  if (const Status read = ReadFileBytes(file_, kMaxSettingsBytes, &bytes); read.ok()) {
    text = SettingsText::Parse(AsText(bytes));
  } else if (!IsMissing(file_)) {
    return Status::Unavailable("left alone: " + read.message());
  }
  const SettingsText found = text;
  // The run's own values; what another game wrote since is not the run's to undo.
  const StoredValues kept = Kept(colour_count_in_play, options, language);
  SettingsText ours;
  for (const Setting& setting : kSettings) {
    const std::int32_t value = kept.*setting.value;
    ours.Set(setting.name, value);
    const bool owned = as_known == nullptr || as_known->Get(setting.name) != value;
    if (owned || !found.Get(setting.name)) text.Set(setting.name, value);
  }
  Status written = Status::Ok();
  if (text.lines() != found.lines() || IsMissing(file_)) {
    const std::string formatted = text.Format();
    written = WriteFileAtomic(file_, AsBytes(formatted));
  }
  if (written.ok() && as_known != nullptr) *as_known = std::move(ours);
  return written;
}

}  // namespace vantora::store
