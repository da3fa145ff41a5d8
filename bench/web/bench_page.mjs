// The web page beside native vux, measured in one run and printed as one
// table: the module's size (and gzipped) beside vux's program, the page's
// load time (navigation until the module is ready) beside vux's start
// (vux --version), and the time to convert a 4000 x 3000 picture (a 24-bit
// BMP of shading with grain, as bench_render's photograph, and the same as
// JPEG when ImageMagick is there) in the page beside vux convert on the same
// file. The page's time is its open (the browser's decoding for JPEG, the
// file read, the window's result and the picture kept for Adjust) and vux's
// convert --fit run in the page; vux's is its whole run. Each time is the
// median of several runs.
//
//   node bench/web/bench_page.mjs [build-web/page] [build/src/vux]
//
// Build both first (scripts/build-web.sh; ninja -C build vux) and install
// the test's npm package (scripts/install-web-deps.sh). Debian's Chromium
// runs headless with a profile of its own in a temporary folder.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');

const pageDir = path.resolve(process.argv[2] || path.join(root, 'build-web/page'));
const vux = path.resolve(process.argv[3] || path.join(root, 'build/src/vux'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vux-bench-page-'));
const runs = 5;

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A 24-bit bitmap of smooth shading with grain, 4000 x 3000.
function photographBmp(width, height) {
  const stride = Math.ceil(width * 3 / 4) * 4;
  const file = Buffer.alloc(54 + stride * height);
  file.write('BM', 0, 'latin1');
  file.writeUInt32LE(file.length, 2);
  file.writeUInt32LE(54, 10);
  file.writeUInt32LE(40, 14);
  file.writeInt32LE(width, 18);
  file.writeInt32LE(height, 22);
  file.writeUInt16LE(1, 26);
  file.writeUInt16LE(24, 28);
  file.writeUInt32LE(stride * height, 34);
  let noise = 12345;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      noise = (Math.imul(noise, 1664525) + 1013904223) >>> 0;
      const grain = (noise >>> 28) - 8;
      const level = (base) => Math.max(0, Math.min(255, base + grain));
      const at = 54 + y * stride + x * 3;
      file[at] = level(Math.floor(x * 255 / width));
      file[at + 1] = level(Math.floor((x + y) * 255 / (width + height)));
      file[at + 2] = level(Math.floor(y * 255 / height));
    }
  }
  return file;
}

function serve(dir, extra) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = extra[name] || path.join(dir, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                             'Cache-Control': 'no-store'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// vux's wall time, its output to standard output: the page writes no file
// either, so neither pays for syncing one to the disk.
function timeNative(args) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    const run = spawnSync(vux, args, {maxBuffer: 1 << 20});
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    if (run.status !== 0) {
      throw new Error(`vux ${args.join(' ')}: ${run.stderr}`);
    }
  }
  return median(times);
}

// In the page: the file fetched once, then opened (read, the window's
// result, the kept picture) and converted with --fit by vux's own batch.
async function timePage(page, name) {
  return page.evaluate(async (fileName, count) => {
    const bytes = new Uint8Array(await (await fetch(fileName)).arrayBuffer());
    const type = fileName.endsWith('.jpg') ? 'image/jpeg' : '';
    const opens = [];
    const converts = [];
    for (let i = 0; i < count; ++i) {
      const start = performance.now();
      window.vux.clearFrames();
      if (type) {
        const bitmap = await createImageBitmap(new Blob([bytes], {type}),
                                               {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const context = canvas.getContext('2d', {willReadFrequently: true});
        context.drawImage(bitmap, 0, 0);
        const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
        window.vux.addFrame(bitmap.width, bitmap.height, new Uint8Array(data.buffer));
      }
      const error = window.vux.open(fileName, bytes);
      if (error) {
        throw new Error(error);
      }
      opens.push(performance.now() - start);
      const convertStart = performance.now();
      const run = window.vux.runVux('convert', ['--fit']);
      converts.push(performance.now() - convertStart);
      if (run.status !== 0) {
        throw new Error(run.messages);
      }
    }
    const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];
    return {open: median(opens), convert: median(converts)};
  }, name, runs);
}

async function main() {
  const bmp = path.join(work, 'photograph.bmp');
  fs.writeFileSync(bmp, photographBmp(4000, 3000));
  const extra = {'photograph.bmp': bmp};
  const jpg = path.join(work, 'photograph.jpg');
  if (spawnSync('convert', [bmp, '-quality', '90', jpg]).status === 0) {
    extra['photograph.jpg'] = jpg;
  }
  const server = await serve(pageDir, extra);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const rows = [];
  try {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const loads = [];
    for (let i = 0; i < runs; ++i) {
      const start = process.hrtime.bigint();
      await page.goto(url);
      await page.waitForFunction(() => document.body.dataset.state === 'ready');
      loads.push(Number(process.hrtime.bigint() - start) / 1e6);
    }
    await page.evaluate(() => { window.vux = vux; });

    const wasm = fs.readFileSync(path.join(pageDir, 'vux.wasm'));
    const js = fs.readFileSync(path.join(pageDir, 'vux.js'));
    const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
    const gz = (b) => zlib.gzipSync(b, {level: 9}).length;
    // The program as it is installed: without its symbols.
    const stripped = path.join(work, 'vux-stripped');
    spawnSync('strip', ['-o', stripped, vux]);
    rows.push(['module size: vux.wasm', kb(wasm.length), `${kb(gz(wasm))} gzipped`,
               `vux program ${kb(fs.statSync(stripped).size)} (stripped), ` +
               `${kb(gz(fs.readFileSync(stripped)))} gzipped`]);
    rows.push(['module size: vux.js (loader)', kb(js.length), `${kb(gz(js))} gzipped`, '']);
    const start = timeNative(['--version']);
    rows.push(['page load, until ready', `${median(loads).toFixed(0)} ms`,
               `vux --version ${start.toFixed(1)} ms`,
               `${(median(loads) / start).toFixed(0)}x`]);
    for (const name of Object.keys(extra)) {
      const file = extra[name];
      const inPage = await timePage(page, name);
      const native = timeNative(['convert', file, '--fit', '-o', '-']);
      const total = inPage.open + inPage.convert;
      rows.push([`${name} 4000x3000 to a screen, --fit`,
                 `${total.toFixed(0)} ms (open ${inPage.open.toFixed(0)}, ` +
                     `convert ${inPage.convert.toFixed(0)})`,
                 `vux convert ${native.toFixed(0)} ms`, `${(total / native).toFixed(1)}x`]);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, {recursive: true, force: true});
  }
  console.log('| measure | page | native vux | ratio |');
  console.log('|---|---|---|---|');
  for (const [what, a, b, c] of rows) {
    console.log(`| ${what} | ${a} | ${b} | ${c} |`);
  }
}

main().catch((e) => {
  console.log(e.stack || String(e));
  process.exit(1);
});
