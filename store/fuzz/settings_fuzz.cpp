// Fuzzes the settings text: any bytes parse, the formatted text parses to the same lines and
// values, and setting a value changes that value alone.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "store/fuzz/fuzz_check.h"
#include "store/settings_store.h"

namespace {

// The fuzz target picks from this list with `data[0] % 6`, so that 6 has to follow the list's
// length.
constexpr const char* kNames[] = {"Colors",   "SoundEffects", "ShowNext",
                                  "Language", "Autosave",     "ValidContacts"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vantora::store::SettingsText;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const SettingsText text = SettingsText::Parse(input);
  const std::string formatted = text.Format();
  const SettingsText again = SettingsText::Parse(formatted);
  FUZZ_CHECK(again.lines() == text.lines());
  FUZZ_CHECK(again.Format() == formatted);
  for (const char* name : kNames) {
    FUZZ_CHECK(again.Has(name) == text.Has(name));
    FUZZ_CHECK(again.Get(name) == text.Get(name));
    // Checked in one direction only: a name may be present without a value that Get returns.
    if (text.Get(name)) FUZZ_CHECK(text.Has(name));
  }

  // One byte picks the name and four give the value: a first byte of 8 picks 8 % 6 = 2,
  // "ShowNext".
  if (size >= 5) {
    const char* name = kNames[data[0] % 6];
    std::int32_t value = 0;
    std::memcpy(&value, data + 1, 4);
    // A copy, so that `text` keeps the earlier values for the comparisons below.
    SettingsText changed = text;
    changed.Set(name, value);
    const SettingsText written = SettingsText::Parse(changed.Format());
    FUZZ_CHECK(written.Get(name) == value);
    for (const char* other : kNames) {
      if (std::strcmp(other, name) == 0) continue;
      FUZZ_CHECK(written.Get(other) == text.Get(other));
      FUZZ_CHECK(written.Has(other) == text.Has(other));
    }
    // Setting a name that is already there must reuse its line; a new name adds exactly one.
    FUZZ_CHECK(written.lines().size() == text.lines().size() + (text.Has(name) ? 0 : 1));
  }
  return 0;
}
