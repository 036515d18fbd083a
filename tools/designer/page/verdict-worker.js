// The verdict's worker: runs the solver on each source it is sent and answers with the
// verdict, so the page never waits for a search.
import { LevelTool } from './level-tool.js';

const tool = await LevelTool.create();
self.onmessage = event => {
  const { serial, text, maxStates, maxSeconds } = event.data;
  const started = performance.now();
  const verdict = tool.verdict(text, maxStates, maxSeconds);
  self.postMessage({ serial, verdict, milliseconds: performance.now() - started });
};
self.postMessage({ ready: true });
