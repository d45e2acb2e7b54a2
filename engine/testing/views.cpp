// The recording view.
#include "engine/testing/views.h"

#include <utility>

namespace vantora::engine::testing {

// Turns the calls the rules make on their view into lines of text in one shared log, then answers
// questions about that log by matching how its lines begin. The drawing methods' wording and the
// prefixes the readers search for must therefore change together. The cell and step counters run
// apart from the log, so they still count when no lines are kept.
std::string EffectName(Effect effect) {
  switch (effect) {
    case Effect::kDestroy:
      return "Destroy";
    case Effect::kLevelOk:
      return "LevelOK";
    case Effect::kGo:
      return "Go";
    case Effect::kGameOver:
      return "GameOver";
    case Effect::kNoMove:
      return "NoMove";
    case Effect::kButtonClick:
      return "ButtonClick";
  }
  return "?";
}

void RecordingView::Log(std::string line) {
  if (keeps_log_) log_.push_back(std::move(line));
}

void RecordingView::DrawCell(int i, int j, const CellLook& look) {
  ++cells_painted_;
  // An empty std::function throws when called, so an unset callback is skipped.
  if (on_cell) on_cell(i, j, look);
  // Counts-only runs leave here, before any string is built.
  if (!keeps_log_) return;
  std::string line = "cell " + std::to_string(i) + "," + std::to_string(j);
  switch (look.kind) {
    case CellLook::Kind::kBlock:
      line += " block " + std::to_string(look.frame);
      break;
    case CellLook::Kind::kEmpty:
      line += look.fill == kFieldEmptyFill ? " empty field" : " empty lane";
      break;
    case CellLook::Kind::kNothing:
      line += " nothing";  // the engine promises never to send this
      break;
  }
  Log(std::move(line));
}

void RecordingView::RepaintBoard() { Log("repaint"); }

void RecordingView::SlideStepShown() {
  ++steps_;
  Log("step");
}

void RecordingView::PlayEffect(Effect effect) {
  // Log checks this too; testing first saves building the text.
  if (keeps_log_) Log("effect " + EffectName(effect));
}

void RecordingView::DrawStatusPanel() { Log("panel"); }

void RecordingView::DrawStatusDigits() { Log("digits"); }

std::vector<std::string> RecordingView::PaintedCells() const {
  std::vector<std::string> cells;
  for (const std::string& line : log_) {
    if (line.rfind("cell ", 0) == 0) {
      // In "cell 7,4 block 12" the coordinates start at 5 and the next space is at 8, giving
      // "7,4".
      const std::size_t end = line.find(' ', 5);
      cells.push_back(line.substr(5, end - 5));
    }
  }
  return cells;
}

std::vector<std::string> RecordingView::Events() const {
  std::vector<std::string> events;
  for (const std::string& line : log_) {
    if (line.rfind("cell ", 0) != 0) events.push_back(line);
  }
  return events;
}

std::vector<std::string> RecordingView::Effects() const {
  std::vector<std::string> effects;
  for (const std::string& line : log_) {
    // "effect " is 7 characters long, so "effect Go" yields "Go".
    if (line.rfind("effect ", 0) == 0) effects.push_back(line.substr(7));
  }
  return effects;
}

// An empty prefix matches every line.
int RecordingView::Count(std::string_view prefix) const {
  int count = 0;
  for (const std::string& line : log_) {
    if (line.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

}  // namespace vantora::engine::testing
