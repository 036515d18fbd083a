// The pointers on the board: one pointer (the mouse, a pen or one finger) paints; a second
// finger turns the touch into moving the board (both fingers drag it, as a map on a phone
// moves) and pinching it (the cell size one step larger or smaller), and takes back what
// the first finger painted, which was the start of that gesture, not a stroke.
//
// One finger paints rather than scrolls because painting is what the board is for, and a
// drawing app's canvas behaves so; the page around the board still scrolls under one
// finger as any page does.

// A pinch changes the cell size each time the distance between the fingers has grown or
// shrunk by a quarter since the last change, as a pinch turns the wheel in the game.
const kPinchStep = 0.25;

export class BoardGestures {
  // frame is the board's scrolling frame, surface the element under the pointers; paint has
  // start(event), move(event), end() and cancel() for a stroke; zoom(step, clientX, clientY)
  // makes the cells one size larger (step 1) or smaller (-1) around that point.
  constructor(frame, surface, { paint, zoom }) {
    this.frame = frame;
    this.paint = paint;
    this.zoom = zoom;
    this.pointers = new Map();  // pointerId -> {x, y} in client pixels
    this.mode = 'idle';         // 'stroke', 'fingers' (two fingers moving the board) or 'idle'
    this.strokePointer = null;
    surface.addEventListener('pointerdown', event => this.down(event, surface));
    surface.addEventListener('pointermove', event => this.moved(event));
    surface.addEventListener('pointerup', event => this.up(event));
    surface.addEventListener('pointercancel', event => this.up(event));
  }

  down(event, surface) {
    if (event.button !== 0) return;
    surface.setPointerCapture(event.pointerId);
    this.pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (this.mode === 'idle' && this.pointers.size === 1) {
      this.mode = 'stroke';
      this.strokePointer = event.pointerId;
      this.paint.start(event);
    } else if (this.mode === 'stroke' && event.pointerType === 'touch' && this.pointers.size === 2) {
      this.paint.cancel();
      this.mode = 'fingers';
      this.pinchFrom = this.spread();
    }
  }

  moved(event) {
    const last = this.pointers.get(event.pointerId);
    if (!last) return;
    if (this.mode === 'stroke' && event.pointerId === this.strokePointer) {
      last.x = event.clientX;
      last.y = event.clientY;
      this.paint.move(event);
      return;
    }
    if (this.mode !== 'fingers' || this.pointers.size !== 2) {
      last.x = event.clientX;
      last.y = event.clientY;
      return;
    }
    // Each finger's move carries the board half as far: both moving together carry it as far.
    this.scroll((last.x - event.clientX) / 2, (last.y - event.clientY) / 2);
    last.x = event.clientX;
    last.y = event.clientY;
    const spread = this.spread();
    const step = spread >= this.pinchFrom * (1 + kPinchStep) ? 1 : spread <= this.pinchFrom * (1 - kPinchStep) ? -1 : 0;
    if (step !== 0) {
      this.pinchFrom = spread;
      const [a, b] = [...this.pointers.values()];
      this.zoom(step, (a.x + b.x) / 2, (a.y + b.y) / 2);
    }
  }

  up(event) {
    if (!this.pointers.delete(event.pointerId)) return;
    if (this.mode === 'stroke' && event.pointerId === this.strokePointer) {
      this.strokePointer = null;
      this.mode = 'idle';
      this.paint.end();
    }
    // The last finger of a gesture up: the next touch paints again.
    if (this.pointers.size === 0) this.mode = 'idle';
  }

  // The distance between the two fingers.
  spread() {
    const [a, b] = [...this.pointers.values()];
    return Math.hypot(a.x - b.x, a.y - b.y);
  }

  // Scrolls the board's frame, and the page by what the frame cannot take, as a scroll
  // passes on to the page at the frame's edge.
  scroll(dx, dy) {
    const { scrollLeft, scrollTop } = this.frame;
    this.frame.scrollBy(dx, dy);
    window.scrollBy(dx - (this.frame.scrollLeft - scrollLeft), dy - (this.frame.scrollTop - scrollTop));
  }
}
