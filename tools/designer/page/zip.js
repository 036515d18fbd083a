// A zip archive of stored (uncompressed) files, enough to hand a set to the desktop game:
// local headers, the central directory and its end, names in UTF-8, no ZIP64 (a set stays
// far below 4 GB). Level files and sources are small; compressing them is not worth a library.
const kLocalHeader = 0x04034b50;
const kCentralHeader = 0x02014b50;
const kEndOfCentral = 0x06054b50;
const kVersion = 20;        // 2.0: what stored files and folders in names need
const kUtf8Names = 0x0800;  // general purpose flag 11: the names are UTF-8
const kStored = 0;
// 1 January 1980, the first day a zip can name, as DOS writes it: the archive is the same
// bytes whenever it is made.
const kDosTime = 0;
const kDosDate = (1 << 5) | 1;

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

// CRC-32 as zip, PNG and gzip use it (reflected polynomial 0xEDB88320).
export function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// Little-endian fields, each [bytes, value].
function fields(list) {
  const size = list.reduce((sum, [bytes]) => sum + bytes, 0);
  const view = new DataView(new ArrayBuffer(size));
  let at = 0;
  for (const [bytes, value] of list) {
    if (bytes === 4) view.setUint32(at, value, true);
    else view.setUint16(at, value, true);
    at += bytes;
  }
  return new Uint8Array(view.buffer);
}

// The archive of files [{name, bytes}] in their order, as one Uint8Array.
export function storedZip(files) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const { name, bytes } of files) {
    const nameBytes = encoder.encode(name);
    const crc = crc32(bytes);
    const common = [[2, kVersion], [2, kUtf8Names], [2, kStored], [2, kDosTime], [2, kDosDate],
      [4, crc], [4, bytes.length], [4, bytes.length], [2, nameBytes.length], [2, 0]];
    const local = fields([[4, kLocalHeader], ...common]);
    parts.push(local, nameBytes, bytes);
    central.push(fields([[4, kCentralHeader], [2, kVersion], ...common, [2, 0], [2, 0], [2, 0], [4, 0], [4, offset]]), nameBytes);
    offset += local.length + nameBytes.length + bytes.length;
  }
  const centralSize = central.reduce((sum, part) => sum + part.length, 0);
  const end = fields([[4, kEndOfCentral], [2, 0], [2, 0], [2, files.length], [2, files.length],
    [4, centralSize], [4, offset], [2, 0]]);
  const all = [...parts, ...central, end];
  const zip = new Uint8Array(all.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of all) {
    zip.set(part, at);
    at += part.length;
  }
  return zip;
}
