// What drawing the board costs per frame, beside the least any frame costs: clearing the
// back buffer and copying it once, as presenting does.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "board/game_map_render.h"
#include "platform/platform.h"
#include "platform/system/runtime.h"
#include "support/board_picture.h"

namespace {

constexpr int kLargestBoard = 256;

// A fresh canvas and random sequence, drawing at the game's origin.
void StartPlatform() {
  platform::ResetRuntime(nullptr);
  platform::SetDrawOrigin(0, 60);
}

// A board of columns x rows whose cell (x, y) holds code_of(x, y).
template <typename CodeOf>
std::unique_ptr<TGameMap> MakeBoard(int columns, int rows, CodeOf code_of) {
  auto map = std::make_unique<TGameMap>();
  map->Tiles = board::TileGrid(columns, rows);
  map->Width = static_cast<std::uint8_t>(columns - 1);
  map->Height = static_cast<std::uint8_t>(rows - 1);
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) map->Tiles.Set(x, y, code_of(x, y));
  }
  return map;
}

void RenderFrames(benchmark::State& state, const TGameMap& map, std::uint8_t all_painted) {
  StartPlatform();
  const int tile_size = static_cast<int>(state.range(0));
  for (auto _ : state) {
    platform::Cls();
    board::DrawBoard(map, tile_size, all_painted);
    benchmark::DoNotOptimize(platform::CurrentRuntime().canvas.Data());
    benchmark::ClobberMemory();
  }
}

void BM_Floor(benchmark::State& state) {
  StartPlatform();
  const platform::Canvas& canvas = platform::CurrentRuntime().canvas;
  std::vector<platform::Pixel> presented(static_cast<std::size_t>(platform::Canvas::kWidth) *
                                         platform::Canvas::kHeight);
  for (auto _ : state) {
    platform::Cls();
    std::memcpy(presented.data(), canvas.Data(), presented.size() * sizeof(platform::Pixel));
    benchmark::DoNotOptimize(presented.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Floor);

// Walls and floor alternating: every floor cell draws four wall lines, the most there are.
void BM_Checkerboard(benchmark::State& state) {
  auto map = MakeBoard(kLargestBoard, kLargestBoard,
                       [](int x, int y) { return (x + y) % 2 == 0 ? TileWall : TileFloor; });
  RenderFrames(state, *map, 0);
}
BENCHMARK(BM_Checkerboard)->Arg(2)->Arg(24)->Arg(64);

// Exits everywhere while the level is done: three random numbers per cell, drawn or not.
void BM_FlickeringExits(benchmark::State& state) {
  auto map = MakeBoard(kLargestBoard, kLargestBoard, [](int, int) { return TileExit; });
  RenderFrames(state, *map, 1);
}
BENCHMARK(BM_FlickeringExits)->Arg(2)->Arg(24)->Arg(64);

// A large board that is done, with one exit in its far corner: what finding the exits off
// screen costs when there are hardly any.
void BM_DoneBoardWithOneExit(benchmark::State& state) {
  auto map = MakeBoard(kLargestBoard, kLargestBoard, [](int x, int y) {
    return x == kLargestBoard - 1 && y == kLargestBoard - 1 ? TileExit : TileFloor;
  });
  RenderFrames(state, *map, 1);
}
BENCHMARK(BM_DoneBoardWithOneExit)->Arg(2)->Arg(24)->Arg(64);

// A level of the size players meet: a walled room of 33 x 22 cells with inner walls,
// deflectors, targets, painted targets, pots and an exit.
void BM_PlayerSizedLevel(benchmark::State& state) {
  const test_support::Picture rows = {
      "#################################",
      "#.......#.........\\.....#.......#",
      "#.r.....#..B......#.....#...g...#",
      "#.......#.........#.....#.......#",
      "#...#####..../....#..1..#####...#",
      "#.................#.............#",
      "#....y.......#....#....\\....G...#",
      "#............#..........#.......#",
      "#####...######..........#.......#",
      "#.........#......2......######..#",
      "#..R......#.....................#",
      "#.........#....b.....#..........#",
      "#..../....#..........#....Y.....#",
      "#.........######.....#..........#",
      "#.....................#####.....#",
      "#....#.........3..........#.....#",
      "#....#....g...............#..r..#",
      "#....#######.......\\......#.....#",
      "#..........#..............#.....#",
      "#....4.....#.....#........#...>.#",
      "#..........#.....#..............#",
      "#################################",
  };
  TGameMap map;
  test_support::PlaceBoard(map, rows);
  RenderFrames(state, map, 0);
}
BENCHMARK(BM_PlayerSizedLevel)->Arg(24);

}  // namespace
