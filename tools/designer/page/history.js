// The editor's own history of the level's source: each finished change is one step back.
const kMostSteps = 500;

export class History {
  constructor(first) {
    this.steps = [first];
    this.at = 0;
  }

  // Records a new state unless it equals the present one; redo steps are dropped.
  record(state) {
    if (state === this.steps[this.at]) return;
    this.steps.splice(this.at + 1);
    this.steps.push(state);
    if (this.steps.length > kMostSteps) this.steps.shift();
    this.at = this.steps.length - 1;
  }

  // Whether any change was recorded after the first state.
  changed() {
    return this.steps.length > 1;
  }

  // Replaces the present state, as when the verdict fills in what the state lacked.
  amend(state) {
    this.steps[this.at] = state;
  }

  // The state one step back or forward, or null at either end.
  undo() {
    return this.at > 0 ? this.steps[--this.at] : null;
  }

  redo() {
    return this.at + 1 < this.steps.length ? this.steps[++this.at] : null;
  }
}
