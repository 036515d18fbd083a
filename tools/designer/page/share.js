// The level in the designer's page's address: its source compressed with the browser's own
// deflate and written as base64url after "#level=", so that the address alone carries the
// level; and the set after "#set=", packed the same way.
import { packText, PackedTextRefused, unpackText } from './packed-text.js';
import { kLargestSetBytes, setTextOf as readSetText } from './set-address.js';

const kPrefix = '#level=';
// The longest source an address carries: far more than any level needs (a 256 x 256 board
// takes 66 KB, the longest solution a par allows 64 KB), with room for comments. Its deflate
// takes at most 1,048,903 bytes in 1,398,538 characters; a longer address is refused before
// inflating.
const kLargestSource = 1 << 20;

// An address that carries more than any level: refused before it is read.
export class AddressTooLong extends Error {}

// The address fragment that carries source; throws AddressTooLong for a source longer than
// an address carries.
export async function fragmentOf(source) {
  try {
    return kPrefix + await packText(source, kLargestSource);
  } catch (error) {
    throw error instanceof PackedTextRefused ? new AddressTooLong(error.why) : error;
  }
}

// Whether the fragment claims to carry a level.
export function carriesLevel(fragment) {
  return fragment.startsWith(kPrefix);
}

// The source a fragment carries; throws AddressTooLong when it is longer than any level
// needs, another error when it is damaged or not ours.
export async function sourceOf(fragment) {
  if (!carriesLevel(fragment)) throw new Error('no level');
  try {
    return await unpackText(fragment.slice(kPrefix.length), kLargestSource);
  } catch (error) {
    throw error instanceof PackedTextRefused && error.why === 'too-long' ? new AddressTooLong(error.why) : error;
  }
}

// A set's address as the designer's page reads and writes it: read as set-address.js reads it
// for both pages, an address longer than any set's refused as AddressTooLong.
export { carriesSet } from './set-address.js';

export async function setFragmentOf(text) {
  return '#set=' + await packText(text, kLargestSetBytes);
}

export async function setTextOf(fragment) {
  try {
    return await readSetText(fragment);
  } catch (error) {
    throw error instanceof PackedTextRefused && error.why === 'too-long' ? new AddressTooLong(error.why) : error;
  }
}
