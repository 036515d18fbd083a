// The board on the page: the game's own picture of the level, and over it the grid, the
// cursor and the verdict's layers (rest cells and traps, presses, the leaking slide, the
// replayed move).
const kGrid = 'rgba(255, 255, 255, 0.18)';
const kCursor = '#ffd040';
const kGood = 'rgba(80, 230, 80, 0.9)';
const kTrap = 'rgba(255, 60, 60, 0.95)';
const kMixed = 'rgba(255, 170, 40, 0.95)';
const kRefused = 'rgba(160, 160, 160, 0.6)';
const kLeak = 'rgba(255, 60, 200, 0.9)';
const kTrail = 'rgba(120, 200, 255, 0.9)';
// The step of each press on the board, in the order of the verdict's press letters.
const kPressSteps = [[-1, 0], [1, 0], [0, -1], [0, 1]];
const kPressColours = { '-': kRefused, g: kGood, f: kGood, t: kTrap, e: kMixed, o: kLeak };

export class BoardView {
  constructor(boardCanvas, overlayCanvas) {
    this.board = boardCanvas;
    this.overlay = overlayCanvas;
    this.picture = null;
  }

  // Shows a picture from LevelTool.render. A canvas is sized only when the size changes:
  // setting a size, even the same one, throws away the canvas's backing store.
  show(picture) {
    this.picture = picture;
    for (const canvas of [this.board, this.overlay]) {
      if (canvas.width !== picture.image.width) canvas.width = picture.image.width;
      if (canvas.height !== picture.image.height) canvas.height = picture.image.height;
    }
    this.board.getContext('2d').putImageData(picture.image, 0, 0);
  }

  // The cell under a point of the overlay in CSS pixels, or null off the board.
  cellAt(px, py, columns, rows) {
    const { tile, originX, originY } = this.picture;
    const x = Math.floor((px - originX) / tile);
    const y = Math.floor((py - originY) / tile);
    return x >= 0 && y >= 0 && x < columns && y < rows ? { x, y } : null;
  }

  // Redraws everything over the picture; layers says what to show.
  drawLayers({ columns, rows, cursor, grid, rest, presses, leak, trail }) {
    const context = this.overlay.getContext('2d');
    context.clearRect(0, 0, this.overlay.width, this.overlay.height);
    if (!this.picture) return;
    const { tile, originX, originY } = this.picture;
    const left = x => originX + x * tile;
    const top = y => originY + y * tile;
    if (grid) {
      context.strokeStyle = kGrid;
      context.lineWidth = 1;
      context.beginPath();
      for (let x = 0; x <= columns; ++x) {
        context.moveTo(left(x) + 0.5, top(0));
        context.lineTo(left(x) + 0.5, top(rows));
      }
      for (let y = 0; y <= rows; ++y) {
        context.moveTo(left(0), top(y) + 0.5);
        context.lineTo(left(columns), top(y) + 0.5);
      }
      context.stroke();
    }
    const middle = (x, y) => [left(x) + tile / 2, top(y) + tile / 2];
    if (rest) {
      for (const [x, y, states, traps] of rest) {
        context.fillStyle = traps === 0 ? kGood : traps === states ? kTrap : kMixed;
        const [cx, cy] = middle(x, y);
        const radius = Math.max(1.5, tile / 5);
        if (traps === 0) {
          context.beginPath();
          context.arc(cx, cy, radius, 0, 2 * Math.PI);
          context.fill();
        } else {
          context.fillRect(cx - radius, cy - radius, 2 * radius, 2 * radius);
        }
      }
    }
    const path = (cells, colour) => {
      context.strokeStyle = colour;
      context.lineWidth = Math.max(2, tile / 6);
      context.beginPath();
      cells.forEach(([x, y], i) => (i === 0 ? context.moveTo : context.lineTo).call(context, ...middle(x, y)));
      context.stroke();
    };
    if (trail) path(trail, kTrail);
    if (leak) {
      path(leak.cells, kLeak);
      const [x, y] = leak.cells[leak.cells.length - 1];
      context.strokeStyle = kLeak;
      context.strokeRect(left(x) + 1, top(y) + 1, tile - 2, tile - 2);
    }
    if (presses) {
      const [cx, cy] = middle(presses.x, presses.y);
      [...presses.letters].forEach((letter, i) => {
        const [dx, dy] = kPressSteps[i];
        context.strokeStyle = kPressColours[letter];
        context.lineWidth = Math.max(2, tile / 8);
        context.beginPath();
        context.moveTo(cx + dx * tile * 0.15, cy + dy * tile * 0.15);
        context.lineTo(cx + dx * tile * 0.75, cy + dy * tile * 0.75);
        context.stroke();
      });
    }
    if (cursor) {
      context.strokeStyle = kCursor;
      context.lineWidth = 2;
      context.strokeRect(left(cursor.x) + 1, top(cursor.y) + 1, tile - 2, tile - 2);
    }
  }
}
