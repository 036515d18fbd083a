// The bounds of a text carried in an address, in plain node (it has the browser's deflate
// streams): a text of exactly the limit, and the longest address such a text can need, come
// through; one byte or one character more is refused, by the check that says so.
//   node tests/web/packed-text-bounds.mjs
import assert from 'node:assert/strict';
import { longestPackedText, packText, PackedTextRefused, unpackText } from '../../tools/designer/page/packed-text.js';

// 12,288 bytes is a limit whose longest address a real deflate stream fills exactly: two stored
// blocks (5 bytes of header each) hold the text, and the bound allows 12,288 + 3 + 7 bytes.
const kLimit = 12288;

// One stored block: its kind, its length and the length's complement, then the bytes as they are.
function storedBlock(bytes, last) {
  const length = bytes.length;
  return [last ? 1 : 0, length & 0xff, length >> 8, ~length & 0xff, (~length >> 8) & 0xff, ...bytes];
}

// The address of text deflated into stored blocks, as long as a deflater may make it.
function storedAddress(text) {
  const bytes = [...new TextEncoder().encode(text)];
  const half = bytes.length >> 1;
  const deflated = [...storedBlock(bytes.slice(0, half), false), ...storedBlock(bytes.slice(half), true)];
  return Buffer.from(deflated).toString('base64url');
}

// 'ä' is two bytes: the limit counts bytes, not characters.
const exactText = 'ä'.repeat(kLimit / 2);
const longestAddress = storedAddress(exactText);
assert.equal(longestAddress.length, longestPackedText(kLimit), 'the stored address fills the longest address');

// What a case came to, in words that a failure can show.
async function outcome(run) {
  try {
    const text = await run();
    return text === exactText ? 'the text' : `a changed text of ${text.length} characters`;
  } catch (error) {
    if (error instanceof PackedTextRefused) return `refused: ${error.why}`;
    throw error;
  }
}

const cases = [
  {
    name: 'a text of exactly the limit packs and unpacks back',
    run: async () => unpackText(await packText(exactText, kLimit), kLimit),
    gives: 'the text',
  },
  {
    name: 'a text one byte past the limit is not packed',
    run: () => packText(exactText + 'a', kLimit),
    gives: 'refused: too-large',
  },
  {
    name: 'an address that inflates one byte past the limit is not unpacked',
    run: async () => unpackText(await packText(exactText + 'a', kLimit + 1), kLimit),
    gives: 'refused: too-large',
  },
  {
    name: 'the longest address, carrying a text of exactly the limit, unpacks',
    run: () => unpackText(longestAddress, kLimit),
    gives: 'the text',
  },
  {
    name: 'one character past the longest address is refused unread',
    run: () => unpackText(longestAddress + 'A', kLimit),
    gives: 'refused: too-long',
  },
];

let failed = 0;
for (const { name, run, gives } of cases) {
  const got = await outcome(run);
  if (got === gives) {
    console.log(`ok   ${name}`);
  } else {
    ++failed;
    console.log(`FAIL ${name}: expected ${gives}, got ${got}`);
  }
}
if (failed) {
  console.log(`${failed} of ${cases.length} packed-text cases failed`);
  process.exit(1);
}
