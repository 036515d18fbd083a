// The game's page playing the set in its address: the set's text read from "#set=", every
// level built by the level tool's own code (the designer's module) before the game starts,
// and the lines the page shows about it. index.html loads this only for such an address, so
// a player who opens none loads nothing of it.
import { compileDesigner, LevelTool } from './level-tool.js';
import { PackedTextRefused } from './packed-text.js';
import { kLargestSetBytes, kLongestSetText, setTextOf } from './set-address.js';

// The name the tool's messages give the set from the address.
const kFileName = 'link.set';
const kNumbers = new Intl.NumberFormat('de-DE');

// What the page says instead of playing: the address or its set, and what is wrong with it.
class SetRefused extends Error {}

function refusal(why, fragment) {
  const characters = kNumbers.format(fragment.length);
  switch (why) {
    case 'too-long':
      return `Der Link ist mit ${characters} Zeichen länger, als ein Levelsatz sein kann ` +
        `(höchstens ${kNumbers.format(kLongestSetText)}), und wird nicht gelesen.`;
    case 'too-large':
      return `Der Levelsatz im Link ist entpackt größer, als ein Levelsatz sein kann ` +
        `(höchstens ${kNumbers.format(kLargestSetBytes)} Bytes), und wird nicht gelesen.`;
    case 'not-base64url':
      return 'Der Link ist beschädigt: Nach "#set=" stehen Zeichen, die base64url nicht kennt.';
    case 'damaged':
      return 'Der Link ist beschädigt oder abgeschnitten: Nach "#set=" steht kein vollständiger, mit deflate gepackter Text.';
    default:
      return 'Der Link enthält keinen Levelsatz: Sein entpackter Text ist kein UTF-8.';
  }
}

// {name, titles, levels}: the set the fragment carries, its name (empty without one), each
// level's title and level file in play order. Throws SetRefused, whose message is what the
// page says, and nothing else.
export async function buildSetOf(fragment) {
  // The module loads while the address is read.
  const tool = compileDesigner().then(code => LevelTool.create(code));
  tool.catch(() => {});
  let text;
  try {
    text = await setTextOf(fragment);
  } catch (error) {
    throw new SetRefused(error instanceof PackedTextRefused ? refusal(error.why, fragment)
      : `Der Link ist nicht zu lesen (${error.message}).`);
  }
  let built;
  try {
    built = (await tool).buildSet(text, kFileName);
  } catch (error) {
    throw new SetRefused(`Der Levelsatz im Link kann nicht gebaut werden (${error.message}).`);
  }
  if (!built.ok) throw new SetRefused(`Der Levelsatz im Link lässt sich nicht spielen: ${built.message}`);
  return { name: built.name, titles: built.titles, levels: built.maps };
}

// The line under the canvas while the game plays level number of the set, and past its
// last level, when the game congratulates.
export function setLine(set, number) {
  const named = set.name ? `Levelsatz „${set.name}“` : 'Levelsatz aus dem Link';
  const count = set.levels.length;
  if (number > count) return `${named}: alle ${count} Level geschafft`;
  const title = set.titles[number - 1];
  return `${named}, Level ${number} von ${count}${title ? `: „${title}“` : ''}`;
}
