// The web page in Debian's headless Chromium, against the native vux:
//   node page_test.mjs PAGE_DIR VUX TEMP_DIR FILE_OR_FOLDER...
// Serves PAGE_DIR on this machine, with TEMP_DIR emptied for its files, opens every picture in one browser
// session through the page's file chooser, and checks that the screen file
// the page downloads equals `vux convert` (or that both refuse the file with
// the same message); then that an adjusted picture and a C export equal vux
// run with the options the page shows.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageDir, vux, tempDir, ...inputs] = process.argv.slice(2);
// A fresh folder for the browser's profile, its downloads and vux's outputs.
fs.rmSync(tempDir, {recursive: true, force: true});
fs.mkdirSync(tempDir, {recursive: true});
const kinds = /\.(bit|bmp|ico|emf|wmf|pbm|png|jpe?g|gif|webp|xbm)$/i;
const failures = [];
const fail = (text) => { failures.push(text); console.log(`FAIL ${text}`); };

function pictures(entry) {
  if (fs.statSync(entry).isDirectory()) {
    return fs.readdirSync(entry).sort().flatMap((name) => pictures(path.join(entry, name)));
  }
  return kinds.test(entry) ? [entry] : [];
}

function serve(dir) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                 '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// vux run natively: its status, messages and the files it wrote to a fresh folder.
function runVux(args) {
  const out = fs.mkdtempSync(path.join(tempDir, 'vux-'));
  const run = spawnSync(vux, [...args, '-d', out], {encoding: 'latin1'});
  const files = Object.fromEntries(fs.readdirSync(out).map(
      (name) => [name, fs.readFileSync(path.join(out, name))]));
  fs.rmSync(out, {recursive: true});
  return {status: run.status, messages: run.stderr + run.stdout, files};
}

