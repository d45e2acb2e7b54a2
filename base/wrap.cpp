// Word wrapping by character count over UTF-8.
#include "base/wrap.h"

#include <vector>

namespace vantora {
namespace {

// Splits text at its line breaks and wraps each piece on its own, cutting off one output line at a
// time until the rest fits. Widths are counted in characters but cuts are made at byte offsets, so
// a table of character starts links the two. In UTF-8 a byte of the form 10xxxxxx continues a
// character and gets no entry there; single-byte text skips that test.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets at which each character of `line` starts, and the end.
std::vector<std::size_t> CharacterStarts(std::string_view line, bool utf8) {
  std::vector<std::size_t> starts;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (!utf8 || !IsContinuation(line[k])) starts.push_back(k);
  }
  // The end offset makes the table one longer than the character count, so an empty line still has
  // one entry and counts 0.
  starts.push_back(line.size());
  return starts;
}

void WrapOne(std::string_view line, std::size_t columns, bool utf8, std::string* out) {
  while (true) {
    const std::vector<std::size_t> starts = CharacterStarts(line, utf8);
    const std::size_t count = starts.size() - 1;
    if (count <= columns) {
      *out += line;
      return;
    }
    const std::size_t limit = starts[columns];  // bytes of the first `columns` characters
    std::size_t cut = std::string_view::npos;
    std::size_t resume = 0;
    // The search includes the byte at limit, since a space there is dropped and takes no column:
    // "one two three" at 7 has its space at offset 7 and yields "one two".
    const std::size_t space = line.rfind(' ', limit);
    // A space at offset 0 would give an empty output line, so it does not count as a break.
    if (space != std::string_view::npos && space > 0) {
      cut = space;
      resume = space + 1;
    } else {
      // A slash stays on its line, so it must lie before limit: "/usr/share/vantora/images" at 12
      // finds the one at 10 and cuts at 11.
      const std::size_t slash = line.rfind('/', limit - 1);
      if (slash != std::string_view::npos && slash > 0) {
        cut = slash + 1;
        resume = slash + 1;
      } else {
        cut = limit;
        resume = limit;
      }
    }
    *out += line.substr(0, cut);
    *out += '\n';
    line.remove_prefix(resume);
  }
}

std::string Wrap(std::string_view text, int columns, bool utf8) {
  // At least one column, so that each pass of WrapOne removes something from the line and its loop
  // ends.
  const std::size_t width = columns < 1 ? 1 : static_cast<std::size_t>(columns);
  std::string out;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find('\n', begin);
    WrapOne(text.substr(begin, end == std::string_view::npos ? std::string_view::npos
                                                              : end - begin),
            width, utf8, &out);
    if (end == std::string_view::npos) break;
    out += '\n';
    begin = end + 1;
  }
  return out;
}

}  // namespace

std::string WrapLines(std::string_view text, int columns) { return Wrap(text, columns, true); }

std::string WrapSingleByteLines(std::string_view text, int columns) {
  return Wrap(text, columns, false);
}

}  // namespace vantora
