// The main window's parts, its first activation, keys, board input, the records and game-over
// panels, and the engine's view over the board picture.
#include "ui/main_window.h"

#include "assets/catalogue.h"
#include "platform/app.h"
#include "ui/game_flows.h"
#include "widgets/bitmap_text.h"
#include "widgets/help.h"
#include "widgets/picture.h"

namespace vantora::ui {

using assets::ListId;
using assets::PictureId;
using platform::Key;
using platform::MouseEvent;
using platform::Rect;

namespace {

constexpr int kBoardPixels = 512;
constexpr int kCell = 32;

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

engine::Pos MainWindow::CellAt(int x, int y) { return {x / kCell + 1, y / kCell + 1}; }

MainWindow::MainWindow(widgets::Context& context, engine::SplitMix64& rng, std::uint64_t seed,
                       std::vector<std::string> args)
    : platform::Window(context.app, kWidth, kHeight, platform::BorderStyle::kSingle, kCaption),
      context_(context),
      rng_(rng),
      seed_(seed),
      args_(std::move(args)),
      game_(*this, rng, context.options),
      board_view_(this, Rect{8, 8, kBoardPixels, kBoardPixels}),
      status_panel_(this, Rect{524, 8, 80, 460}),
      maker_logo_(this, Rect{}),
      records_panel_(this, Rect{39, 39, 448, 448}, platform::Bevel::kRaised, 2),
      records_title_r_(&records_panel_, Rect{}),
      records_title_e_(&records_panel_, Rect{}),
      records_table_(&records_panel_, Rect{8, 76, 430, 330}),
      records_ok_(&records_panel_, Rect{184, 411, 80, 30}),
      game_over_panel_(this, Rect{148, 208, 230, 110}, platform::Bevel::kRaised, 2),
      game_over_icon_(&game_over_panel_, Rect{}),
      game_over_e_(&game_over_panel_, Rect{}),
      game_over_r_(&game_over_panel_, Rect{}),
      game_over_ok_(&game_over_panel_, Rect{75, 70, 80, 30}) {
  enabled_.fill(true);
  const assets::AssetSet& a = context.assets;
  widgets::PlacePicture(maker_logo_, a, PictureId::kMakerLogo);
  widgets::PlacePicture(records_title_r_, a, PictureId::kHighScoresTitleR);
  widgets::PlacePicture(records_title_e_, a, PictureId::kHighScoresTitleE);
  widgets::PlacePicture(game_over_icon_, a, PictureId::kGameOverIcon);
  widgets::PlacePicture(game_over_e_, a, PictureId::kGameOverE);
  widgets::PlacePicture(game_over_r_, a, PictureId::kGameOverR);
  maker_logo_.SetCursor(platform::Cursor::kHand);
  records_panel_.Hide();
  game_over_panel_.Hide();

  board_view_.on_mouse_down = [this](const MouseEvent& e) { BoardMouseDown(e); };
  board_view_.on_mouse_move = [this](const MouseEvent& e) { game_.HoverAt(CellAt(e.x, e.y)); };
  auto off_board = [this](const MouseEvent&) { game_.ClearHover(); };
  on_mouse_move = off_board;
  maker_logo_.on_mouse_move = off_board;
  status_panel_.on_mouse_move = off_board;
  status_panel_.on_mouse_down = [this](const MouseEvent& e) { StatusMouseDown(e); };
  status_panel_.on_mouse_up = [this](const MouseEvent& e) { StatusMouseUp(e); };
  maker_logo_.on_click = [this] { ShowAbout(); };
  records_ok_.on_mouse_down = [this](const MouseEvent&) { PanelOkDown(records_ok_); };
  records_ok_.on_mouse_up = [this](const MouseEvent& e) {
    if (PanelOkUp(records_ok_, e)) RecordsCommand();
  };
  game_over_ok_.on_mouse_down = [this](const MouseEvent&) { PanelOkDown(game_over_ok_); };
  game_over_ok_.on_mouse_up = [this](const MouseEvent& e) {
    if (PanelOkUp(game_over_ok_, e)) {
      game_over_acknowledged_ = true;
      game_over_panel_.Hide();
    }
  };

  on_activate = [this] { FormActivate(); };
  on_key_down = [this](Key key) { FormKeyDown(key); };
  on_key_up = [this](Key key) { FormKeyUp(key); };
  on_close_query = [this] { return CloseQuery(); };
}

MainWindow::~MainWindow() = default;

void MainWindow::FormActivate() {
  if (activated_) return;
  activated_ = true;
  Repaint();

  flows_->LoadSettings();
  rng_ = engine::SplitMix64(seed_);

  const assets::AssetSet& a = context_.assets;
  records_ok_.bitmap().SetSize(80, 30);
  records_ok_.bitmap().Draw(a.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  records_table_.bitmap().SetSize(430, 330);
  records_table_.bitmap().Clear(assets::Rgb(0, 0, 0));
  ShowLanguagePictures();
  DrawRecordsHeaders();
  const assets::ImageList& numbers = a.List(ListId::kNumbers);
  for (int k = 1; k <= 9; ++k) records_table_.bitmap().Draw(numbers, k, 32, 30 * k);
  records_table_.bitmap().Draw(numbers, 1, 16, 300);
  records_table_.bitmap().Draw(numbers, 0, 32, 300);
  records_table_.Repaint();

  board_view_.bitmap().SetSize(kBoardPixels, kBoardPixels);
  board_view_.bitmap().Clear(assets::Rgb(0, 0, 0));
  // The first game is dealt over an empty board, with the colour count of the settings.
  engine::Position empty;
  empty.colours = context_.options.colour_count();
  game_.Restore(empty);
  game_.DrawAllCells();

  status_panel_.bitmap().SetSize(80, 470);
  status_panel_.bitmap().Clear(assets::Rgb(0, 0, 0));

  flows_->NewGame(/*asked=*/false);

  if (IsSwitch(args_, 'T')) step_delay_ = kSlowStepDelay;
  if (context_.options.sound_effects()) {
    if (IsSwitch(args_, 'S')) {
      context_.options.set_sound_effects(false);
    } else {
      flows_->OpenSound();
    }
  }
}

void MainWindow::FormKeyDown(Key key) { last_key_down_ = key; }

void MainWindow::FormKeyUp(Key key) {
  if (key != last_key_down_) {
    last_key_down_ = 0;
    return;
  }
  last_key_down_ = 0;
  if (key == platform::KeyF(1)) {
    const widgets::HelpTopic topic = game_over_shown() ? widgets::HelpTopic::kGameOver
                                     : records_shown() ? widgets::HelpTopic::kRecords
                                                       : widgets::HelpTopic::kMainWindow;
    context_.help.Request(topic, context_.language);
    return;
  }
  // Escape hides the records table while Exit is blocked by it.
  if (key == platform::kVkEscape && !enabled(Command::kExit) && records_shown()) {
    RecordsCommand();
    return;
  }
  if (const std::optional<Command> c = CommandForKey(key); c && enabled(*c)) Run(*c);
}

bool MainWindow::CloseQuery() { return flows_->Close(); }

void MainWindow::NewGameCommand() { flows_->NewGame(/*asked=*/true); }
void MainWindow::SaveCommand() { flows_->Save(); }
void MainWindow::LoadCommand() { flows_->Load(); }
void MainWindow::RecordsCommand() { flows_->ToggleRecords(); }
void MainWindow::UndoCommand() { game_.Undo(); }
void MainWindow::OptionsCommand() { flows_->EditOptions(); }

void MainWindow::ToggleRecords(const store::HighScoreTable& table) {
  for (Command c : {Command::kNewGame, Command::kSave, Command::kLoad, Command::kExit,
                    Command::kOptions}) {
    SetEnabled(c, !enabled(c));
  }
  DrawHighScores(table);
  records_panel_.SetVisible(!records_panel_.visible());
  DrawStatusPanel();
}

void MainWindow::LanguageCommand() {
  context_.language = Other(context_.language);
  ShowLanguagePictures();
  DrawRecordsHeaders();
  records_table_.Repaint();
  DrawStatusPanel();
}

void MainWindow::ShowAbout() { flows_->ShowAbout(); }

void MainWindow::RedrawGame() {
  DrawStatusDigits();
  DrawStatusPanel();
  game_.DrawAllCells();
  board_view_.Repaint();
}

void MainWindow::RedrawNextBlock() {
  // A hidden next block paints nothing, so the cell goes back to the black it had at start.
  if (!context_.options.show_next()) {
    board_view_.bitmap().Fill(Rect{kCell * (engine::kNextBlockCell.i - 1),
                                   kCell * (engine::kNextBlockCell.j - 1), kCell, kCell},
                              assets::Rgb(0, 0, 0));
  }
  game_.DrawCell(engine::kNextBlockCell.i, engine::kNextBlockCell.j);
  board_view_.Repaint();
}

void MainWindow::BoardMouseDown(const MouseEvent& e) {
  if (records_shown()) return;
  if (e.button != platform::MouseButton::kLeft || e.x < 0 || e.y < 0) return;
  const engine::PushResult result = game_.PushAt(CellAt(e.x, e.y));
  if (in_game_over_wait_) {
    // A click on a moved block takes an undo snapshot even when it pushes nothing; the game is
    // over, so there is nothing to undo until the next game.
    game_.DisableUndo();
    return;
  }
  flows_->AfterPush(result);
}

void MainWindow::ShowGameOverPanel() {
  const assets::AssetSet& a = context_.assets;
  game_over_ok_.bitmap().SetSize(80, 30);
  game_over_ok_.bitmap().Draw(a.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  for (Command c : {Command::kNewGame, Command::kSave, Command::kLoad, Command::kRecords,
                    Command::kExit, Command::kOptions}) {
    SetEnabled(c, false);
  }
  game_.DisableUndo();
  DrawStatusPanel();
  ShowLanguagePictures();
  game_over_panel_.Show();
}

bool MainWindow::ShowGameOverAndWait() {
  PlayEffect(engine::Effect::kGameOver);
  ShowGameOverPanel();
  game_over_acknowledged_ = false;
  in_game_over_wait_ = true;
  app().WaitUntil([this] { return game_over_acknowledged_; });
  in_game_over_wait_ = false;
  if (app().terminated()) return false;
  for (Command c : {Command::kNewGame, Command::kSave, Command::kLoad, Command::kRecords,
                    Command::kExit, Command::kOptions}) {
    SetEnabled(c, true);
  }
  DrawStatusPanel();
  return true;
}

void MainWindow::ShowLanguagePictures() {
  const bool english = context_.language == Language::kEnglish;
  records_title_e_.SetVisible(english);
  records_title_r_.SetVisible(!english);
  game_over_e_.SetVisible(english);
  game_over_r_.SetVisible(!english);
}

void MainWindow::DrawRecordsHeaders() {
  const assets::ImageList& russian = context_.assets.List(ListId::kRussian);
  const bool english = context_.language == Language::kEnglish;
  platform::Bitmap& b = records_table_.bitmap();
  b.Draw(russian, english ? assets::kFrameHeaderPlaceEnglish : assets::kFrameHeaderPlaceRussian,
         0, 0);
  b.Draw(russian, english ? assets::kFrameHeaderNameEnglish : assets::kFrameHeaderNameRussian,
         135, 0);
  b.Draw(ListInUse(), assets::kFrameScoreLabel, 270, 0);
  b.Draw(ListInUse(), assets::kFrameLevelLabel, 350, 0);
}

void MainWindow::DrawHighScores(const store::HighScoreTable& table) {
  platform::Bitmap& b = records_table_.bitmap();
  b.Fill(Rect::FromLTRB(80, 30, 429, 329), assets::Rgb(0, 0, 0));
  auto draw = [&](const std::string& text, int x0, int y) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      widgets::DrawGlyph(b, context_.assets, static_cast<std::uint8_t>(text[i]),
                         x0 + 16 * static_cast<int>(i), y);
    }
  };
  for (int k = 1; k <= static_cast<int>(table.size()); ++k) {
    const store::HighScoreEntry& e = table[k - 1];
    const int y = 30 * k;
    draw(e.name, 96, y);
    draw(e.score, 346 - 16 * static_cast<int>(e.score.size()), y);
    draw(e.level, 416 - 16 * static_cast<int>(e.level.size()), y);
  }
  records_table_.Repaint();
}

void MainWindow::PanelOkDown(platform::ImageControl& button) {
  button.bitmap().Draw(context_.assets.List(ListId::kEnglish), assets::kFrameOkPressed, 0, 0);
  button.Repaint();
  PlayEffect(engine::Effect::kButtonClick);
}

bool MainWindow::PanelOkUp(platform::ImageControl& button, const MouseEvent& e) {
  button.bitmap().Draw(context_.assets.List(ListId::kEnglish), assets::kFrameOkFace, 0, 0);
  button.Repaint();
  return e.x >= 0 && e.x < 80 && e.y >= 0 && e.y < 30;
}

// engine::GameView

void MainWindow::DrawCell(int i, int j, const engine::CellLook& look) {
  const int left = kCell * i - kCell;
  const int top = kCell * j - kCell;
  const int right = kCell * i - 1;
  const int bottom = kCell * j - 1;
  platform::Bitmap& b = board_view_.bitmap();
  switch (look.kind) {
    case engine::CellLook::Kind::kBlock: {
      // Both lists keep one frame order; the symbols tell the colours apart by shape as well.
      const ListId blocks = context_.options.symbols() ? ListId::kBlocksSymbols : ListId::kBlocks;
      b.Draw(context_.assets.List(blocks), look.frame, left, top);
      break;
    }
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

void MainWindow::RepaintBoard() { board_view_.Repaint(); }

void MainWindow::SlideStepShown() {
  // A quit signal ends the run within one step; the rest of the slide is computed unseen.
  if (app().CheckForQuit()) return;
  board_view_.Repaint();
  platform::SleepMs(step_delay_);
}

void MainWindow::PlayEffect(engine::Effect effect) { context_.effects.PlayEffect(effect); }

}  // namespace vantora::ui