// The page's downloads, through the browser's download events. Chromium
// drops, without a word, the downloads a frame asks for beyond some number a
// second (ten in Chromium 156); people do not click that fast, a test does.
// So each export's download is told apart by the blob address the page made
// for it, and an export whose download never began is asked for again:
// whatever the browser's limit, every export's bytes come through a real
// download, and a late one of an earlier request is dropped.
class Downloads {
  constructor(session, dir) {
    this.dir = dir;
    this.begun = {};  // blob address -> guid
    this.completed = new Set();
    this.askedAgain = 0;
    session.on('Browser.downloadWillBegin', (e) => { this.begun[e.url] = e; });
    session.on('Browser.downloadProgress', (e) => {
      if (e.state === 'completed') {
        this.completed.add(e.guid);
      }
    });
  }
  // The download of the blob at url once it has completed, or null when it
  // has not begun within beginMs.
  async of(url, beginMs) {
    for (let waited = 0; waited < 10000; waited += 10) {
      const begun = this.begun[url];
      if (!begun && waited >= beginMs) {
        return null;
      }
      if (begun && this.completed.has(begun.guid)) {
        const file = path.join(this.dir, begun.guid);
        const bytes = fs.readFileSync(file);
        fs.rmSync(file);
        return {name: begun.suggestedFilename, bytes};
      }
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
    throw new Error(`the download of ${url} did not complete`);
  }
  // Files of downloads no export waits for any longer.
  clear() {
    for (const {guid} of Object.values(this.begun)) {
      fs.rmSync(path.join(this.dir, guid), {force: true});
    }
  }
}

// Notes the blob address of each download the page starts, before any of
// its scripts run.
function watchDownloadAddresses() {
  const create = URL.createObjectURL;
  window.downloadAddresses = [];
  URL.createObjectURL = (object) => {
    const url = create(object);
    window.downloadAddresses.push(url);
    return url;
  };
}

async function open(page, file) {
  await page.evaluate(() => { document.body.dataset.state = 'opening'; });
  const chooser = await page.$('#file');
  await chooser.uploadFile(file);
  await page.waitForFunction(() => ['open', 'error'].includes(document.body.dataset.state),
                             {timeout: 10000});
  return page.evaluate(() => ({state: document.body.dataset.state,
                               caveat: document.body.dataset.caveat === 'yes',
                               status: document.getElementById('status').textContent}));
}

async function exportAs(page, downloads, format) {
  await page.select('#format', format);
  return downloadFrom(page, downloads, '#export-button');
}

// The one download a click on the button starts.
async function downloadFrom(page, downloads, button) {
  for (let attempt = 0; attempt < 40; ++attempt) {
    const before = await page.evaluate(() => window.downloadAddresses.length);
    await page.click(button);
    const urls = await page.evaluate((n) => window.downloadAddresses.slice(n), before);
    if (urls.length !== 1) {
      throw new Error(`an export made ${urls.length} downloads`);
    }
    const download = await downloads.of(urls[0], 500);
    if (download) {
      return download;
    }
    ++downloads.askedAgain;
  }
  throw new Error('no download came');
}

async function main() {
  const server = await serve(pageDir);
  const downloadDir = fs.mkdtempSync(path.join(tempDir, 'downloads-'));
  let downloads = null;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(tempDir, 'profile-')),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchDownloadAddresses);
    page.on('pageerror', (e) => fail(`page error: ${e.message}`));
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior',
                       {behavior: 'allowAndName', downloadPath: downloadDir, eventsEnabled: true});
    downloads = new Downloads(session, downloadDir);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => document.body.dataset.state === 'ready', {timeout: 20000});

    // Every picture of the corpus: the page's screen file against vux convert.
    const files = inputs.flatMap(pictures);
    let same = 0;
    let caveats = 0;
    for (const file of files) {
      const opened = await open(page, file);
      // A picture larger than the screen opens fitted, in linear light: the
      // options the page shows.
      const shown = opened.state === 'open' ? await optionsShown(page) : [];
      const expected = runVux(['convert', file, ...shown]);
      if (expected.status !== 0) {
        // vux says "vux: FILE: MESSAGE"; the page "NAME: MESSAGE".
        const message = expected.messages.trim().split('\n').pop().split(': ').slice(2).join(': ');
        if (opened.state !== 'error' || !opened.status.endsWith(message)) {
          fail(`${file}: vux refused it with "${message}", the page said "${opened.status}"`);
        } else {
          ++same;
        }
        continue;
      }
      if (opened.state !== 'open') {
        fail(`${file}: vux converted it, the page said "${opened.status}"`);
        continue;
      }
      const saved = await exportAs(page, downloads, 'bit');
      const wanted = Object.values(expected.files)[0];
      if (wanted && saved.bytes.equals(wanted)) {
        ++same;
      } else if (opened.caveat) {
        // The page said the browser's decoding can differ here.
        console.log(`differs as the page says: ${file}`);
        ++caveats;
      } else {
        fail(`${file}: the page's screen file differs from vux convert`);
      }
    }
    console.log(`${downloads.askedAgain} exports asked for again, their downloads dropped`);
    console.log(`${same} of ${files.length} pictures as vux converts them, ` +
                `${caveats} apart where the page says the browser decodes differently`);

    // An adjusted picture and a C export, with the options the page shows,
    // for a BMP, for XBM, which vux shapes at its own size, and for a PNG
    // with transparency, which the browser decodes.
    const chosen = files.filter((f) => f.endsWith('/g/rgb24.bmp') || f.endsWith('.xbm') ||
                                       f.endsWith('/seed-alpha.png'));
    if (chosen.length === 0) {
      fail('no g/rgb24.bmp or XBM file to adjust');
    }
    for (const picture of chosen) {
      await adjustAndExport(page, downloads, picture);
    }
    // The frames of animations: the strip, Play, and every frame in one zip.
    const animations = files.filter((f) => /\/seed-animated\.(gif|webp)$/.test(f));
    if (animations.length !== 2) {
      fail('no animated GIF and WebP among the seeds');
    }
    for (const animation of animations) {
      await framesAsZip(page, downloads, animation);
    }
    await failedOpenKeepsTheAnimation(page, downloads, animations[animations.length - 1]);
    // Another large picture: the file chooser opens no file twice in a row.
    await adjustEveryNewControl(page, files.find((f) => f.endsWith('/g/rgb32.bmp')));
    await editAndExport(page, downloads, chosen[0]);
    // Each on another picture than the last opened: choosing the same file
    // again changes nothing.
    const fonts = [
      {file: '/usr/share/fonts/X11/misc/6x13.pcf.gz', title: 'Fixed (6x13.pcf.gz)',
       status: 'text 12 x 13 at x 11, y 5'},
      {file: '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf',
       title: 'DejaVu Sans (DejaVuSans.ttf)', status: 'text 16 x 19 at x 11, y 5'},
    ];
    for (const [i, font] of fonts.entries()) {
      await writeTextInAFont(page, downloads, chosen[(1 + i) % chosen.length], font);
    }
  } finally {
    downloads?.clear();
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.log(`${failures.length} failures`);
    process.exit(1);
  }
}

