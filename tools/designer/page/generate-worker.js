// The generator's worker: its first message is the module's code, its second the options
// of one search; it posts each progress report (with the best level so far) while the
// search runs and the level found at its end.
import { LevelTool } from './level-tool.js';

let tool = null;
self.onmessage = async event => {
  if (event.data.code) {
    tool = await LevelTool.create(event.data.code);
    self.postMessage({ ready: true });
    return;
  }
  let result;
  try {
    result = tool.generate(event.data, progress => self.postMessage({ progress }));
  } catch (error) {
    result = { ok: false, message: error.message };
  }
  self.postMessage({ result });
};
