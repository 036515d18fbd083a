// The level in the page's address: its source compressed with the browser's own deflate and
// written as base64url after "#level=", so that the address alone carries the level.
const kPrefix = '#level=';
// The longest source an address carries: far more than any level needs (a 256 x 256 board
// takes 66 KB, the longest solution a par allows 64 KB), with room for comments.
const kLargestSource = 1 << 20;
// The longest address text such a source can need. The browsers deflate with zlib at its
// default settings, which never writes more than n + n/4096 + n/16384 + n/2^25 + 7 bytes for
// n bytes of input (its deflateBound for raw deflate: stored blocks, the worst case, cost a
// few bytes each), and base64url writes each 3 bytes as 4 characters. For 1 MiB that is
// 1,048,903 bytes in 1,398,538 characters; a longer address is refused before inflating.
const kLargestDeflated = kLargestSource + (kLargestSource >> 12) + (kLargestSource >> 14) + (kLargestSource >> 25) + 7;
export const kLongestLevelText = Math.ceil(kLargestDeflated * 4 / 3);
// Inflated a slice at a time: the browser inflates a whole chunk before its reader sees any
// of it, and deflate's best case is about 1,032 to 1, so a slice of 512 bytes can only grow
// to half a megabyte before the reading stops at the limit.
const kSlice = 512;

// An address that carries more than any level: refused before it is read.
export class AddressTooLong extends Error {}

async function readAll(stream) {
  const reader = stream.getReader();
  const parts = [];
  for (let read = await reader.read(); !read.done; read = await reader.read()) parts.push(read.value);
  return joined(parts);
}

function joined(parts) {
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

// The bytes deflated into bytes, fed to the browser in slices and stopped as soon as they
// pass largest, so a small address that inflates to gigabytes costs a few ms.
async function inflate(bytes, largest = kLargestSource) {
  const stream = new DecompressionStream('deflate-raw');
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const parts = [];
  let length = 0;
  const reading = (async () => {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) return;
      length += value.length;
      if (length > largest) throw new Error('too large');
      parts.push(value);
    }
  })();
  try {
    for (let at = 0; at < bytes.length; at += kSlice) {
      const written = writer.write(bytes.subarray(at, at + kSlice));
      written.catch(() => {});
      await Promise.race([written, reading]);
    }
    const closed = writer.close();
    closed.catch(() => {});
    await Promise.all([closed, reading]);
  } catch (error) {
    reader.cancel().catch(() => {});
    writer.abort().catch(() => {});
    reading.catch(() => {});
    throw error;
  }
  return joined(parts);
}

function toBase64Url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The address fragment that carries source; throws AddressTooLong for a source longer than
// an address carries.
export async function fragmentOf(source) {
  const bytes = new TextEncoder().encode(source);
  if (bytes.length > kLargestSource) throw new AddressTooLong('too large');
  return kPrefix + toBase64Url(await readAll(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))));
}

// Whether the fragment claims to carry a level.
export function carriesLevel(fragment) {
  return fragment.startsWith(kPrefix);
}

// The source a fragment carries; throws AddressTooLong when it is longer than any level
// needs, another error when it is damaged or not ours.
export async function sourceOf(fragment) {
  if (!carriesLevel(fragment)) throw new Error('no level');
  const text = fragment.slice(kPrefix.length);
  if (text.length > kLongestLevelText) throw new AddressTooLong('too long');
  const bytes = await inflate(fromBase64Url(text));
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}

// A set's address: its text deflated as a level's is, after "#set=" (the game's page plays
// it, the designer's page opens it).
const kSetPrefix = '#set=';

// The longest address text a set of largest bytes can need, by the same bound as a level's.
function longestSetText(largest) {
  return Math.ceil((largest + (largest >> 12) + (largest >> 14) + (largest >> 25) + 7) * 4 / 3);
}

// The fragment "#set=..." of a set's text.
export async function setFragmentOf(text) {
  const bytes = new TextEncoder().encode(text);
  return kSetPrefix + toBase64Url(await readAll(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))));
}

export function carriesSet(fragment) {
  return fragment.startsWith(kSetPrefix);
}

// The set's text a fragment carries, at most largest bytes; throws AddressTooLong for an
// address longer than such a set needs, another error when it is damaged or not ours.
export async function setTextOf(fragment, largest) {
  if (!carriesSet(fragment)) throw new Error('no set');
  const text = fragment.slice(kSetPrefix.length);
  if (text.length > longestSetText(largest)) throw new AddressTooLong('too long');
  const bytes = await inflate(fromBase64Url(text), largest);
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}
