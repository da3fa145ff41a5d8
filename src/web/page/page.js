// The page around the WebAssembly module: opening files, the Adjust
// controls, the preview and the exports. Every result comes from the module;
// this script only moves values and bytes between it and the page.
'use strict';

const $ = (id) => document.getElementById(id);
const WIDTH = 96;
const HEIGHT = 48;
// The kinds the browser decodes, by extension, with their media types.
const BROWSER_KINDS = {png: 'image/png', jpg: 'image/jpeg', jpeg: 'image/jpeg', gif: 'image/gif',
                       webp: 'image/webp'};

let vux = null;      // the module, once loaded
let opened = false;  // a picture is open

function setStatus(text) { $('status').textContent = text; }

function extensionOf(name) {
  const dot = name.lastIndexOf('.');
  return dot < 0 ? '' : name.slice(dot + 1).toLowerCase();
}

// The first frame as unpremultiplied RGBA, with no colour management, so that
// opaque pixels are the file's own values.
async function decodeInBrowser(blob) {
  const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none',
                                                colorSpaceConversion: 'none'});
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(bitmap, 0, 0);
  const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
  bitmap.close();
  return {width: canvas.width, height: canvas.height, rgba: new Uint8Array(data.buffer)};
}

// Where the browser's decoding can differ from vux's, in words for the
// status line: 16-bit PNG channels (the browser cuts them to 8 bits, vux
// rounds them) and semi-transparent pixels (the browser keeps them
// premultiplied, losing a level), either of which may flip a pixel that lies
// at the threshold.
function browserCaveat(bytes, rgba) {
  const isPng = bytes.length > 24 && bytes[1] === 0x50 && bytes[2] === 0x4E && bytes[3] === 0x47;
  if (isPng && bytes[24] === 16) {
    return 'Its 16-bit channels were cut to 8 bits by the browser; vux rounds them, so a ' +
        'pixel at the threshold can differ from vux.';
  }
  for (let i = 3; i < rgba.length; i += 4) {
    if (rgba[i] !== 0 && rgba[i] !== 255) {
      return 'It has semi-transparent pixels, which the browser decodes a level apart ' +
          'from vux, so a pixel at the threshold can differ from vux.';
    }
  }
  return '';
}

async function openFile(file, name = file.name) {
  if (!vux) {
    return;
  }
  setStatus(`Opening ${name}…`);
  const bytes = new Uint8Array(await file.arrayBuffer());
  vux.clearFrames();
  let caveat = '';
  if (extensionOf(name) in BROWSER_KINDS) {
    try {
      const frame = await decodeInBrowser(new Blob([bytes], {type: BROWSER_KINDS[extensionOf(name)]}));
      vux.addFrame(frame.width, frame.height, frame.rgba);
      caveat = browserCaveat(bytes, frame.rgba);
    } catch (e) {
      // No frames: the module says the picture is not valid.
    }
  }
  document.body.dataset.caveat = caveat ? 'yes' : '';
  const error = vux.open(name, bytes);
  if (error) {
    setStatus(`${name}: ${error}`);
    document.body.dataset.state = 'error';
    return;
  }
  opened = true;
  const picture = vux.picture();
  let text = `${picture.name}: ${picture.width} × ${picture.height} pixels.`;
  if (picture.frames > 1) {
    text += ` ${picture.frames} frames; the first is shown and exported as a screen file.`;
  }
  for (const warning of picture.warnings) {
    text += ` ${warning}`;
  }
  if (caveat) {
    text += ` ${caveat}`;
  }
  setStatus(text);
  $('adjust').disabled = false;
  $('export').disabled = false;
  showSettings();
  update();
  document.body.dataset.state = 'open';
}

// The controls from the module's settings (after an open or a Reset).
function showSettings() {
  const s = vux.settings();
  $('placement').value = String(s.placement);
  $('brightness').value = s.brightness;
  $('contrast').value = s.contrast;
  $('gamma').value = s.gamma;
  $('threshold').value = s.threshold;
  $('dither').value = String(s.dither);
  $('invert').checked = s.invert;
}

function showValues() {
  $('brightness-value').textContent = $('brightness').value;
  $('contrast-value').textContent = $('contrast').value;
  $('gamma-value').textContent = (Number($('gamma').value) / 100).toFixed(2);
  $('threshold-value').textContent = $('threshold').value;
}

function drawScreen() {
  const canvas = $('preview');
  const pixels = vux.screenPixels();
  const context = canvas.getContext('2d');
  const image = context.createImageData(WIDTH, HEIGHT);
  for (let i = 0; i < pixels.length; ++i) {
    const level = pixels[i] ? 0 : 255;
    image.data.set([level, level, level, 255], i * 4);
  }
  context.putImageData(image, 0, 0);
}

// The preview, the options line and the command after any change.
function update() {
  showValues();
  if (!opened) {
    return;
  }
  drawScreen();
  $('options').value = vux.vuxOptions();
  $('command').value = commandLine();
}

function sendTone() {
  if (!opened) {
    return;
  }
  vux.setTone(Number($('brightness').value), Number($('contrast').value),
              Number($('gamma').value), Number($('threshold').value),
              Number($('dither').value), $('invert').checked);
  update();
}

// export's arguments after the picture options, from the export controls.
function exportArguments() {
  const format = $('format').value;
  const args = ['--to', format];
  const shows = (id) => $(id).closest('.row').dataset.for.split(' ').includes(format);
  if (shows('c-style') && $('c-style').value !== 'header') {
    args.push('--c-style', $('c-style').value);
  }
  if (shows('preset') && $('preset').value) {
    args.push('--preset', $('preset').value);
  }
  if (shows('layout') && $('layout').value) {
    args.push('--layout', $('layout').value);
  }
  const size = $('size').value.trim();
  if (shows('size') && size) {
    args.push('--size', size);
  }
  return args;
}

