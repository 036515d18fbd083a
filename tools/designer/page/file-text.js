// A file's text as the designer's page keeps it: its bytes read as UTF-8 with a byte order
// mark kept, so that what the page writes back is the file's bytes. A file that is not UTF-8
// is refused rather than kept with replacement characters.

// Bytes that are not UTF-8, at line `line` (from 1).
export class NotUtf8 extends Error {
  constructor(line) {
    super(`Zeile ${line} enthält Bytes, die kein UTF-8 sind. Der Editor hält Texte als UTF-8 und gäbe die Datei ` +
      'nicht Byte für Byte zurück; plimsaw-levels nimmt sie, wie sie ist.');
    this.line = line;
  }
}

// The first line (from 1) that is not UTF-8. No UTF-8 sequence holds a line feed, so each
// line can be read alone.
function lineNotUtf8(bytes) {
  const decoder = new TextDecoder('utf-8', { fatal: true });
  let line = 1;
  for (let begin = 0; begin < bytes.length; ++line) {
    const feed = bytes.indexOf(0x0a, begin);
    const end = feed < 0 ? bytes.length : feed;
    try {
      decoder.decode(bytes.subarray(begin, end));
    } catch {
      return line;
    }
    begin = end + 1;
  }
  return line;
}

// The text of bytes; throws NotUtf8 when they are not UTF-8.
export function textOfBytes(bytes) {
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    throw new NotUtf8(lineNotUtf8(bytes));
  }
}

// The line (from 1) of text where other differs from it first, or null when they are the same.
export function lineOfDifference(text, other) {
  if (text === other) return null;
  let at = 0;
  while (at < text.length && text[at] === other[at]) ++at;
  return text.slice(0, at).split('\n').length;
}
