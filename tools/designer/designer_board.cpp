// The board for the page: the game's own first frame after some moves, and the cells a
// slide passes.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "board/board_view.h"
#include "board/cell_sizes.h"
#include "board/game_map_load.h"
#include "designer_api.h"
#include "format/first_frame.h"
#include "json_text.h"
#include "format/level_source.h"
#include "format/map_loader.h"
#include "module_calls.h"
#include "player/directions.h"
#include "player/slide_step.h"
#include "search/slide.h"

namespace designer {
namespace {

constexpr int kSizeBytes = 4;
constexpr int kChannels = 4;
constexpr std::uint8_t kOpaque = 255;

std::string answer;
std::vector<std::uint8_t> image;

// The level after playing moves from its start, each slide by the solver's own Slider;
// nothing when the source does not build or a move cannot be played to rest.
std::optional<levels::LoadedBoard> Played(std::string_view text, std::string_view moves) {
  try {
    levels::LoadedBoard board = levels::LoadSource(levels::ParseSource(text, "level.lvl"));
    std::uint8_t all_painted = board::CheckPaint(board.map);
    levels::Slider slider(board.map);
    for (const char letter : moves) {
      const std::optional<levels::Move> move = levels::MoveOf(letter);
      if (!move) return std::nullopt;
      const levels::SlideResult slide = slider.Slide(board.player, board.map, all_painted, *move);
      if (slide.end != levels::SlideEnd::kRest && slide.end != levels::SlideEnd::kLiveExit) return std::nullopt;
    }
    return board;
  } catch (const levels::SourceError&) {
    return std::nullopt;
  } catch (const levels::LevelFileError&) {
    return std::nullopt;
  }
}

void PutSize(int value, std::size_t at) {
  for (int i = 0; i < kSizeBytes; ++i) image[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The largest cell size, up to the game's largest, at which the board fits both the space
// the page has for it and the game's window, whose frame the picture is; at least the
// game's smallest, even where the board then overflows the space.
int FittingTile(const TGameMap& map, int space_width, int space_height) {
  const int width = std::min(space_width, platform::kWindowWidth) - board::kBoardOriginX;
  const int height = std::min(space_height, platform::kWindowHeight) - board::kBoardOriginY;
  const int fitting = std::min(width / (map.Width + 1), height / (map.Height + 1));
  return std::clamp<int>(fitting, kSmallestTileSize, kLargestTileSize);
}

const std::uint8_t* Render(std::string_view text, int tile_size, int space_width, int space_height,
                           std::string_view moves, board::ColourMarks marks) {
  const std::optional<levels::LoadedBoard> board = Played(text, moves);
  if (!board) return nullptr;
  const int tile = tile_size > 0 ? std::clamp<int>(tile_size, kSmallestTileSize, kLargestTileSize)
                                 : FittingTile(board->map, space_width, space_height);
  const platform::Canvas& canvas = levels::DrawFirstFrame(*board, tile, levels::Counters::kShown, marks);
  const levels::PixelBox box = levels::DrawnBox(canvas);
  constexpr int kHeaderSizes = 5;
  image.assign(kHeaderSizes * kSizeBytes + static_cast<std::size_t>(box.width) * box.height * kChannels, 0);
  const int header[kHeaderSizes] = {box.width, box.height, tile, board::kBoardOriginX, board::kBoardOriginY};
  for (int i = 0; i < kHeaderSizes; ++i) PutSize(header[i], static_cast<std::size_t>(i) * kSizeBytes);
  std::size_t at = kHeaderSizes * kSizeBytes;
  // Read once through Data: At checks for every pixel whether the record needs rasterising.
  const platform::Pixel* pixels = canvas.Data();
  for (int y = 0; y < box.height; ++y) {
    const platform::Pixel* row = pixels + static_cast<std::size_t>(box.top + y) * platform::Canvas::kWidth + box.left;
    for (int x = 0; x < box.width; ++x) {
      const platform::Pixel pixel = row[x];
      image[at++] = static_cast<std::uint8_t>(pixel >> 16);
      image[at++] = static_cast<std::uint8_t>(pixel >> 8);
      image[at++] = static_cast<std::uint8_t>(pixel);
      image[at++] = kOpaque;
    }
  }
  return image.data();
}

// The slide is stepped here rather than by the Slider because every cell is wanted; it
// stops where a cell is entered a second time in the same direction, which draws one
// round of a loop.
std::string Trail(std::string_view text, std::string_view all) {
  JsonText json;
  json.Raw("{");
  const std::optional<levels::LoadedBoard> before = all.empty() ? std::nullopt : Played(text, all.substr(0, all.size() - 1));
  const std::optional<levels::Move> last = all.empty() ? std::nullopt : levels::MoveOf(all.back());
  if (!before || !last) {
    json.Key("ok").Bool(false).Raw("}");
    return json.Text();
  }
  TPlayer player = before->player;
  TGameMap map = before->map;
  std::uint8_t all_painted = board::CheckPaint(map);
  json.Key("ok").Bool(true).Key("cells").Raw("[[").Integer(player.X).Raw(",").Integer(player.Y).Raw("]");
  std::string end = "refused";
  if (player::StartSlide(player, map, *last)) {
    std::set<std::tuple<int, int, int, int>> seen;
    end = "endless";
    while (seen.emplace(player.X, player.Y, player.VX, player.VY).second) {
      const player::StepResult step = player::SlideStep(player, map, all_painted);
      if (step.outcome == player::SlideOutcome::kStopped || step.outcome == player::SlideOutcome::kResting) {
        end = step.at_edge ? "edge" : "rest";
        break;
      }
      json.Raw(",[").Integer(player.X).Raw(",").Integer(player.Y).Raw("]");
      if (step.outcome == player::SlideOutcome::kLiveExit) {
        end = "exit";
        break;
      }
    }
  }
  json.Raw("]").Key("end").String(end).Raw("}");
  return json.Text();
}

}  // namespace
}  // namespace designer

extern "C" const std::uint8_t* designer_render(const char* text, int length, int tile_size, int space_width,
                                               int space_height, const char* moves, int moves_length,
                                               int colour_marks) {
  const auto marks = colour_marks != 0 ? board::ColourMarks::kOn : board::ColourMarks::kOff;
  return designer::Bytes([&] {
    return designer::Render(designer::TextOf(text, length), tile_size, space_width, space_height,
                            designer::TextOf(moves, moves_length), marks);
  });
}

extern "C" const char* designer_trail(const char* text, int length, const char* moves, int moves_length) {
  return designer::Answer(designer::answer, [&] {
    return designer::Trail(designer::TextOf(text, length), designer::TextOf(moves, moves_length));
  });
}
