// Several files as one zip archive, for the page's downloads: Chromium
// drops, without a word, the downloads a page starts beyond about ten in
// quick succession, so the frames of an animation go out as one file. The
// files are stored as they are (method 0), names in UTF-8, each with its
// CRC-32, as PKWARE's APPNOTE describes the format.
'use strict';

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) {
      c = (c & 1) !== 0 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    }
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const byte of bytes) {
    c = CRC_TABLE[(c ^ byte) & 0xFF] ^ (c >>> 8);
  }
  return (c ^ 0xFFFFFFFF) >>> 0;
}

// files: [{name, bytes}] -> the archive's bytes.
function zipFiles(files) {
  const UTF8_NAMES = 0x0800;
  const DOS_DATE_1980 = 0x0021;  // 1 January 1980, the format's earliest
  const encoder = new TextEncoder();
  const entries = files.map((file) => ({name: encoder.encode(file.name), bytes: file.bytes,
                                        crc: crc32(file.bytes)}));
  const localSize = entries.reduce((sum, e) => sum + 30 + e.name.length + e.bytes.length, 0);
  const centralSize = entries.reduce((sum, e) => sum + 46 + e.name.length, 0);
  const out = new Uint8Array(localSize + centralSize + 22);
  const view = new DataView(out.buffer);
  let at = 0;
  const u16 = (value) => { view.setUint16(at, value, true); at += 2; };
  const u32 = (value) => { view.setUint32(at, value, true); at += 4; };
  const put = (bytes) => { out.set(bytes, at); at += bytes.length; };
  const offsets = [];
  for (const e of entries) {
    offsets.push(at);
    u32(0x04034B50); u16(20); u16(UTF8_NAMES); u16(0); u16(0); u16(DOS_DATE_1980);
    u32(e.crc); u32(e.bytes.length); u32(e.bytes.length); u16(e.name.length); u16(0);
    put(e.name);
    put(e.bytes);
  }
  const central = at;
  entries.forEach((e, i) => {
    u32(0x02014B50); u16(20); u16(20); u16(UTF8_NAMES); u16(0); u16(0); u16(DOS_DATE_1980);
    u32(e.crc); u32(e.bytes.length); u32(e.bytes.length); u16(e.name.length);
    u16(0); u16(0); u16(0); u16(0); u32(0); u32(offsets[i]);
    put(e.name);
  });
  u32(0x06054B50); u16(0); u16(0); u16(entries.length); u16(entries.length);
  u32(centralSize); u32(central); u16(0);
  return out;
}