async function adjustAndExport(page, downloads, picture) {
  if ((await open(page, picture)).state !== 'open') {
    fail(`${picture}: the page did not open it to adjust`);
    return;
  }
  await page.select('#placement', '1');
  await page.select('#dither', '2');
  await setChecked(page, '#linear', false);
  await page.$eval('#threshold', (e) => {
    e.value = '100';
    e.dispatchEvent(new Event('input'));
  });
  await page.click('#invert');
  const options = (await page.$eval('#options', (e) => e.value)).split(' ').filter(Boolean);
  if (options.join(' ') !== '--fit --threshold 100 --dither atkinson --invert') {
    fail(`the options line reads "${options.join(' ')}"`);
  }
  const adjusted = await exportAs(page, downloads, 'bit');
  const adjustedWanted = runVux(['convert', picture, ...options]);
  if (!adjusted.bytes.equals(Object.values(adjustedWanted.files)[0] || Buffer.alloc(0))) {
    fail(`${picture}: the adjusted screen file differs from vux convert with ${options.join(' ')}`);
  }
  await page.select('#c-style', 'arduino');
  await page.select('#format', 'c');
  const command = await page.$eval('#command', (e) => e.value);
  const header = await exportAs(page, downloads, 'c');
  const words = command.split(' ');
  const cWanted = runVux(['export', picture, ...words.slice(3)]);
  if (words.slice(0, 2).join(' ') !== 'vux export' ||
      !header.bytes.equals(cWanted.files[header.name] || Buffer.alloc(0))) {
    fail(`${picture}: the C export differs from "${command}"`);
  }
}

// The entries of a zip file the page stored (method 0): name -> bytes.
function unzip(bytes) {
  const entries = {};
  let at = 0;
  while (bytes.readUInt32LE(at) === 0x04034B50) {
    const method = bytes.readUInt16LE(at + 8);
    const size = bytes.readUInt32LE(at + 18);
    const nameLength = bytes.readUInt16LE(at + 26);
    const extraLength = bytes.readUInt16LE(at + 28);
    const name = bytes.subarray(at + 30, at + 30 + nameLength).toString('utf8');
    const start = at + 30 + nameLength + extraLength;
    if (method !== 0) {
      throw new Error(`${name} is not stored`);
    }
    entries[name] = bytes.subarray(start, start + size);
    at = start + size;
  }
  return entries;
}

// An animation's strip lists its frames with vux's durations and plays
// them; Save every frame gives one zip of the screen files vux convert
// writes.
async function framesAsZip(page, downloads, animation) {
  if ((await open(page, animation)).state !== 'open') {
    fail(`${animation}: the page did not open it`);
    return;
  }
  const expected = runVux(['convert', animation]);
  const info = spawnSync(vux, ['info', animation], {encoding: 'utf8'}).stdout;
  const durations = (info.match(/durations: (.*) ms/) || [])[1] || '';
  const items = await page.$$eval('#strip li', (list) => list.map((item) => item.textContent));
  const names = Object.keys(expected.files).sort();
  if (items.length !== names.length) {
    fail(`${animation}: the strip has ${items.length} frames, vux convert wrote ${names.length}`);
  }
  const each = durations.match(/^(\d+) ms each/);
  items.forEach((item, k) => {
    const wanted = each ? each[1] : durations.split(', ')[k];
    if (item !== `Frame ${k + 1}, ${wanted} ms`) {
      fail(`${animation}: the strip's frame ${k + 1} reads "${item}", vux says ${wanted} ms`);
    }
  });
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('strip').dataset.chosen === '1',
                             {timeout: 5000});
  await page.click('#play');
  const zip = await downloadFrom(page, downloads, '#save-frames');
  const entries = unzip(zip.bytes);
  const stem = path.basename(animation).replace(/\.[^.]*$/, '');
  if (zip.name !== `${stem}-frames.zip` ||
      Object.keys(entries).sort().join() !== names.join() ||
      !names.every((name) => entries[name].equals(expected.files[name]))) {
    fail(`${animation}: ${zip.name} does not hold the frames vux convert writes`);
    return;
  }
  console.log(`${animation}: ${names.length} frames in the strip and in ${zip.name}, as vux`);
}

