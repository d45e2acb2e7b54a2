#include "ui/main_window.h"

#include <filesystem>
#include <system_error>

#include "assets/catalogue.h"
#include "dialogs/about_box.h"
#include "dialogs/confirm_dialog.h"
#include "platform/app.h"
#include "ui/picture.h"
#include "ui/tsi.h"

namespace vantora::ui {

using assets::ListId;
using assets::PictureId;
using platform::Key;
using platform::MouseEvent;
using platform::Rect;

namespace {

constexpr int kBoardPixels = 512;
constexpr int kCell = 32;
constexpr char kAutosaveFile[] = "autosave.sav";

engine::MouseButton EngineButton(platform::MouseButton b) {
  switch (b) {
    case platform::MouseButton::kLeft: return engine::MouseButton::kLeft;
    case platform::MouseButton::kRight: return engine::MouseButton::kRight;
    default: return engine::MouseButton::kMiddle;
  }
}

platform::Colour ToColour(engine::Rgb c) { return assets::Rgb(c.r, c.g, c.b); }

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

}  // namespace

bool IsSwitch(const std::vector<std::string>& args, char letter) {
  return args.size() == 1 && UpperAscii(args[0]) == std::string(1, letter);
}

TForm1::TForm1(UiContext& context, engine::SplitMix64& rng, std::function<std::uint64_t()> seed,
               std::vector<std::string> args)
    : platform::Window(context.app, kWidth, kHeight, platform::BorderStyle::kSingle, kCaption),
      i1(this, Rect{8, 8, kBoardPixels, kBoardPixels}),
      Status(this, Rect{524, 8, 80, 460}),
      Image1(this, Rect{}),
      HSP(this, Rect{39, 39, 448, 448}, platform::Bevel::kRaised, 2),
      HSCr(&HSP, Rect{}),
      HSCe(&HSP, Rect{}),
      HS(&HSP, Rect{8, 76, 430, 330}),
      OKb(&HSP, Rect{184, 411, 80, 30}),
      GOP(this, Rect{148, 208, 230, 110}, platform::Bevel::kRaised, 2),
      Image2(&GOP, Rect{}),
      GOe(&GOP, Rect{}),
      GOr(&GOP, Rect{}),
      GOOKb(&GOP, Rect{75, 70, 80, 30}),
      context_(context),
      rng_(rng),
      seed_(std::move(seed)),
      args_(std::move(args)),
      game_(*this, rng, context.options) {
  const assets::AssetSet& a = context.assets;
  PlacePicture(Image1, a, PictureId::kMakerLogo);
  PlacePicture(HSCr, a, PictureId::kHighScoresTitleR);
  PlacePicture(HSCe, a, PictureId::kHighScoresTitleE);
  PlacePicture(Image2, a, PictureId::kGameOverIcon);
  PlacePicture(GOe, a, PictureId::kGameOverE);
  PlacePicture(GOr, a, PictureId::kGameOverR);
  Image1.SetCursor(platform::Cursor::kHand);
  HSP.Hide();
  GOP.Hide();

  i1.on_mouse_down = [this](const MouseEvent& e) { i1MouseDown(e); };
  i1.on_mouse_move = [this](const MouseEvent& e) { game_.i1MouseMove(e.x, e.y); };
  auto form_mouse_move = [this](const MouseEvent&) { game_.FormMouseMove(); };
  on_mouse_move = form_mouse_move;
  Image1.on_mouse_move = form_mouse_move;
  Status.on_mouse_move = form_mouse_move;
  Status.on_mouse_down = [this](const MouseEvent& e) { StatusMouseDown(e); };
  Status.on_mouse_up = [this](const MouseEvent& e) { StatusMouseUp(e); };
  Image1.on_click = [this] { StaticText1Click(); };
  OKb.on_mouse_down = [this](const MouseEvent&) { PanelOkDown(OKb); };
  OKb.on_mouse_up = [this](const MouseEvent& e) {
    if (PanelOkUp(OKb, e)) b4Click();
  };
  GOOKb.on_mouse_down = [this](const MouseEvent&) { PanelOkDown(GOOKb); };
  GOOKb.on_mouse_up = [this](const MouseEvent& e) {
    if (PanelOkUp(GOOKb, e)) {
      game_.state().GameOverAck = true;
      GOP.Hide();
    }
  };

  on_activate = [this] { FormActivate(); };
  on_key_down = [this](Key key) { FormKeyDown(key); };
  on_key_up = [this](Key key) { FormKeyUp(key); };
  on_close_query = [this] { return FormCloseQuery(); };
}

TForm1::~TForm1() = default;

void TForm1::FormActivate() {
  if (activated_) return;
  activated_ = true;
  Repaint();

  // The stored settings are not kept yet: the holders keep their initial values.
  game_.state().ColourCount = context_.options.colour_count();
  rng_ = engine::SplitMix64(seed_());

  const assets::AssetSet& a = context_.assets;
  OKb.bitmap().SetSize(80, 30);
  OKb.bitmap().Draw(a.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  HS.bitmap().SetSize(430, 330);
  HS.bitmap().Clear(assets::Rgb(0, 0, 0));
  ShowLanguagePictures();
  DrawRecordsHeaders();
  const assets::ImageList& numbers = a.List(ListId::kNumbers);
  for (int k = 1; k <= 9; ++k) HS.bitmap().Draw(numbers, k, 32, 30 * k);
  HS.bitmap().Draw(numbers, 1, 16, 300);
  HS.bitmap().Draw(numbers, 0, 32, 300);
  HS.Repaint();

  i1.bitmap().SetSize(kBoardPixels, kBoardPixels);
  i1.bitmap().Clear(assets::Rgb(0, 0, 0));
  game_.state().board = engine::Board();
  game_.DrawAllCells();

  Status.bitmap().SetSize(80, 470);
  Status.bitmap().Clear(assets::Rgb(0, 0, 0));

  b1Click(false);

  if (IsSwitch(args_, 'T')) game_.state().StepDelay = kSlowStepDelay;
  if (context_.options.sound_effects() == 1) {
    if (IsSwitch(args_, 'S')) {
      context_.options.set_sound_effects(0);
    } else if (siblings_.si != nullptr) {
      siblings_.si->InitSound();
    }
  }
}

void TForm1::FormKeyDown(Key key) { last_key_down_ = key; }

void TForm1::FormKeyUp(Key key) {
  if (key != last_key_down_) {
    last_key_down_ = 0;
    return;
  }
  switch (key) {
    case platform::kVkBack:
      if (UndoEnabled()) bUndoClick();
      break;
    case platform::kVkEscape:
      if (b5.enabled) {
        b5Click();
      } else if (records_shown()) {
        b4Click();
      }
      break;
    case platform::kVkSpace:
      if (b1.enabled) b1Click(true);
      break;
    case platform::KeyF(1): {
      const int base = game_over_shown() ? 7 : records_shown() ? 6 : 0;
      context_.help.Request(HelpContext(base, Language()));
      break;
    }
    case platform::KeyF(2):
      if (b2.enabled) b2Click();
      break;
    case platform::KeyF(3):
      if (b3.enabled) b3Click();
      break;
    case platform::KeyF(4):
      if (b4.enabled) b4Click();
      break;
    case platform::KeyF(5):
      if (b7.enabled) b7Click();
      break;
    case platform::KeyF(9):
      if (b6.enabled) b6Click();
      break;
    default:
      break;
  }
  last_key_down_ = 0;
}

bool TForm1::FormCloseQuery() {
  if (siblings_.conf == nullptr ||
      siblings_.conf->Ask(assets::Question::kQuit, Language()) != platform::kModalOk) {
    return false;
  }
  if (CheckHighScore(game_.ScoreText(), game_.LevelText())) b4Click();
  // The settings are not stored yet.
  std::error_code ec;
  std::filesystem::remove(kAutosaveFile, ec);
  StaticText1Click();
  return true;
}

void TForm1::b1Click(bool with_sender) {
  if (siblings_.conf != nullptr) siblings_.conf->Prepare(assets::Question::kNewGame, Language());
  if (with_sender) {
    if (siblings_.conf == nullptr || siblings_.conf->Ask() != platform::kModalOk) return;
    if (CheckHighScore(game_.ScoreText(), game_.LevelText())) b4Click();
  }
  game_.NewGameDeal();
}

void TForm1::b4Click() {
  for (Command* c : {&b1, &b2, &b3, &b5, &b7}) c->enabled = !c->enabled;
  HSP.SetVisible(!HSP.visible());
  engine::GameState& s = game_.state();
  if (HSP.visible()) {
    undo_before_records_ = s.undo_available;
    s.undo_available = false;
  } else {
    s.undo_available = undo_before_records_;
  }
  DrawStatusPanel();
}

void TForm1::b6Click() {
  b6.Tag = Language() != 0 ? 0 : 1;
  ShowLanguagePictures();
  DrawRecordsHeaders();
  HS.Repaint();
  DrawStatusPanel();
}

void TForm1::bUndoClick() { game_.bUndoClick(); }

void TForm1::StaticText1Click() {
  if (siblings_.ab != nullptr) siblings_.ab->Open(Language());
}

bool TForm1::CheckHighScore(const std::string& score, const std::string& level) {
  return high_scores && high_scores(score, level);
}

void TForm1::i1MouseDown(const MouseEvent& e) {
  if (records_shown()) return;
  const engine::PushResult result = game_.i1MouseDown(EngineButton(e.button), e.x, e.y);
  if (in_game_over_wait_) {
    // A click on a moved block takes an undo snapshot even when it pushes nothing; the game is
    // over, so there is nothing to undo until the next game.
    game_.state().undo_available = false;
    return;
  }
  // The automatic save comes first (not kept yet), then the end of the game.
  if (result.accepted() && result.no_push_left) GameOverSequence();
}

void TForm1::GameOverSequence() {
  PlayEffect(engine::Effect::kGameOver);
  const assets::AssetSet& a = context_.assets;
  GOOKb.bitmap().SetSize(80, 30);
  GOOKb.bitmap().Draw(a.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  for (Command* c : {&b1, &b2, &b3, &b4, &b5, &b7}) c->enabled = false;
  game_.state().undo_available = false;
  DrawStatusPanel();
  ShowLanguagePictures();
  GOP.Show();

  engine::GameState& s = game_.state();
  s.GameOverAck = false;
  in_game_over_wait_ = true;
  app().WaitUntil([&s] { return s.GameOverAck; });
  in_game_over_wait_ = false;
  // Closing the program during the wait has already offered this game to the records.
  if (app().terminated()) return;

  for (Command* c : {&b1, &b2, &b3, &b4, &b5, &b7}) c->enabled = true;
  DrawStatusPanel();
  if (CheckHighScore(game_.ScoreText(), game_.LevelText())) b4Click();
  game_.ClearBoard();
  b1Click(false);
}

void TForm1::ShowLanguagePictures() {
  const bool english = Language() != 0;
  HSCe.SetVisible(english);
  HSCr.SetVisible(!english);
  GOe.SetVisible(english);
  GOr.SetVisible(!english);
}

void TForm1::DrawRecordsHeaders() {
  const assets::ImageList& russian = context_.assets.List(ListId::kRussian);
  const bool english = Language() != 0;
  platform::Bitmap& b = HS.bitmap();
  b.Draw(russian, english ? assets::kFrameHeaderPlaceEnglish : assets::kFrameHeaderPlaceRussian,
         0, 0);
  b.Draw(russian, english ? assets::kFrameHeaderNameEnglish : assets::kFrameHeaderNameRussian,
         135, 0);
  b.Draw(ListInUse(), assets::kFrameScoreLabel, 270, 0);
  b.Draw(ListInUse(), assets::kFrameLevelLabel, 350, 0);
}

void TForm1::PanelOkDown(platform::ImageControl& button) {
  button.bitmap().Draw(context_.assets.List(ListId::kEnglish), assets::kFrameOkPressed, 0, 0);
  button.Repaint();
  PlayEffect(engine::Effect::kButtonClick);
}

bool TForm1::PanelOkUp(platform::ImageControl& button, const MouseEvent& e) {
  button.bitmap().Draw(context_.assets.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  button.Repaint();
  return e.x >= 0 && e.x < 80 && e.y >= 0 && e.y < 30;
}

// engine::GameView

void TForm1::DrawCell(int i, int j, const engine::CellLook& look) {
  const int left = kCell * i - kCell;
  const int top = kCell * j - kCell;
  const int right = kCell * i - 1;
  const int bottom = kCell * j - 1;
  platform::Bitmap& b = i1.bitmap();
  switch (look.kind) {
    case engine::CellLook::Kind::kBlock:
      b.Draw(context_.assets.List(ListId::kBlocks), look.frame, left, top);
      break;
    case engine::CellLook::Kind::kEmpty:
      b.Fill(Rect{left + 1, top + 1, kCell - 2, kCell - 2}, ToColour(look.fill));
      b.SetPenColour(ToColour(engine::kEmptyBorder));
      b.MoveTo(left, top);
      b.LineTo(left, bottom);
      b.LineTo(right, bottom);
      b.LineTo(right, top);
      b.LineTo(left, top);
      break;
    case engine::CellLook::Kind::kNothing:
      break;
  }
}

void TForm1::RepaintBoard() { i1.Repaint(); }

void TForm1::SlideStepShown(int step_delay_ms) {
  i1.Repaint();
  platform::SleepMs(step_delay_ms);
}

void TForm1::PlayEffect(engine::Effect effect) { context_.effects.PlayEffect(effect); }

}  // namespace vantora::ui
