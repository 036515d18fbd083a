// A text carried in an address: its UTF-8 bytes compressed with the browser's raw deflate and
// written in base64url without padding. Read by both pages, so an address from anywhere is
// bounded twice: by its length before anything is inflated, and by what it inflates to.

// Inflated a slice at a time: the browser inflates a whole chunk before its reader sees any
// of it, and deflate's best case is about 1,032 to 1, so a slice of 512 bytes can only grow
// to half a megabyte before the reading stops at the limit.
const kSlice = 512;

// Why an address gives no text: 'too-long' (refused unread), 'too-large' (it inflated past
// the limit), 'not-base64url' (characters base64url does not have), 'damaged' (cut short,
// or not deflate), 'not-utf8'.
export class PackedTextRefused extends Error {
  constructor(why) {
    super(why);
    this.why = why;
  }
}

// The longest address text that a text of largestBytes can need. The browsers deflate with
// zlib, which never writes more than n + n/4096 + n/16384 + n/2^25 + 7 bytes for n bytes of
// input (its deflateBound for raw deflate: stored blocks, the worst case, cost a few bytes
// each), and base64url writes each 3 bytes as 4 characters.
export function longestPackedText(largestBytes) {
  const deflated = largestBytes + Math.floor(largestBytes / 4096) + Math.floor(largestBytes / 16384) +
    Math.floor(largestBytes / 2 ** 25) + 7;
  return Math.ceil(deflated * 4 / 3);
}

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
// pass largestBytes, so a small address that inflates to gigabytes costs a few ms.
async function inflate(bytes, largestBytes) {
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
      if (length > largestBytes) throw new PackedTextRefused('too-large');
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
    throw error instanceof PackedTextRefused ? error : new PackedTextRefused('damaged');
  }
  return joined(parts);
}

function toBase64Url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  // atob also takes the standard alphabet and spaces, which no address of ours holds.
  if (!/^[A-Za-z0-9_-]*={0,2}$/.test(text)) throw new PackedTextRefused('not-base64url');
  // No whole text of bytes leaves a single character over: this one was cut short.
  if (text.replace(/=+$/, '').length % 4 === 1) throw new PackedTextRefused('damaged');
  let binary;
  try {
    binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  } catch {
    throw new PackedTextRefused('not-base64url');
  }
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The address text that carries text; throws PackedTextRefused('too-large') for a text
// longer than largestBytes.
export async function packText(text, largestBytes) {
  const bytes = new TextEncoder().encode(text);
  if (bytes.length > largestBytes) throw new PackedTextRefused('too-large');
  return toBase64Url(await readAll(new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))));
}

// The text an address text carries, of at most largestBytes; throws PackedTextRefused, saying
// why, when it is longer than such a text can need, damaged or not ours.
export async function unpackText(packed, largestBytes) {
  if (packed.length > longestPackedText(largestBytes)) throw new PackedTextRefused('too-long');
  const bytes = await inflate(fromBase64Url(packed), largestBytes);
  try {
    // A byte order mark stays: the text comes back as it was packed.
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    throw new PackedTextRefused('not-utf8');
  }
}
