// The level in the page's address: its source compressed with the browser's own deflate and
// written as base64url after "#level=", so that the address alone carries the level.
const kPrefix = '#level=';
// A fragment that inflates past this is no level of ours; reading stops there.
const kLargestSource = 1 << 20;

async function pipe(bytes, transform) {
  const stream = new Blob([bytes]).stream().pipeThrough(transform);
  const reader = stream.getReader();
  const parts = [];
  let length = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    length += value.length;
    if (length > kLargestSource) {
      await reader.cancel();
      throw new Error('too large');
    }
    parts.push(value);
  }
  const whole = new Uint8Array(length);
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return whole;
}

function toBase64Url(bytes) {
  let text = '';
  for (const byte of bytes) text += String.fromCharCode(byte);
  return btoa(text).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

function fromBase64Url(text) {
  const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
  return Uint8Array.from(binary, c => c.charCodeAt(0));
}

// The address fragment that carries source.
export async function fragmentOf(source) {
  return kPrefix + toBase64Url(await pipe(new TextEncoder().encode(source), new CompressionStream('deflate-raw')));
}

// Whether the fragment claims to carry a level.
export function carriesLevel(fragment) {
  return fragment.startsWith(kPrefix);
}

// The source a fragment carries; throws when it is damaged or not ours.
export async function sourceOf(fragment) {
  if (!carriesLevel(fragment)) throw new Error('no level');
  const bytes = await pipe(fromBase64Url(fragment.slice(kPrefix.length)), new DecompressionStream('deflate-raw'));
  return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
}
