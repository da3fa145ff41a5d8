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

let vux = null;       // the module, once loaded
let opened = false;   // a picture is open
let editing = false;  // the pixel editor is open
let pointerStatus = '';  // where the pointer is, while it is over the screen
let cropping = null;  // the rectangle being dragged to crop to: {from, to} in screen pixels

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

// Every frame of an animated GIF or WebP, with its duration in milliseconds,
// through the browser's ImageDecoder (WebCodecs): its frames come whole
// (drawn on the canvas as the browser shows them), unpremultiplied and without
// colour management, and VideoFrame.copyTo hands over their exact 8-bit
// RGBA values, with no canvas between. Other kinds, and a browser without
// ImageDecoder, give the first frame through createImageBitmap.
async function decodeFrames(bytes, type) {
  if (typeof ImageDecoder === 'undefined' || !['image/gif', 'image/webp'].includes(type) ||
      !(await ImageDecoder.isTypeSupported(type))) {
    const frame = await decodeInBrowser(new Blob([bytes], {type}));
    return [{...frame, duration: -1}];
  }
  const decoder = new ImageDecoder({data: bytes, type, premultiplyAlpha: 'none',
                                    colorSpaceConversion: 'none'});
  try {
    await decoder.tracks.ready;
    await decoder.completed;
    const track = decoder.tracks.selectedTrack;
    const frames = [];
    for (let index = 0; index < track.frameCount; ++index) {
      const {image} = await decoder.decode({frameIndex: index});
      try {
        const width = image.displayWidth;
        const height = image.displayHeight;
        const rgba = new Uint8Array(width * height * 4);
        await image.copyTo(rgba, {format: 'RGBA', layout: [{offset: 0, stride: width * 4}]});
        // Microseconds; an animation's frames are timed, a still's are not.
        const duration = track.animated && image.duration !== null
                             ? Math.round(image.duration / 1000) : -1;
        frames.push({width, height, rgba, duration});
      } finally {
        image.close();
      }
    }
    return frames;
  } finally {
    decoder.close();
  }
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
      const frames = await decodeFrames(bytes, BROWSER_KINDS[extensionOf(name)]);
      for (const frame of frames) {
        vux.addFrame(frame.width, frame.height, frame.rgba, frame.duration);
      }
      caveat = frames.map((frame) => browserCaveat(bytes, frame.rgba)).find(Boolean) || '';
    } catch (e) {
      // No frames: the module says the picture is not valid.
      vux.clearFrames();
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
    text += ` ${picture.frames} frames; the first is the screen, all are in Frames.`;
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
  $('edit').disabled = false;
  stopPlaying();
  chosenFrame = 0;
  showSettings();
  update();
  clearTimeout(stripTimer);
  showStrip();
  document.body.dataset.state = 'open';
}

// The strip of frames: shown for an animation, each frame as vux convert
// makes it with the settings in force.
let strip = [];        // {pixels, duration} of each frame
let chosenFrame = 0;
let playTimer = null;
let stripTimer = null;

// The frames again once the settings have stopped changing for a moment:
// each is converted anew.
function scheduleStrip() {
  clearTimeout(stripTimer);
  stripTimer = setTimeout(showStrip, 150);
}

// A screen's pixels (one byte each, 1 black, rows from the top) on white,
// at zoom canvas pixels a pixel.
function paintPixels(canvas, pixels, zoom) {
  const context = canvas.getContext('2d');
  context.fillStyle = '#fff';
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = '#000';
  for (let i = 0; i < pixels.length; ++i) {
    if (pixels[i]) {
      context.fillRect((i % WIDTH) * zoom, Math.floor(i / WIDTH) * zoom, zoom, zoom);
    }
  }
}

function drawFrame() {
  const canvas = $('frame-view');
  paintPixels(canvas, strip[chosenFrame]?.pixels || [], canvas.width / WIDTH);
}

function frameText(index) {
  const duration = strip[index].duration;
  return `Frame ${index + 1}` + (duration >= 0 ? `, ${duration} ms` : '');
}