function commandLine() {
  const name = vux.picture().name;
  const quoted = /^[\w.+-]+$/.test(name) ? name : `'${name.replaceAll("'", "'\\''")}'`;
  const options = vux.vuxOptions();
  if ($('format').value === 'bit') {
    return ['vux convert', quoted, options].filter(Boolean).join(' ');
  }
  return ['vux export', quoted, options, exportArguments().join(' ')].filter(Boolean).join(' ');
}

function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function screenFileName() {
  const name = vux.picture().name;
  const dot = name.lastIndexOf('.');
  return (dot > 0 ? name.slice(0, dot) : name) + '.bit';
}

function exportNow() {
  if (!opened) {
    return;
  }
  if ($('format').value === 'bit') {
    download(screenFileName(), vux.screenFile());
    $('messages').textContent = `Saved ${screenFileName()}.`;
    return;
  }
  const run = vux.runVux('export', exportArguments());
  for (const file of run.files) {
    download(file.name, file.bytes);
  }
  $('messages').textContent = run.messages ||
      (run.files.length ? `Saved ${run.files.map((f) => f.name).join(', ')}.` : '');
}

function showExportRows() {
  const format = $('format').value;
  for (const row of document.querySelectorAll('#export .row[data-for]')) {
    row.hidden = !row.dataset.for.split(' ').includes(format);
  }
  update();
}

function fillChoices() {
  const choices = vux.exportChoices();
  const add = (select, list, label) => {
    for (const entry of list) {
      const option = document.createElement('option');
      option.value = entry.name;
      option.textContent = label(entry);
      select.append(option);
    }
  };
  add($('format'), [{name: 'bit', title: 'bit'}].concat(choices.formats),
      (e) => (e.name === 'bit' ? 'Screen file (.bit)' : e.name === 'c' ? 'C source (.h)' :
              e.name === 'bin' ? 'Raw bytes (.bin)' : e.name.toUpperCase()));
  add($('c-style'), choices.cStyles, (e) => e.name);
  add($('preset'), choices.presets, (e) => `${e.name}: ${e.title}`);
  add($('layout'), choices.packings, (e) => e.name);
  showExportRows();
}

// Moving the picture: a drag in the preview, or the arrow keys on it.
function wirePreview() {
  const canvas = $('preview');
  let from = null;
  const screenPoint = (event) => {
    const box = canvas.getBoundingClientRect();
    return {x: Math.floor((event.clientX - box.left) * WIDTH / box.width),
            y: Math.floor((event.clientY - box.top) * HEIGHT / box.height)};
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (!opened) {
      return;
    }
    from = screenPoint(event);
    canvas.setPointerCapture(event.pointerId);
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!from) {
      return;
    }
    const to = screenPoint(event);
    if (to.x !== from.x || to.y !== from.y) {
      vux.moveBy(to.x - from.x, to.y - from.y);
      from = to;
      syncPlacement();
    }
  });
  const stop = () => { from = null; };
  canvas.addEventListener('pointerup', stop);
  canvas.addEventListener('pointercancel', stop);
  canvas.addEventListener('keydown', (event) => {
    const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
    if (!opened || !(event.key in steps)) {
      return;
    }
    event.preventDefault();
    const [dx, dy] = steps[event.key];
    const step = event.shiftKey ? 8 : 1;
    vux.moveBy(dx * step, dy * step);
    syncPlacement();
  });
}

function syncPlacement() {
  $('placement').value = String(vux.settings().placement);
  update();
}

async function takeDropOrPaste(items) {
  const file = [...items].find((f) => f instanceof File);
  if (!file) {
    return;
  }
  // A pasted picture has no name of its own; its type names its kind.
  const name = file.name && file.name !== 'image.png' ? file.name :
      `pasted.${(file.type.split('/')[1] || 'png').replace('jpeg', 'jpg')}`;
  await openFile(file, name);
}

function wire() {
  $('file').addEventListener('change', () => {
    if ($('file').files.length) {
      openFile($('file').files[0]);
    }
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    takeDropOrPaste(event.dataTransfer.files);
  });
  document.addEventListener('paste', (event) => {
    if (event.clipboardData && event.clipboardData.files.length) {
      event.preventDefault();
      takeDropOrPaste(event.clipboardData.files);
    }
  });
  $('placement').addEventListener('change', () => {
    vux.setPlacement(Number($('placement').value));
    update();
  });
  for (const id of ['brightness', 'contrast', 'gamma', 'threshold', 'dither', 'invert']) {
    $(id).addEventListener('input', sendTone);
  }
  $('reset').addEventListener('click', () => {
    vux.reset();
    showSettings();
    update();
  });
  $('copy-options').addEventListener('click', () => {
    navigator.clipboard.writeText($('options').value).catch(() => {
      $('options').select();
    });
  });
  for (const id of ['c-style', 'preset', 'layout', 'size']) {
    $(id).addEventListener('input', update);
  }
  $('format').addEventListener('change', showExportRows);
  $('export-button').addEventListener('click', exportNow);
  wirePreview();
}

wire();
VuxModule().then((module) => {
  vux = module;
  fillChoices();
  document.body.dataset.state = 'ready';
  setStatus('No picture open.');
}).catch((e) => {
  setStatus(`The page could not start: ${e}`);
});