// A file that does not open leaves the animation open before it whole: its
// strip follows the settings, and its frames are saved as vux converts them.
async function failedOpenKeepsTheAnimation(page, downloads, animation) {
  const broken = path.join(tempDir, 'broken.gif');
  fs.writeFileSync(broken, 'GIF89a, cut short');
  if ((await open(page, broken)).state !== 'error') {
    fail(`${broken}: the page opened it`);
    return;
  }
  await page.evaluate(() => { window.stripBefore = document.querySelector('#strip li'); });
  await setSlider(page, '#threshold', 100);
  try {
    await page.waitForFunction(() => document.querySelector('#strip li') !== window.stripBefore,
                               {timeout: 5000});
  } catch (e) {
    fail(`${animation}: after ${broken} did not open, the strip no longer follows the settings`);
    return;
  }
  const options = await optionsShown(page);
  const expected = runVux(['convert', animation, ...options]);
  const names = Object.keys(expected.files).sort();
  const items = await page.$$eval('#strip li', (list) => list.length);
  const entries = unzip((await downloadFrom(page, downloads, '#save-frames')).bytes);
  if (items !== names.length || Object.keys(entries).sort().join() !== names.join() ||
      !names.every((name) => entries[name].equals(expected.files[name]))) {
    fail(`${animation}: after ${broken} did not open, the strip and the saved frames are not ` +
         `vux convert ${options.join(' ')}`);
  }
}

async function optionsShown(page) {
  return (await page.$eval('#options', (e) => e.value)).split(' ').filter(Boolean);
}

async function setChecked(page, selector, checked) {
  if (await page.$eval(selector, (e) => e.checked) !== checked) {
    await page.click(selector);
  }
}

async function setSlider(page, selector, value) {
  await page.$eval(selector, (e, v) => {
    e.value = v;
    e.dispatchEvent(new Event('input'));
  }, String(value));
}

// The controls beyond those above, each giving the screen that vux convert
// gives with the options shown; the screen file is taken from the page's
// module, not downloaded.
async function adjustEveryNewControl(page, picture) {
  await open(page, picture);
  const screenFileNow = async () =>
    Buffer.from(await page.evaluate(() => Array.from(vux.screenFile())));
  const check = async (what, wanted) => {
    const options = await optionsShown(page);
    if (!options.join(' ').includes(wanted)) {
      fail(`${what}: the options line reads "${options.join(' ')}"`);
    }
    const expected = Object.values(runVux(['convert', picture, ...options]).files)[0];
    if (!expected || !(await screenFileNow()).equals(expected)) {
      fail(`${picture}, ${what}: the screen differs from vux convert ${options.join(' ')}`);
    }
  };
  await page.select('#placement', '1');
  await page.select('#dither', '5');
  await setChecked(page, '#linear', true);
  await setChecked(page, '#serpentine', true);
  await check('Stucki, linear, serpentine', '--dither stucki --linear --serpentine');
  await setChecked(page, '#auto-levels', true);
  await setSlider(page, '#sharpen', 40);
  if (await page.$eval('#sharpen-value', (e) => e.textContent) !== '40') {
    fail('the sharpen slider does not show its value');
  }
  await check('auto levels, sharpen', '--auto-levels --sharpen 40');
  await page.select('#dither', '3');
  await page.select('#bayer-size', '4');
  await check('Bayer 4 x 4', '--dither bayer --bayer-size 4 --linear');
  await page.select('#dither', '10');
  await check('blue noise', '--dither blue-noise --linear');
  // Crop: a rectangle dragged on the screen.
  await setChecked(page, '#crop', true);
  await page.$eval('#preview', (e) => e.scrollIntoView());
  const box = await (await page.$('#preview')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 96, box.y + (y + 0.5) * box.height / 48];
  await page.mouse.move(...at(30, 5));
  await page.mouse.down();
  await page.mouse.move(...at(50, 20));
  await page.mouse.move(...at(60, 40));
  await page.mouse.up();
  await check('a dragged crop', '--crop ');
  // Reset: the opening settings of a picture larger than the screen.
  await page.click('#reset');
  const reset = (await optionsShown(page)).join(' ');
  if (reset !== '--fit --dither floyd-steinberg --linear' ||
      await page.$eval('#crop', (e) => e.checked)) {
    fail(`Reset left "${reset}"`);
  }
}

