// Settings file text and the load and save of the seven settings.
#include "store/settings_store.h"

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

struct Setting {
  const char* name;
  std::int32_t fallback;
};

// The fixed order of loading and saving, with the values a first run writes.
constexpr Setting kColors{"Colors", 5};
constexpr Setting kSoundEffects{"SoundEffects", 1};
constexpr Setting kShowNext{"ShowNext", 1};
constexpr Setting kLanguage{"Language", 0};
constexpr Setting kAutosave{"Autosave", 1};
constexpr Setting kValidContacts{"ValidContacts", 0};
constexpr Setting kSymbols{"Symbols", 0};

// A yes-or-no setting: 1 and more is yes, 0 and less no.
bool IsOn(std::int32_t stored) { return stored >= 1; }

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

SettingsText SettingsStore::Load(engine::Options* options, Language* language,
                                 Status* written) const {
  *options = engine::Options{};
  *language = LanguageFromStored(kLanguage.fallback);
  if (written != nullptr) *written = Status::Ok();
  if (!RequireAbsolute(file_).ok()) return {};

  // Another game may be adding the defaults or writing its settings right now.
  const FileLock lock(LockFileFor(file_));
  SettingsText text;
  bool may_write = false;
  std::vector<std::uint8_t> bytes;
  if (ReadFileBytes(file_, kMaxSettingsBytes, &bytes).ok()) {
    text = SettingsText::Parse(AsText(bytes));
    may_write = true;
  } else {
    may_write = IsMissing(file_);  // a file there but unreadable or too large is not ours
  }

  bool added = false;
  const auto load = [&](const Setting& setting, auto fill) {
    if (!text.Has(setting.name)) {
      text.Set(setting.name, setting.fallback);
      added = true;
    } else if (const std::optional<std::int32_t> value = text.Get(setting.name)) {
      fill(*value);
    }
  };
  load(kColors, [&](std::int32_t v) { options->set_colour_count(v); });
  load(kSoundEffects, [&](std::int32_t v) { options->set_sound_effects(IsOn(v)); });
  load(kShowNext, [&](std::int32_t v) { options->set_show_next(IsOn(v)); });
  load(kLanguage, [&](std::int32_t v) { *language = LanguageFromStored(v); });
  load(kAutosave, [&](std::int32_t v) { options->set_autosave(IsOn(v)); });
  load(kValidContacts,
       [&](std::int32_t v) { options->set_contact_rule(engine::ContactRuleFromCode(v)); });
  load(kSymbols, [&](std::int32_t v) { options->set_symbols(IsOn(v)); });

  if (added && may_write) {
    const std::string formatted = text.Format();
    // Without a writable folder the game plays on with the defaults.
    const Status saved = WriteFileAtomic(file_, AsBytes(formatted));
    if (written != nullptr) *written = saved;
  }
  return text;
}

Status SettingsStore::Save(int colour_count_in_play, const engine::Options& options,
                           Language language, SettingsText* as_known) const {
  if (Status s = RequireAbsolute(file_); !s.ok()) return s;
  const FileLock lock(LockFileFor(file_));
  SettingsText text;
  std::vector<std::uint8_t> bytes;
  if (const Status read = ReadFileBytes(file_, kMaxSettingsBytes, &bytes); read.ok()) {
    text = SettingsText::Parse(AsText(bytes));
  } else if (!IsMissing(file_)) {
    return Status::Unavailable("left alone: " + read.message());
  }
  const SettingsText found = text;
  // The run's own values; what another game wrote since is not the run's to undo.
  SettingsText ours;
  ours.Set(kColors.name, colour_count_in_play);
  ours.Set(kSoundEffects.name, options.sound_effects() ? 1 : 0);
  ours.Set(kShowNext.name, options.show_next() ? 1 : 0);
  ours.Set(kLanguage.name, ToInt(language));
  ours.Set(kAutosave.name, options.autosave() ? 1 : 0);
  ours.Set(kValidContacts.name, engine::ContactRuleCode(options.contact_rule()));
  ours.Set(kSymbols.name, options.symbols() ? 1 : 0);
  for (const Setting& setting :
       {kColors, kSoundEffects, kShowNext, kLanguage, kAutosave, kValidContacts, kSymbols}) {
    const std::int32_t value = *ours.Get(setting.name);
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