function chooseFrame(index) {
  chosenFrame = Math.max(0, Math.min(index, strip.length - 1));
  const items = $('strip').children;
  for (let i = 0; i < items.length; ++i) {
    items[i].setAttribute('aria-selected', i === chosenFrame ? 'true' : 'false');
  }
  if (items[chosenFrame]) {
    $('strip').setAttribute('aria-activedescendant', items[chosenFrame].id);
    items[chosenFrame].scrollIntoView({block: 'nearest'});
  }
  $('strip').dataset.chosen = String(chosenFrame);
  drawFrame();
}

function showStrip() {
  strip = opened && vux.picture().frames > 1 ? vux.frameStrip() : [];
  $('frames').hidden = strip.length < 2;
  const list = $('strip');
  list.replaceChildren(...strip.map((frame, index) => {
    const item = document.createElement('li');
    item.id = `frame-${index}`;
    item.setAttribute('role', 'option');
    item.textContent = frameText(index);
    item.addEventListener('click', () => chooseFrame(index));
    return item;
  }));
  chooseFrame(chosenFrame);
}

function stopPlaying() {
  if (playTimer !== null) {
    clearTimeout(playTimer);
    playTimer = null;
  }
  $('play').textContent = 'Play';
  $('play').setAttribute('aria-pressed', 'false');
}

// Each frame for its own duration (a frame of none as fast as browsers
// show it, 20 ms), looping.
function playNext() {
  const duration = strip[chosenFrame].duration;
  playTimer = setTimeout(() => {
    chooseFrame((chosenFrame + 1) % strip.length);
    playNext();
  }, duration > 0 ? Math.max(duration, 20) : duration === 0 ? 20 : 100);
}

function togglePlay() {
  if (playTimer !== null || strip.length < 2) {
    stopPlaying();
    return;
  }
  $('play').textContent = 'Stop';
  $('play').setAttribute('aria-pressed', 'true');
  playNext();
}