// The pixel editor, as a person uses it: a click on x 17, y 21, OK, then the
// screen file has bit 5 of byte 2 x 96 + 17 set and nothing else changed,
// and a C export equals vux's of that screen file.
async function editAndExport(page, downloads, picture) {
  await open(page, picture);
  // A large picture opens fitted and dithered: the editor starts here from
  // the picture as loaded.
  await page.select('#placement', '0');
  await page.select('#dither', '0');
  const before = await exportAs(page, downloads, 'bit');
  await page.click('#edit-start');
  const box = await (await page.$('#preview')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 96, box.y + (y + 0.5) * box.height / 48];
  await page.mouse.move(...at(17, 21));
  const status = await page.$eval('#edit-status', (e) => e.textContent);
  if (status !== 'x 17, y 21 \u00b7 page 2, byte 209, bit 5') {
    fail(`the editor's status line reads "${status}"`);
  }
  await page.mouse.down();
  await page.mouse.up();
  await page.click('#edit-ok');
  const after = await exportAs(page, downloads, 'bit');
  const expected = Buffer.from(before.bytes);
  expected[2 * 96 + 17] |= 1 << 5;
  if (expected.equals(before.bytes) || !after.bytes.equals(expected)) {
    fail(`${picture}: the edited screen file is not the screen with x 17, y 21 black`);
  }
  await page.select('#format', 'c');
  const command = await page.$eval('#command', (e) => e.value);
  const header = await exportAs(page, downloads, 'c');
  const edited = path.join(tempDir, after.name);
  fs.writeFileSync(edited, after.bytes);
  const wanted = runVux(['export', edited, ...command.split(' ').slice(3)]);
  if (!command.startsWith(`vux export ${after.name} `) ||
      !header.bytes.equals(wanted.files[header.name] || Buffer.alloc(0))) {
    fail(`${picture}: the edited screen's C export differs from "${command}"`);
  }
}

// The Text tool with a font file from the computer: the text floats where
// it is clicked, the arrow key moves it, Enter puts it down, and the screen
// file is what vux text draws with the same font over the screen before.
async function writeTextInAFont(page, downloads, picture, {file: font, title: wantedTitle, status: wantedStatus}) {
  if (!fs.existsSync(font)) {
    console.log(`${font} is not installed (scripts/install-web-deps.sh installs it): no text in a font`);
    return;
  }
  await open(page, picture);
  const before = await exportAs(page, downloads, 'bit');
  await page.click('#edit-start');
  await page.select('#tool', '7');
  await (await page.$('#font-file')).uploadFile(font);
  await page.waitForFunction((wanted) => document.querySelector('#font-title').textContent ===
                                   wanted ||
                                   document.querySelector('#edit-status').textContent.includes(':'),
                             {timeout: 10000}, wantedTitle);
  const title = await page.$eval('#font-title', (e) => e.textContent);
  if (title !== wantedTitle) {
    fail(`the font chosen reads "${title}": ${await page.$eval('#edit-status', (e) => e.textContent)}`);
    return;
  }
  const box = await (await page.$('#preview')).boundingBox();
  const at = (x, y) => [box.x + (x + 0.5) * box.width / 96, box.y + (y + 0.5) * box.height / 48];
  page.once('dialog', (dialog) => dialog.accept('Hi'));
  await page.mouse.click(...at(10, 5));
  await page.keyboard.press('ArrowRight');
  const status = await page.$eval('#edit-status', (e) => e.textContent);
  if (status !== wantedStatus) {
    fail(`the floating text's status line reads "${status}"`);
  }
  await page.keyboard.press('Enter');
  await page.click('#edit-ok');
  const after = await exportAs(page, downloads, 'bit');
  const screen = path.join(tempDir, 'before-text.bit');
  fs.writeFileSync(screen, before.bytes);
  const wanted = path.join(tempDir, 'text.bit');
  const run = spawnSync(vux, ['text', 'Hi', '--font', font, '--at', '11,5', '--over', screen,
                              '-o', wanted], {encoding: 'latin1'});
  if (run.status !== 0 || !after.bytes.equals(fs.readFileSync(wanted))) {
    fail(`${picture}: the text written in ${font} differs from vux text (${run.stderr})`);
  }
}

main().catch((e) => {
  console.log(e.stack || String(e));
  process.exit(1);
});
