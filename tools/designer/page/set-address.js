// A set of levels in a page's address: "#set=" and the set's text packed as packed-text.js
// packs it, as `plimsaw-levels link` writes it for index.html and editor.html.
import { longestPackedText, unpackText } from './packed-text.js';

const kPrefix = '#set=';
// The longest set's text, as the level tool bounds a set (kMaxSetBytes in level_set.h): 255
// levels of 256 KiB. An address is refused unread past kLongestSetText characters, and its
// inflating is stopped past this many bytes.
export const kLargestSetBytes = 255 * (256 << 10);
export const kLongestSetText = longestPackedText(kLargestSetBytes);
// The longest address a browser opens: Chromium's bound (2 MiB) is the lowest of them. A set
// can pack into far more, so a link is refused past it rather than handed out to fail.
export const kLongestAddress = 2 * 1024 * 1024;

// Whether browsers open this address.
export const opensInBrowsers = address => address.length <= kLongestAddress;

// Whether the fragment claims to carry a set.
export function carriesSet(fragment) {
  return fragment.startsWith(kPrefix);
}

// The set's text a fragment carries; throws PackedTextRefused, saying why, when the
// fragment is longer than any set needs, inflates past it, or is damaged or not ours.
export async function setTextOf(fragment) {
  if (!carriesSet(fragment)) throw new Error('no set');
  return unpackText(fragment.slice(kPrefix.length), kLargestSetBytes);
}
