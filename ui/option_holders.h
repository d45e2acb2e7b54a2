// The five options of the game, held for the whole run. Each holder keeps its value in range:
// setting one outside it stores the nearer bound.
#pragma once

#include <algorithm>

#include "engine/options.h"

namespace vantora::ui {

class OptionHolders {
 public:
  int NOCS() const { return rules_.NOCS; }
  int SES() const { return SES_; }
  int SNS() const { return rules_.SNS; }
  int ASS() const { return ASS_; }
  int VC() const { return rules_.VC; }

  void SetNOCS(int v) { rules_.NOCS = std::clamp(v, 5, 10); }
  void SetSES(int v) { SES_ = std::clamp(v, 0, 1); }
  void SetSNS(int v) { rules_.SNS = std::clamp(v, 0, 1); }
  void SetASS(int v) { ASS_ = std::clamp(v, 0, 1); }
  void SetVC(int v) { rules_.VC = std::clamp(v, 0, 2); }

  // The holders the rules read, by reference for the engine's lifetime.
  const engine::Options& rules() const { return rules_; }

 private:
  engine::Options rules_;  // NOCS 5, VC 0, SNS 1 at start
  int SES_ = 1;
  int ASS_ = 1;
};

}  // namespace vantora::ui
