// The verdict's worker: runs the solver on each source it is sent and answers with the
// verdict, so the page never waits for a search. Its first message is the module's code.
import { LevelTool } from './level-tool.js';

let tool = null;
self.onmessage = async event => {
  if (event.data.code) {
    tool = await LevelTool.create(event.data.code);
    self.postMessage({ ready: true });
    return;
  }
  const { serial, text, maxStates, maxSeconds } = event.data;
  const started = performance.now();
  let verdict;
  try {
    verdict = tool.verdict(text, maxStates, maxSeconds);
  } catch (error) {
    verdict = { ok: false, message: error.message };
  }
  self.postMessage({ serial, verdict, milliseconds: performance.now() - started });
};