function stem(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

// Several files as one download: a zip named after the picture.
function downloadAll(files, what) {
  if (files.length === 1) {
    download(files[0].name, files[0].bytes);
    return;
  }
  download(`${stem(vux.picture().name)}-${what}.zip`, zipFiles(files));
}

function saveFrames() {
  if (!opened) {
    return;
  }
  const run = vux.runVux('convert', []);
  if (run.files.length) {
    downloadAll(run.files, 'frames');
  }
  $('messages').textContent = run.messages ||
      `Saved ${run.files.length} frames in ${stem(vux.picture().name)}-frames.zip.`;
}

function wireStrip() {
  $('play').addEventListener('click', togglePlay);
  $('save-frames').addEventListener('click', saveFrames);
  $('strip').addEventListener('keydown', (event) => {
    const moves = {ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1};
    if (event.key in moves) {
      chooseFrame(chosenFrame + moves[event.key]);
    } else if (event.key === 'Home') {
      chooseFrame(0);
    } else if (event.key === 'End') {
      chooseFrame(strip.length - 1);
    } else {
      return;
    }
    event.preventDefault();
  });
}

// The tone and quantising controls, by id, with the field of the module's
// settings each shows and sends: a checkbox's flag, the others' number.
const TONE_CONTROLS = {'brightness': 'brightness', 'contrast': 'contrast', 'gamma': 'gamma',
                       'auto-levels': 'autoLevels', 'threshold': 'threshold',
                       'sharpen': 'sharpen', 'dither': 'dither', 'bayer-size': 'bayerSize',
                       'linear': 'linear', 'serpentine': 'serpentine', 'invert': 'invert'};

// The controls from the module's settings (after an open or a Reset).
function showSettings() {
  const s = vux.settings();
  $('placement').value = String(s.placement);
  for (const [id, field] of Object.entries(TONE_CONTROLS)) {
    if ($(id).type === 'checkbox') {
      $(id).checked = s[field];
    } else {
      $(id).value = String(s[field]);
    }
  }
  $('crop').checked = s.cropped;
}

function showValues() {
  $('brightness-value').textContent = $('brightness').value;
  $('contrast-value').textContent = $('contrast').value;
  $('gamma-value').textContent = (Number($('gamma').value) / 100).toFixed(2);
  $('threshold-value').textContent = $('threshold').value;
  $('sharpen-value').textContent = $('sharpen').value;
}

// The screen at ZOOM device pixels a screen pixel; while editing, with the
// grid, the lines where the screen file's pages begin, the cell cursor and
// the selection.
const ZOOM = 8;
function drawScreen() {
  const canvas = $('preview');
  paintPixels(canvas, editing ? vux.editPixels() : vux.screenPixels(), ZOOM);
  const context = canvas.getContext('2d');
  if (!editing) {
    if (cropping) {
      const r = cropRectangle();
      context.lineWidth = 2;
      context.strokeStyle = '#e01b24';
      context.strokeRect(r.left * ZOOM + 1, r.top * ZOOM + 1, (r.right - r.left + 1) * ZOOM - 2,
                         (r.bottom - r.top + 1) * ZOOM - 2);
    }
    return;
  }
  const line = (x0, y0, x1, y1, colour) => {
    context.strokeStyle = colour;
    context.beginPath();
    context.moveTo(x0, y0);
    context.lineTo(x1, y1);
    context.stroke();
  };
  context.lineWidth = 1;
  if ($('grid').checked) {
    for (let x = 1; x < WIDTH; ++x) {
      line(x * ZOOM + 0.5, 0, x * ZOOM + 0.5, canvas.height, '#bbb');
    }
    for (let y = 1; y < HEIGHT; ++y) {
      line(0, y * ZOOM + 0.5, canvas.width, y * ZOOM + 0.5, '#bbb');
    }
  }
  for (let y = 8; y < HEIGHT; y += 8) {
    line(0, y * ZOOM + 0.5, canvas.width, y * ZOOM + 0.5, '#1a5fb4');
  }
  const state = vux.editState();
  context.lineWidth = 2;
  context.strokeStyle = '#e01b24';
  context.strokeRect(state.x * ZOOM + 1, state.y * ZOOM + 1, ZOOM - 2, ZOOM - 2);
  if (state.selection) {
    const r = state.selection;
    context.setLineDash([4, 3]);
    context.strokeStyle = '#26a269';
    context.strokeRect(r.left * ZOOM + 1, r.top * ZOOM + 1, (r.right - r.left) * ZOOM - 2,
                       (r.bottom - r.top) * ZOOM - 2);
    context.setLineDash([]);
  }
  $('edit-status').textContent = state.textFloating ? state.status : pointerStatus || state.status;
  $('edit-undo').disabled = !state.canUndo;
  $('edit-redo').disabled = !state.canRedo;
  $('edit-paste').disabled = !state.canPaste;
  $('tool').value = String(state.tool);
}

// The preview, the options line and the command after any change.
function update() {
  showValues();
  if (!opened) {
    return;
  }
  drawScreen();
  scheduleStrip();
  const edited = vux.screenState().edited;
  $('options').value = edited ? '' : vux.vuxOptions();
  $('options').placeholder = edited ? '(edited: export the screen file, then vux reads it)' : '';
  $('command').value = commandLine();
}

function sendTone() {
  if (!opened) {
    return;
  }
  const tone = {};
  for (const [id, field] of Object.entries(TONE_CONTROLS)) {
    tone[field] = $(id).type === 'checkbox' ? $(id).checked : Number($(id).value);
  }
  vux.setTone(tone);
  update();
}

// The rectangle being dragged, from its two corners, kept on the screen.
function cropRectangle() {
  const keep = (v, size) => Math.min(Math.max(v, 0), size - 1);
  return {left: keep(Math.min(cropping.from.x, cropping.to.x), WIDTH),
          top: keep(Math.min(cropping.from.y, cropping.to.y), HEIGHT),
          right: keep(Math.max(cropping.from.x, cropping.to.x), WIDTH),
          bottom: keep(Math.max(cropping.from.y, cropping.to.y), HEIGHT)};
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
  const state = vux.screenState();
  const name = state.edited ? state.editedName : vux.picture().name;
  const quoted = /^[\w.+-]+$/.test(name) ? name : `'${name.replaceAll("'", "'\\''")}'`;
  const options = state.edited ? '' : vux.vuxOptions();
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
  return `${stem(vux.picture().name)}.bit`;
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
  if (run.files.length) {
    downloadAll(run.files, $('format').value);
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
  canvas.addEventListener('contextmenu', (event) => {
    if (editing) {
      event.preventDefault();
    }
  });
  canvas.addEventListener('pointerdown', (event) => {
    if (!opened) {
      return;
    }
    canvas.setPointerCapture(event.pointerId);
    if (editing) {
      editPointerDown(screenPoint(event), event.button === 2);
      return;
    }
    if ($('crop').checked) {
      cropping = {from: screenPoint(event), to: screenPoint(event)};
      drawScreen();
      return;
    }
    from = screenPoint(event);
  });
  canvas.addEventListener('pointerleave', () => {
    pointerStatus = '';
  });
  canvas.addEventListener('pointermove', (event) => {
    if (editing) {
      const at = screenPoint(event);
      pointerStatus = vux.cellStatus(at.x, at.y);
      if (event.buttons) {
        vux.editMove(at.x, at.y);
      }
      drawScreen();
      return;
    }
    if (cropping) {
      cropping.to = screenPoint(event);
      drawScreen();
      return;
    }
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
  const stop = (event) => {
    from = null;
    if (cropping) {
      const {from: corner, to} = cropping;
      cropping = null;
      // A click without a drag crops nothing.
      if (event.type === 'pointerup' && (corner.x !== to.x || corner.y !== to.y)) {
        vux.cropTo(corner.x, corner.y, to.x, to.y);
      }
      syncPlacement();
      return;
    }
    if (editing) {
      const at = screenPoint(event);
      vux.editUp(at.x, at.y);
      drawScreen();
    }
  };
  canvas.addEventListener('pointerup', stop);
  canvas.addEventListener('pointercancel', stop);
  canvas.addEventListener('keydown', (event) => {
    if (editing) {
      editKey(event);
      return;
    }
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
  const s = vux.settings();
  $('placement').value = String(s.placement);
  $('crop').checked = $('crop').checked || s.cropped;
  update();
}

// The pixel editor on the screen as it is: Adjust and Export wait until OK
// or Cancel.
function setEditing(on) {
  editing = on;
  pointerStatus = '';
  $('edit-start').hidden = on;
  $('edit-ok').hidden = !on;
  $('edit-cancel').hidden = !on;
  $('edit-tools').hidden = !on;
  $('adjust').disabled = on;
  $('export').disabled = on;
  $('file').disabled = on;
  $('preview').setAttribute('aria-label', on ?
      'The screen being edited, 96 by 48 cells. Arrow keys move the cell cursor, Space flips it.' :
      'The screen, 96 by 48 pixels. Arrow keys move the picture.');
  $('preview-hint').hidden = on;
  update();
}

function editPointerDown(at, white) {
  if (Number($('tool').value) === TEXT_TOOL && vux.editState().textFloating) {
    // On the floating text a press moves it; elsewhere it puts it down.
    vux.editDown(at.x, at.y, true);
    drawScreen();
    return;
  }
  if (Number($('tool').value) === TEXT_TOOL) {
    vux.editSetCursor(at.x, at.y);
    placeText();
    return;
  }
  vux.editDown(at.x, at.y, !white);
  drawScreen();
}

const TEXT_TOOL = 7;
function placeText() {
  const state = vux.editState();
  const text = window.prompt(`Text to place at x ${state.x}, y ${state.y}:`, '');
  if (text) {
    vux.editWriteText(state.x, state.y, text);
  }
  drawScreen();
  $('preview').focus();
}

const TOOL_KEYS = {p: 0, l: 1, r: 2, f: 3, e: 4, b: 5, s: 6, t: 7};
function editKey(event) {
  const arrows = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1]};
  const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
  const control = event.ctrlKey || event.metaKey;
  let handled = true;
  if (key in arrows && !control && vux.editState().textFloating) {
    const [dx, dy] = arrows[key];
    const step = event.shiftKey ? 8 : 1;
    vux.editNudgeText(dx * step, dy * step);
  } else if (key === 'Enter' && vux.editState().textFloating) {
    vux.editPutTextDown();
  } else if (key in arrows) {
    const [dx, dy] = arrows[key];
    if (control) {
      vux.editShift(dx, dy);
    } else {
      vux.editMoveCursor(dx, dy);
    }
  } else if (key === ' ') {
    vux.editToggle();
  } else if (key === 'Enter' && Number($('tool').value) === TEXT_TOOL) {
    placeText();
  } else if (control && key === 'z') {
    if (event.shiftKey) {
      vux.editRedo();
    } else {
      vux.editUndo();
    }
  } else if (control && key === 'y') {
    vux.editRedo();
  } else if (control && key === 'a') {
    vux.editSelectAll();
  } else if (control && key === 'c') {
    vux.editCopy();
  } else if (control && key === 'v') {
    vux.editPaste();
  } else if (control && key === 'i') {
    vux.editInvert();
  } else if (key === 'Escape') {
    finishEditing(false);
  } else if (!control && !event.altKey && key in TOOL_KEYS) {
    vux.editTool(TOOL_KEYS[key]);
  } else {
    handled = false;
  }
  if (handled) {
    event.preventDefault();
    drawScreen();
  }
}

function finishEditing(apply) {
  vux.editFinish(apply);
  setEditing(false);
  $('edit-start').focus();
}

function wireEditor() {
  $('edit-start').addEventListener('click', () => {
    vux.editStart();
    setEditing(true);
    $('preview').focus();
  });
  $('edit-ok').addEventListener('click', () => finishEditing(true));
  $('edit-cancel').addEventListener('click', () => finishEditing(false));
  $('tool').addEventListener('change', () => {
    vux.editTool(Number($('tool').value));
    drawScreen();
  });
  const actions = {'edit-undo': 'editUndo', 'edit-redo': 'editRedo', 'edit-invert': 'editInvert',
                   'edit-select-all': 'editSelectAll', 'edit-copy': 'editCopy',
                   'edit-paste': 'editPaste'};
  for (const [id, call] of Object.entries(actions)) {
    $(id).addEventListener('click', () => {
      vux[call]();
      drawScreen();
    });
  }
  $('grid').addEventListener('change', drawScreen);
  wireFont();
}

// The Text tool's font: a file from the computer, read by the same C++ as vux.
const TEXT_SIZES = [8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32, 40, 48];
function wireFont() {
  for (const size of TEXT_SIZES) {
    const option = document.createElement('option');
    option.value = String(size);
    option.textContent = String(size);
    option.selected = size === 16;
    $('font-size').append(option);
  }
  const show = () => {
    $('font-title').textContent = vux.fontState().title;
  };
  $('font-file').addEventListener('change', async () => {
    const file = $('font-file').files[0];
    if (!file) {
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const message = vux.fontOpen(file.name, bytes, Number($('font-size').value));
    $('edit-status').textContent = message ? `${file.name}: ${message}` : '';
    show();
  });
  $('font-built-in').addEventListener('click', () => {
    vux.fontBuiltIn();
    show();
  });
  $('font-size').addEventListener('change', () => {
    const message = vux.fontSize(Number($('font-size').value));
    if (message) {
      $('edit-status').textContent = message;
    }
    show();
  });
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
  wireStrip();
  $('file').addEventListener('change', () => {
    if ($('file').files.length) {
      openFile($('file').files[0]);
    }
  });
  document.addEventListener('dragover', (event) => event.preventDefault());
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    if (!editing) {
      takeDropOrPaste(event.dataTransfer.files);
    }
  });
  document.addEventListener('paste', (event) => {
    if (!editing && event.clipboardData && event.clipboardData.files.length) {
      event.preventDefault();
      takeDropOrPaste(event.clipboardData.files);
    }
  });
  $('placement').addEventListener('change', () => {
    vux.setPlacement(Number($('placement').value));
    update();
  });
  for (const id of Object.keys(TONE_CONTROLS)) {
    $(id).addEventListener('input', sendTone);
  }
  // Checked, a drag on the screen crops; unchecked, the whole picture is used.
  $('crop').addEventListener('input', () => {
    if (opened && !$('crop').checked) {
      vux.clearCrop();
      update();
    }
  });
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
  wireEditor();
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
