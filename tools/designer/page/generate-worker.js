// The generator's worker: runs one search for the options it is sent, posting each progress
// report (with the best level so far) while the search runs and the level found at its end.
import createDesigner from './designer.js';

const module = await createDesigner();
module.onGenerateProgress = json => self.postMessage({ progress: JSON.parse(json) });
self.onmessage = event => {
  const { width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed, seed, seconds } = event.data;
  const answer = module.UTF8ToString(module._designer_generate(
    width, height, colours, targets, deflectors, parMin, parMax, trapsAllowed ? 1 : 0, seed, seconds));
  self.postMessage({ result: JSON.parse(answer) });
};
self.postMessage({ ready: true });
