// Draws the package's icon: a small level of our own, its board alone, drawn the way the
// level tool draws levels. Run by the build: draw_icon SOURCE TILE_SIZE PNG
#include <iostream>
#include <string>

#include "commands/png_render.h"
#include "format/level_source.h"
#include "format/map_loader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: draw_icon SOURCE TILE_SIZE PNG\n";
    return 2;
  }
  try {
    const levels::LoadedBoard board = levels::LoadSource(levels::ReadSourceFile(argv[1]));
    const levels::Problem problem = levels::RenderBoardPng(board, std::stoi(argv[2]), argv[3]);
    if (!problem) return 0;
    std::cerr << *problem << '\n';
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  return 1;
}
