// What the engine shows and plays, in the order the rules do it. The main window implements this
// over its board picture, status panel and sound effects; tests record the calls.
#pragma once

#include "engine/cell_look.h"

namespace vantora::engine {

// The game's six sounds, by the names and in the order of the assets' (assets::SoundId). The
// engine reports Destroy, LevelOK, Go and NoMove; the main window plays the others. Whether a
// sound is heard ("SoundEffects") is decided by the view, not here.
enum class Effect { kDestroy, kLevelOk, kGo, kGameOver, kNoMove, kButtonClick };

class GameView {
 public:
  virtual ~GameView() = default;

  // Paint cell (i, j) into the board picture, without showing it yet. Never called with a look
  // of kind kNothing.
  virtual void DrawCell(int i, int j, const CellLook& look) = 0;
  // Show the board picture on screen (end of a hover, end of a settling).
  virtual void RepaintBoard() = 0;
  // One block has moved one cell: show the board picture, then pause without handling input;
  // the pause is what makes the slide visible, and its length is the view's to choose.
  virtual void SlideStepShown() = 0;
  virtual void PlayEffect(Effect effect) = 0;
  // Redraw the status panel's labels and buttons from the commands' enabled flags (Undo's from
  // Game::CanUndo).
  virtual void DrawStatusPanel() = 0;
  // Redraw the level and score digits from their texts.
  virtual void DrawStatusDigits() = 0;
};

}  // namespace vantora::engine
