// The functions the designer's page calls in its WebAssembly module: the level tool's parts
// and the game's drawing, with plain C types so the page's scripts can call them directly.
// Texts come in as UTF-8 bytes with their length, NULs included, and answers go out as
// NUL-ended JSON held by the module until the same function runs again. No exception leaves
// a function: what fails answers {"ok":false,"message"} (or null where bytes are answered);
// the page's own refusals are German, the level tool's messages are its own. A mistake in a
// source answers "text" too: the tool's message without its file, line and column, which
// the page says in its own words.
#pragma once

#include <cstdint>

extern "C" {

// {"largest_source","largest_map","largest_set"}: the most bytes of a source file, of a
// level file and of a set that the page reads, as the tool reads them. Called once when the page starts.
const char* designer_limits();

// Reads a source. {"ok":true,"title","par","solution","rows"} or {"ok":false,"message",
// "text","line","column"} with the tool's own message. Called on every edit of the source text.
const char* designer_parse(const char* text, int length);

// Writes a source from its parts as the tool writes it: par below 0 and an empty solution
// are left out; rows are joined by newlines. Called after every edit on the board.
const char* designer_format(const char* title, int title_length, int par, const char* solution, int solution_length,
                            const char* rows, int rows_length);

// The level file of a source as the tool's build writes it: four bytes of length, then the
// bytes; null when the source does not parse. Called by the download of the .map and Play.
const std::uint8_t* designer_map(const char* text, int length);

// The source of a level file's bytes, titled title: {"ok":true,"source"} or {"ok":false,
// "message"}. Called when a .map is opened.
const char* designer_from_map(const std::uint8_t* bytes, int length, const char* title, int title_length);

// The game's first frame of the level after playing moves (letters L R U D) at tile_size
// pixels a cell, cut as render cuts it: width, height, the cell size and the board's origin
// in the picture as four bytes each, then RGBA rows. tile_size 0 picks the largest size up
// to the game's largest at which the board fits space_width x space_height pixels and the
// game's window; colour_marks 1 draws the colour marks. Null when the source does not parse
// or the moves cannot be played. Called for every redraw of the board.
const std::uint8_t* designer_render(const char* text, int length, int tile_size, int space_width, int space_height,
                                    const char* moves, int moves_length, int colour_marks);

// The cells the player passes on the last of moves, from its rest cell to where it ends,
// as {"ok":true,"cells":[[x,y],...],"end"}. Called to draw a leaking slide and the replay.
const char* designer_trail(const char* text, int length, const char* moves, int moves_length);

// The solver's verdict on a source within the limits: status, par, one shortest solution,
// rest states and traps, the leak and the endless slide, the cause when unsolvable, every
// rest cell with its presses, and the difficulty when known. Called in the page's worker.
const char* designer_verdict(const char* text, int length, int max_states, double max_seconds);

// Level number `number` (from 1) of the run seeded `seed` (from 1), within the options
// (traps_allowed 0: no trap the player can reach), searched by one thread over `evaluations`
// candidates, and for `seconds` of wall time at most: as `generate --evaluations --seconds`
// searches it, so when the evaluations run out first, the level is the tool's byte for byte.
// {"ok":true,"found","source","par","rating","evaluations"}, source as the tool writes it
// (its measures in a comment first, titled "Generated <seed>-<number>"), evaluations fewer
// than asked when the seconds ran out first; or {"ok":false,"message"} for options out of
// range. While it searches it hands Module.onGenerateProgress a few times a second the JSON
// {"evaluations","seconds","seconds_left","best_source"}, best_source empty while nothing
// inside the constraints is found. Called in the page's generator worker.
const char* designer_generate(int width, int height, int colours, int targets, int deflectors, int par_min, int par_max,
                              int traps_allowed, double seed, int number, double evaluations, double seconds);

// A set's text read as the tool reads it, every level parsed: {"ok":true,"name","head",
// "levels":[source, ...]} with the name's line as it stands (empty without one) and each
// level's source byte for byte, or {"ok":false,"message","text",
// "line","column"} with the tool's message, placed in the set's text and naming the level. Called
// when a set is opened from a file, an address or the browser's storage.
const char* designer_read_set(const char* text, int length);

// The set's text of count sources in play order, given one after another in sources with
// their lengths, under the name (none when empty), as pack writes it: {"ok":true,"text"} or
// {"ok":false,"message"} for a set the tool would refuse. stood is the head of the set as it
// was read ("head" of designer_read_set, empty for none): kept as it stood while the name
// is the same, and the form of a new name's head (its byte order mark, its line ending)
// otherwise. Called after every change of the page's set.
const char* designer_join_set(const char* name, int name_length, const char* stood, int stood_length,
                              const char* sources, const int* lengths, int count);

// The par range {"ok":true,"min","max"} of level index (from 0) of count levels whose par
// rises evenly from par_min to par_max, as generate --rising steps it. Called when
// Generate fills a set.
const char* designer_rising_par(int par_min, int par_max, int count, int index);

// Builds every level of a set's text as the tool's build of a set does, file naming the set
// in messages: {"ok":true,"name","titles"} (the set's name, empty without one, and each
// level's title in play order) or {"ok":false,"message"} with the tool's message, which
// names the level and its line and column in the set's text. Called by the game's page for
// a set in its address before the game starts.
const char* designer_set_build(const char* text, int length, const char* file, int file_length);

// Level file number (from 1) of the set built last by designer_set_build, as designer_map
// hands out a level file; null past the set's last level or after a set that failed. Called
// once for each level after the build.
const std::uint8_t* designer_set_map(int number);

}  // extern "C"
