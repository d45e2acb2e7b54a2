// The engine's view for everything that runs the rules without a window: the tests, the
// benchmarks and the kill test's player. It shows nothing and counts what the rules asked of it,
// and unless it only counts, it logs each call as a line of text: "cell 7,4 block 12",
// "cell 7,4 empty field", "repaint", "step", "effect Go", "panel", "digits".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cell_look.h"
#include "engine/game_view.h"

namespace vantora::engine::testing {

// The name the game's sounds go by: "LevelOK".
std::string EffectName(Effect effect);

class RecordingView : public GameView {
 public:
  enum class Keeps { kLog, kCountsOnly };
  explicit RecordingView(Keeps keeps = Keeps::kLog) : keeps_log_(keeps == Keeps::kLog) {}

  // Runs as each cell is painted, for a reader who checks what the rules paint.
  std::function<void(int i, int j, const CellLook& look)> on_cell;

  void DrawCell(int i, int j, const CellLook& look) override;
  void RepaintBoard() override;
  void SlideStepShown() override;
  void PlayEffect(Effect effect) override;
  void DrawStatusPanel() override;
  void DrawStatusDigits() override;

  // How many cells were painted, and how many one-cell steps of a slide were shown.
  int cells_painted() const { return cells_painted_; }
  int steps() const { return steps_; }

  const std::vector<std::string>& log() const { return log_; }
  // Just the cells painted, in order, as "i,j".
  std::vector<std::string> PaintedCells() const;
  // The log without cell paints.
  std::vector<std::string> Events() const;
  std::vector<std::string> Effects() const;
  int Count(std::string_view prefix) const;
  void Clear() { log_.clear(); }

 private:
  void Log(std::string line);

  bool keeps_log_;
  int cells_painted_ = 0;
  int steps_ = 0;
  std::vector<std::string> log_;
};

}  // namespace vantora::engine::testing
