// The page around the web player (zephrin.js / zephrin.wasm): loads the game, draws the picture,
// holds the toolbar, the dialogs and the sound output.
//
// Contract with the browser tests (they rely on exactly this):
// - Files: index.html, page.js, page.css, constants.js (the numbers shared with the engine, made
//   from its headers by scripts/page-constants), zephrin.js, zephrin.wasm and the module player
//   (chiptune3.js, chiptune3.worklet.js, libopenmpt.worklet.js) in one folder; the game is
//   Data.bin next to index.html, fetched from the same server.
// - URL fragment `#replay=FILE&freeze=N&scale=S`: FILE (the name of a file beside the page, nothing else; the input-script format of
//   `zephrin-tool run --input`) is played instead of the live controls, ticks counted from 0 as
//   `zephrin-tool run` counts them, as fast as the page can (no wait for a click or key);
//   after N ticks no more run and the canvas keeps that tick's frame (as `--png` writes it),
//   drawn at whole scale S (CSS size 320*S x 240*S, sharp pixels); then document.title ends with
//   " [frozen N]". `&audiolog=1` keeps every audio operation as a line of the headless audio
//   log (`zephrin-tool run --audio-log`) in window.zephrinAudioLog (an array of strings); a
//   frozen replay has shut the engine down as `zephrin-tool run` does at the end of its run, so
//   for the same N the two logs are equal line for line.
// - `#step=1`: the live controls (keys, pads, the on-screen controls) but no ticks except those
//   window.zephrinStep(N) asks for, and no wait for a click or key: tests hold a control over
//   known ticks and compare with `zephrin-tool run --input`.
// - On-screen controls: #pad (hidden while not shown) holds #pad-up, #pad-down, #pad-left,
//   #pad-right (the d-pad #pad-dpad; its directions are taken from the angle to its centre, so
//   a thumb between two arms holds both), #pad-a, #pad-b, #pad-c and #pad-start. Shown at start
//   on a touch screen (primary pointer coarse), hidden by a key or a pad's button or stick, shown
//   again by the next touch; never shown where the export turned them off (page.json
//   {"touchControls": false}) or in a replay.
// - window.zephrinTicks: ticks run so far. window.zephrinState: "loading", "waiting" (for the
//   click or key that lets sound start), "running", "frozen", "ended" (the game quit) or
//   "error". Errors show as text in #message (also those index.html finds before this script
//   runs: a page opened from a file, in a frame sandboxed without allow-same-origin, or at an
//   address without its last "/"). Notes that do not stop the game (module music that cannot
//   play) show in #note. The canvas is #screen.
// - The module player is fetched only when the game first loads a module.
// - Kept between visits, per game (the page's folder): the player's settings (Set Controls and
//   the Sound switch) in localStorage, as the desktop's settings file holds them, and the nine
//   save slots in IndexedDB (database "zephrin-states"). A replay or a stepped run reads and
//   writes no settings. Digits 1-9 pick a slot, F10 saves into it, F12 loads it, as on the
//   desktop; the toolbar's Saves button lists the slots with their pictures. What a slot key did
//   shows in #note and in window.zephrinSlotMessage.
// - The toolbar (#toolbar) stays below the picture where that costs no scale; else it lies over
//   the picture's foot and folds away while the game plays (body[data-toolbar="over"]), shown
//   again by the mouse, a touch outside the on-screen controls, or the keyboard's focus (Tab).
import { EventKind, Command, Dialog, ControlButtons, ControlBit } from './constants.js';

const screen = document.getElementById('screen');
const picture = screen.getContext('2d', { alpha: false });
// The frame's RGBA bytes where they lie in the runtime's memory (made again when the memory
// grows, which moves them).
let frameImage = null;
const stage = document.getElementById('stage');
const view = document.getElementById('view');
const message = document.getElementById('message');
const progress = document.getElementById('progress');
const startPrompt = document.getElementById('start');
const note = document.getElementById('note');
const toolbar = document.getElementById('toolbar');
const mainBox = document.querySelector('main');
// The toolbar lies over the picture (see layout) and is shown until `until`.
const Toolbar = { over: false, until: 0, timer: 0 };

// Event kinds and menu commands of the engine's shell (constants.js is made from its headers).
const kKindMenuCommand = EventKind.MenuCommand;
// The engine's name and version, as the build wrote them into index.html.
function engineVersion() {
  const meta = document.querySelector('meta[name="generator"]');
  return meta ? meta.content : '';
}

const kCommandReset = Command.Reset, kCommandAbout = Command.About,
  kCommandFullScreen = Command.FullScreen, kCommandControlSetup = Command.ControlSetup;

const params = {};
for (const part of location.hash.replace(/^#/, '').split('&')) {
  if (!part) continue;
  const eq = part.indexOf('=');
  const key = decodeURIComponent(eq < 0 ? part : part.slice(0, eq));
  params[key] = eq < 0 ? '' : decodeURIComponent(part.slice(eq + 1));
}
const replayMode = params.replay !== undefined && params.replay !== '';
const steppedMode = !replayMode && params.step === '1';
const fixedScale = Math.max(0, parseInt(params.scale || '0', 10) || 0);

window.zephrinTicks = 0;
window.zephrinAudioLog = [];
let runtimeReady = false;  // the engine runs and takes calls
let state = '';
function setState(s) {
  state = s;
  window.zephrinState = s;
  document.body.dataset.state = s;
  toolbarRefresh();
}
setState('loading');

function fail(text) {
  setState('error');
  progress.hidden = true;
  startPrompt.hidden = true;
  message.textContent = text;
  message.hidden = false;
  toolbarShow();
}

// A note over the picture that does not stop the game, shown for a while.
function showNote(text) {
  note.textContent = text;
  note.hidden = false;
  setTimeout(() => { note.hidden = true; }, 12000);
}

// --- The picture ----------------------------------------------------------------------------

// The largest whole multiple of 320x240 (in screen pixels) that fits the box, or the tests'
// fixed scale; where even 1x does not fit, the best fit.
function pictureSize(boxWidth, boxHeight) {
  if (fixedScale > 0) return [320 * fixedScale, 240 * fixedScale];
  const ratio = window.devicePixelRatio || 1;
  const whole = Math.floor(Math.min((boxWidth * ratio) / 320, (boxHeight * ratio) / 240));
  const scale = whole >= 1 ? whole / ratio : Math.max(0, Math.min(boxWidth / 320, boxHeight / 240));
  return [320 * scale, 240 * scale];
}

// The picture fills the stage; with the on-screen controls in portrait it sits on top at the
// size that leaves the controls their room below (the controls over the picture's sides in
// landscape need none). Where the toolbar below the picture would cost it a whole step of scale
// (a 640x480 frame: 2x with the toolbar over the picture, 1x below it), the toolbar lies over
// the picture's foot and folds away while the game plays.
function layout() {
  const portrait = !pad.hidden && window.innerHeight > window.innerWidth;
  document.body.dataset.pad = pad.hidden ? '' : portrait ? 'portrait' : 'landscape';
  let width, height, over = false;
  if (portrait) {
    const room = parseFloat(getComputedStyle(pad).fontSize) * kPadRoomEm;
    toolbarOver(false);
    [width, height] = pictureSize(stage.clientWidth, Math.max(0, stage.clientHeight - room));
    view.style.flex = 'none';
    view.style.height = height + 'px';
  } else {
    view.style.flex = '';
    view.style.height = '';
    if (document.fullscreenElement) {
      const box = view.getBoundingClientRect();
      [width, height] = pictureSize(box.width, box.height);
    } else {
      const whole = mainBox.getBoundingClientRect();
      const docked = pictureSize(whole.width, Math.max(0, whole.height - toolbar.offsetHeight));
      const full = pictureSize(whole.width, whole.height);
      over = full[1] > docked[1] + 0.5;
      [width, height] = over ? full : docked;
    }
    toolbarOver(over);
  }
  screen.style.width = width + 'px';
  screen.style.height = height + 'px';
}

// --- The toolbar over the picture ------------------------------------------------------------

function toolbarOver(on) {
  if (Toolbar.over === on) return;
  Toolbar.over = on;
  document.body.dataset.toolbar = on ? 'over' : '';
  toolbarRefresh();
}

// Shown while the game does not run, while it holds the keyboard's focus or the mouse, and for
// a while after the mouse moved or a finger touched the picture.
function toolbarRefresh() {
  const shown = !Toolbar.over || state !== 'running' || toolbar.contains(document.activeElement) ||
    toolbar.matches(':hover') || performance.now() < Toolbar.until;
  document.body.dataset.toolbarShown = shown ? '1' : '';
  clearTimeout(Toolbar.timer);
  if (shown && Toolbar.over && state === 'running') {
    Toolbar.timer = setTimeout(toolbarRefresh, Math.max(200, Toolbar.until - performance.now()));
  }
}

function toolbarShow(ms = 3000) {
  Toolbar.until = Math.max(Toolbar.until, performance.now() + ms);
  toolbarRefresh();
}

document.addEventListener('mousemove', () => toolbarShow(2500));
toolbar.addEventListener('focusin', () => toolbarRefresh());
toolbar.addEventListener('focusout', () => setTimeout(toolbarRefresh, 0));

// --- On-screen controls ---------------------------------------------------------------------

// Control bits as input scripts number them (the engine's Up ... Start).
const kPadUp = ControlBit.Up, kPadDown = ControlBit.Down, kPadLeft = ControlBit.Left,
  kPadRight = ControlBit.Right;
// The height the controls need below the picture in portrait, in em of #pad.
const kPadRoomEm = 12;

const pad = document.getElementById('pad');
const dpad = document.getElementById('pad-dpad');
const padButtons = [...pad.querySelectorAll('.pad-button')];
const padArms = [[kPadUp, 'pad-up'], [kPadDown, 'pad-down'], [kPadLeft, 'pad-left'],
  [kPadRight, 'pad-right']].map(([bit, id]) => [bit, document.getElementById(id)]);

function sessionNumber(key, low, high, fallback) {
  let value = NaN;
  try { value = parseFloat(sessionStorage.getItem(key)); } catch (err) { /* storage refused */ }
  return Number.isFinite(value) ? Math.min(high, Math.max(low, value)) : fallback;
}

const Pad = {
  allowed: !replayMode,  // and the export's page.json may say no
  touches: new Map(),    // the fingers down on the stage: identifier -> [x, y]
  bits: 0,               // the controls they hold, as the engine was last told
  size: sessionNumber('zephrin-pad-size', 0.6, 1.6, 1),
  opacity: sessionNumber('zephrin-pad-opacity', 0.2, 1, 0.6),
};

function padStyle() {
  pad.style.setProperty('--pad-size', Pad.size);
  pad.style.setProperty('--pad-opacity', Pad.opacity);
  layout();
}

// The controls under a finger at (x, y) (page coordinates). The d-pad reaches a little past its
// ring and gives each direction 60 degrees either side of its arm, so the 30 degrees between two
// arms hold both; a small middle holds none. A button reaches a fifth of its size past its edge.
function padControlsAt(x, y) {
  const ring = dpad.getBoundingClientRect();
  const radius = ring.width / 2;
  const dx = x - (ring.left + radius), dy = y - (ring.top + ring.height / 2);
  const distance = Math.hypot(dx, dy);
  if (distance <= radius * 1.3) {
    if (distance < radius * 0.15) return 0;
    const angle = (Math.atan2(dy, dx) * 180) / Math.PI;  // 0 right, 90 down
    const near = (arm) => Math.abs(((angle - arm + 540) % 360) - 180) < 60;
    return (near(-90) ? kPadUp : 0) | (near(90) ? kPadDown : 0) |
      (near(180) ? kPadLeft : 0) | (near(0) ? kPadRight : 0);
  }
  let bits = 0, best = Infinity;
  for (const button of padButtons) {
    const box = button.getBoundingClientRect();
    const margin = box.width / 5;
    if (x < box.left - margin || x > box.right + margin ||
        y < box.top - margin || y > box.bottom + margin) continue;
    const d = Math.hypot(x - (box.left + box.right) / 2, y - (box.top + box.bottom) / 2);
    if (d < best) {
      best = d;
      bits = Number(button.dataset.bit);
    }
  }
  return bits;
}

// Tells the engine what the fingers hold now: it adds those controls to the keys and the pad
// (src/platform/web/touch_controls.h), so the game cannot tell a finger from a key.
function padUpdate() {
  let bits = 0;
  if (!pad.hidden) {
    for (const [x, y] of Pad.touches.values()) bits |= padControlsAt(x, y);
  }
  if (bits === Pad.bits) return;
  Pad.bits = bits;
  if (runtimeReady) Module._zephrin_touch_controls(bits);
  for (const [bit, arm] of padArms) arm.classList.toggle('held', (bits & bit) !== 0);
  for (const b of padButtons) b.classList.toggle('held', (bits & Number(b.dataset.bit)) !== 0);
}

function padRelease() {
  Pad.touches.clear();
  padUpdate();
}

// Shown on a touch screen while no key or pad is in use.
function padShow(on) {
  on = on && Pad.allowed;
  if (on === !pad.hidden) return;
  pad.hidden = !on;
  if (!on) Pad.touches.clear();
  padUpdate();
  layout();
  if (on) requestAnimationFrame(padWatchGamepads);
}

// A pad's button or stick in use hides the controls (browsers show a pad only once it is used).
function padWatchGamepads() {
  if (pad.hidden) return;
  const pads = navigator.getGamepads ? navigator.getGamepads() : [];
  for (const g of pads) {
    if (g && g.connected && (g.buttons.some((b) => b.pressed) ||
        g.axes.some((a) => Math.abs(a) > 0.5))) {
      padShow(false);
      return;
    }
  }
  requestAnimationFrame(padWatchGamepads);
}

// A finger is owned by the element it began on: those that begin on the stage (picture and
// controls) are the game's, with no scrolling, zooming or long-press menu, and a tap lets sound
// start from inside its handler; a finger that began elsewhere (the toolbar) never holds a
// control, wherever it moves. Every finger's end releases what it held, and a finger the
// browser no longer lists (an end that went elsewhere) is dropped too.
function padTouches(event) {
  const owned = event.type === 'touchstart';
  const gone = event.type === 'touchend' || event.type === 'touchcancel';
  let mine = false;
  for (const t of event.changedTouches) {
    if (gone) {
      mine = Pad.touches.delete(t.identifier) || mine;
    } else if (owned || Pad.touches.has(t.identifier)) {
      Pad.touches.set(t.identifier, [t.clientX, t.clientY]);
      mine = true;
    }
  }
  const down = new Set([...event.touches].map((t) => t.identifier));
  for (const id of [...Pad.touches.keys()]) {
    if (!down.has(id)) Pad.touches.delete(id);
  }
  if (mine && event.cancelable) event.preventDefault();
  if (owned) {
    // A finger on the picture away from the controls shows the folded toolbar.
    const t = event.changedTouches[0];
    if (pad.hidden || padControlsAt(t.clientX, t.clientY) === 0) toolbarShow();
  }
  Sound.unlock();
  padUpdate();
}
stage.addEventListener('touchstart', padTouches, { passive: false });
for (const type of ['touchmove', 'touchend', 'touchcancel']) {
  window.addEventListener(type, padTouches, { capture: true, passive: false });
}
// No zoom gestures anywhere on the page: two fingers never pinch it (the page's CSS and its
// viewport say so too; Safari needs its gesture events held back).
document.addEventListener('touchmove', (event) => {
  if (event.touches.length > 1 && event.cancelable) event.preventDefault();
}, { passive: false });
for (const type of ['gesturestart', 'gesturechange']) {
  document.addEventListener(type, (event) => event.preventDefault(), { passive: false });
}
window.addEventListener('blur', () => padRelease());
window.addEventListener('pagehide', () => padRelease());
// The next touch anywhere brings the controls back; a key hides them.
document.addEventListener('touchstart', () => { if (dialog.hidden) padShow(true); },
  { capture: true, passive: true });
document.addEventListener('touchend', () => Sound.unlock(), { capture: true, passive: true });
window.addEventListener('keydown', () => {
  padShow(false);
  Sound.unlock();
}, true);
document.addEventListener('visibilitychange', () => { if (document.hidden) padRelease(); });

function padOptions() {
  const slider = (caption, key, low, high, get, set) => {
    const input = element('input', { type: 'range', min: low, max: high, step: 0.05,
      value: get() });
    input.addEventListener('input', () => {
      set(Number(input.value));
      try { sessionStorage.setItem(key, input.value); } catch (err) { /* storage refused */ }
      padStyle();
    });
    return element('label', {}, [caption, input]);
  };
  return element('fieldset', {}, [
    element('legend', { textContent: 'On-screen controls' }),
    slider('Size', 'zephrin-pad-size', 0.6, 1.6, () => Pad.size, (v) => { Pad.size = v; }),
    slider('Opacity', 'zephrin-pad-opacity', 0.2, 1, () => Pad.opacity,
      (v) => { Pad.opacity = v; }),
  ]);
}

if (window.ResizeObserver) new ResizeObserver(layout).observe(stage);
window.addEventListener('resize', layout);
padStyle();
padShow(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);

// --- Sound ----------------------------------------------------------------------------------

const Sound = {
  ctx: null,
  master: null,
  started: false,  // the click or key that browsers ask for has come (or autoplay is allowed)
  unlocked: false,
  enginePaused: false,
  soundOn: true,
  samples: new Map(),
  streams: new Map(),
  modules: new Map(),
  encoded: new Map(),
  tune: null,
  tuneReady: false,
  tuneCurrent: 0,
  tunePlaying: false,
  tunePending: null,

  open() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.ctx = new Context({ latencyHint: 'interactive' });
    this.master = this.ctx.createGain();
    this.master.connect(this.ctx.destination);
    this.ctx.suspend();
  },
  // The module player (1.8 MB, most of the page's weight) is fetched when the game first loads
  // a module. Modules play in an audio worklet, which browsers offer only in secure contexts
  // (https, or a server on this machine); elsewhere the page says that the music is silent.
  tuneLoading: null,
  loadTune() {
    if (this.tuneLoading || !this.ctx) return;
    if (!this.ctx.audioWorklet) {
      this.tuneLoading = Promise.resolve();
      showNote('The music of this game is silent here: it plays only on a secure page ' +
        '(an https:// address). Sound effects play.');
      return;
    }
    this.tuneLoading = import('./chiptune3.js').then(({ ChiptuneJsPlayer }) => {
      this.tune = new ChiptuneJsPlayer({ context: this.ctx, repeatCount: 0 });
      this.tune.gain.connect(this.master);
      this.tune.onInitialized(() => {
        this.tuneReady = true;
        if (this.tunePending) this.startTune(...this.tunePending);
        this.tunePending = null;
      });
      this.tune.onEnded(() => { this.tunePlaying = false; });
    }).catch((err) => {
      console.warn('module player unavailable:', err);
      this.tune = null;
      showNote('The music player (chiptune3.js) could not be loaded: the music is silent.');
    });
  },
  // Output runs while sound may start, the tab is visible, no dialog is open and the engine has
  // not paused it.
  update() {
    if (!this.ctx) return;
    // A dialog holds the game, and its sound (module music included) with it.
    const run = this.started && !document.hidden && !this.enginePaused && dialog.hidden;
    if (run && this.ctx.state !== 'running') this.ctx.resume().catch(() => {});
    if (!run && this.ctx.state === 'running') this.ctx.suspend().catch(() => {});
  },
  // Inside a tap's or a key's handler, where browsers (iOS Safari among them) let sound start:
  // resumes the output that was asked for before they allowed it.
  unlock() {
    if (!this.ctx || !this.started || this.ctx.state === 'running') return;
    this.update();
    if (!this.unlocked) {
      // Older iOS starts its output only once a sound was played from such a handler.
      this.unlocked = true;
      const silence = this.ctx.createBufferSource();
      silence.buffer = this.ctx.createBuffer(1, 1, 22050);
      silence.connect(this.ctx.destination);
      silence.start();
    }
  },
  setSound(on) {
    this.soundOn = on;
    if (this.master) this.master.gain.value = on ? 1 : 0;
  },

  // The engine's device (platform/web/web_audio.cpp).
  init() { return !!this.ctx; },
  shutdown() {
    for (const id of [...this.samples.keys()]) this.sampleFree(id);
    for (const id of [...this.streams.keys()]) this.streamStop(id);
    this.encoded.clear();
    if (this.tune && this.tunePlaying) this.tune.stop();
    this.tunePlaying = false;
    this.modules.clear();
  },
  floats(ptr, count) {
    return Module.HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count);
  },
  buffer(ptr, frames, channels, rate) {
    const buf = this.ctx.createBuffer(channels, frames, rate);
    const pcm = this.floats(ptr, frames * channels);
    for (let c = 0; c < channels; ++c) {
      const out = buf.getChannelData(c);
      for (let i = 0, j = c; i < frames; ++i, j += channels) out[i] = pcm[j];
    }
    return buf;
  },
  sampleCreate(id, ptr, frames, channels, rate) {
    const ctx = this.ctx;
    const s = {
      buf: this.buffer(ptr, frames, channels, rate),
      left: ctx.createGain(),
      right: ctx.createGain(),
      merge: ctx.createChannelMerger(2),
      split: channels > 1 ? ctx.createChannelSplitter(2) : null,
      source: null,
    };
    s.left.connect(s.merge, 0, 0);
    s.right.connect(s.merge, 0, 1);
    if (s.split) {
      s.split.connect(s.left, 0);
      s.split.connect(s.right, 1);
    }
    s.merge.connect(this.master);
    this.samples.set(id, s);
  },
  sampleFree(id) {
    const s = this.samples.get(id);
    if (!s) return;
    this.sampleStop(id);
    s.merge.disconnect();
    this.samples.delete(id);
  },
  // Volume 0-100; pan -100..100 turns the other side down in proportion, as the desktop does.
  sampleSet(id, volume, pan) {
    const s = this.samples.get(id);
    if (!s) return;
    const v = volume / 100;
    s.left.gain.value = v * (pan > 0 ? (100 - pan) / 100 : 1);
    s.right.gain.value = v * (pan < 0 ? (100 + pan) / 100 : 1);
  },
  samplePlay(id, loop, volume, pan) {
    const s = this.samples.get(id);
    if (!s) return;
    this.sampleStop(id);
    this.sampleSet(id, volume, pan);
    const src = this.ctx.createBufferSource();
    src.buffer = s.buf;
    src.loop = loop;
    if (s.split) {
      src.connect(s.split);
    } else {
      src.connect(s.left);
      src.connect(s.right);
    }
    src.onended = () => { if (s.source === src) s.source = null; };
    s.source = src;
    src.start();
  },
  samplePlaying(id) {
    const s = this.samples.get(id);
    return !!(s && s.source);
  },
  sampleStop(id) {
    const s = this.samples.get(id);
    if (!s || !s.source) return;
    const src = s.source;
    s.source = null;
    src.onended = null;
    try { src.stop(); } catch (err) { /* never started */ }
    src.disconnect();
  },
  streamStart(id, volume) {
    this.streamStop(id);
    const gain = this.ctx.createGain();
    gain.gain.value = volume / 100;
    gain.connect(this.master);
    this.streams.set(id, { gain, next: this.ctx.currentTime + 0.05, sources: new Set() });
  },
  streamQueued(id) {
    const st = this.streams.get(id);
    return st ? Math.max(0, st.next - this.ctx.currentTime) : 0;
  },
  streamPush(id, ptr, frames, channels, rate) {
    const st = this.streams.get(id);
    if (!st) return;
    const src = this.ctx.createBufferSource();
    src.buffer = this.buffer(ptr, frames, channels, rate);
    src.connect(st.gain);
    // Parts follow each other to the sample; after a gap (a stall) the next starts now.
    const at = Math.max(st.next, this.ctx.currentTime);
    src.start(at);
    st.next = at + frames / rate;
    st.sources.add(src);
    src.onended = () => st.sources.delete(src);
  },
  streamStop(id) {
    const st = this.streams.get(id);
    if (!st) return;
    for (const src of st.sources) {
      src.onended = null;
      try { src.stop(); } catch (err) { /* never started */ }
    }
    st.gain.disconnect();
    this.streams.delete(id);
  },
  // Streams the browser decodes itself (MP3, FLAC): played whole from one buffer.
  encodedLoad(id, ptr, length) {
    const entry = { buf: null };
    this.encoded.set(id, entry);
    this.ctx.decodeAudioData(Module.HEAPU8.slice(ptr, ptr + length).buffer)
      .then((buf) => { entry.buf = buf; }, () => {});
  },
  encodedFree(id) {
    this.streamStop(id);
    this.encoded.delete(id);
  },
  encodedPlay(id, loop, volume) {
    this.streamStart(id, volume);
    const entry = this.encoded.get(id), st = this.streams.get(id);
    if (!entry || !entry.buf) return;  // not decoded yet: silent
    const src = this.ctx.createBufferSource();
    src.buffer = entry.buf;
    src.loop = loop;
    src.connect(st.gain);
    const at = this.ctx.currentTime;
    src.start(at);
    st.next = loop ? Infinity : at + entry.buf.duration;
    st.sources.add(src);
    src.onended = () => st.sources.delete(src);
  },
  trackVolume(id, volume) {
    const st = this.streams.get(id);
    if (st) st.gain.gain.value = volume / 100;
    if (this.tune && this.tuneCurrent === id) this.tune.setVol(volume / 100);
  },
  moduleLoad(id, ptr, length) {
    this.modules.set(id, Module.HEAPU8.slice(ptr, ptr + length).buffer);
    this.loadTune();
  },
  moduleFree(id) {
    this.moduleStop(id);
    this.modules.delete(id);
  },
  startTune(id, loop, volume, seconds = 0) {
    if (!this.modules.has(id)) return;
    this.tune.setVol(volume / 100);
    this.tune.setRepeatCount(loop ? -1 : 0);
    this.tune.play(this.modules.get(id).slice(0));
    this.tune.currentTime = seconds;
    if (seconds > 0) this.tune.setPos(seconds);
  },
  modulePlay(id, loop, volume) {
    if (!this.modules.has(id)) return;
    this.tuneCurrent = id;
    this.tunePlaying = true;
    if (this.tune && this.tuneReady) {
      this.startTune(id, loop, volume);
    } else {
      this.tunePending = [id, loop, volume];
    }
  },
  modulePlaying(id) {
    return this.tuneCurrent === id && this.tunePlaying;
  },
  // Where the playing module is, in milliseconds (for a save state), and a move there (a loaded
  // one), also before the module player has come.
  modulePosition(id) {
    if (!this.modulePlaying(id)) return 0;
    if (this.tunePending) return Math.round((this.tunePending[3] || 0) * 1000);
    return Math.round((this.tune.currentTime || 0) * 1000);
  },
  moduleSeek(id, seconds) {
    if (!this.modulePlaying(id)) return;
    if (this.tunePending) {
      this.tunePending[3] = seconds;
    } else if (this.tune) {
      this.tune.currentTime = seconds;
      this.tune.setPos(seconds);
    }
  },
  moduleStop(id) {
    if (this.tuneCurrent !== id) return;
    this.tunePlaying = false;
    this.tunePending = null;
    if (this.tune) this.tune.stop();
  },
  setPaused(paused) {
    this.enginePaused = paused;
    this.update();
  },
};

// --- Dialogs --------------------------------------------------------------------------------

const dialog = document.getElementById('dialog');
const dialogTitle = document.getElementById('dialog-title');
const dialogBody = document.getElementById('dialog-body');
let dialogKind = '';
let controlsBody = null;

function openDialog(kind, title, body) {
  dialogKind = kind;
  dialogTitle.textContent = title;
  dialogBody.replaceChildren(body);
  dialog.hidden = false;
  padRelease();
  Sound.update();
  const first = dialog.querySelector('button.default');
  if (first) first.focus();
}

function closeDialog() {
  dialog.hidden = true;
  dialogKind = '';
  controlsBody = null;
  Module._zephrin_release_keys();
  Sound.update();
  screen.focus();
}

function element(tag, props = {}, children = []) {
  const el = document.createElement(tag);
  Object.assign(el, props);
  for (const child of children) el.append(child);
  return el;
}

function okButton(onClick) {
  const b = element('button', { textContent: 'OK', className: 'default' });
  b.addEventListener('click', onClick);
  return b;
}

// The engine's dialogs (About, Set Controls) are the engine's state: the page draws them and
// reports their buttons; the engine decides what each does and closes them (dialogClose).
function dialogCommand(id) {
  Module._zephrin_dialog_command(id, 0, 0, 0, 0, 0);
}

// The Set Controls dialog's buttons, with its check box and lists as they stand.
function controlsCommand(id) {
  const lists = controlsBody.querySelectorAll('select');
  const pad = controlsBody.querySelector('input[type=checkbox]').checked ? 1 : 0;
  Module._zephrin_dialog_command(id, pad, lists[0].selectedIndex, lists[1].selectedIndex,
    lists[2].selectedIndex, lists[3].selectedIndex);
}

// The control buttons' ids by caption, and in the engine's order of the controls: Up, Down,
// Left, Right, Button A, B, C, Start.
const controlId = Object.fromEntries(ControlButtons.map(([id, caption]) => [caption, id]));
const kControlOrder = ControlButtons.map(([id]) => id);

// Each control button shows the key its control is on now (page.css draws data-key under the
// caption).
function showControlKeys() {
  if (!controlsBody) return;
  const names = Module.ccall('zephrin_control_keys', 'string', [], []).split('\n');
  for (const b of controlsBody.querySelectorAll('button.control')) {
    b.dataset.key = names[kControlOrder.indexOf(Number(b.dataset.id))] || '(none)';
  }
}

function buildControls(useGamepad, buttons, prompt) {
  const control = (id, caption) => {
    const b = element('button', { textContent: caption, className: 'control' });
    b.dataset.id = id;
    b.addEventListener('click', () => controlsCommand(id));
    return b;
  };
  const cross = element('div', { className: 'cross' }, [
    element('span'), control(controlId.Up, 'Up'), element('span'),
    control(controlId.Left, 'Left'), element('span'), control(controlId.Right, 'Right'),
    element('span'), control(controlId.Down, 'Down'), element('span'),
  ]);
  const pad = element('input', { type: 'checkbox', checked: useGamepad, id: 'use-gamepad' });
  const rows = ['Button A', 'Button B', 'Button C', 'Start'].map((caption, i) => {
    const id = controlId[caption];
    const list = element('select');
    for (let n = 0; n < 10; ++n) list.append(element('option', { textContent: 'Button ' + n }));
    list.selectedIndex = buttons[i] >= 0 && buttons[i] < 10 ? buttons[i] : -1;
    return element('div', { className: 'button-row' }, [control(id, caption), list]);
  });
  const cancel = element('button', { textContent: 'Cancel' });
  cancel.addEventListener('click', () => controlsCommand(Dialog.ControlsCancel));
  const ok = okButton(() => controlsCommand(Dialog.ControlsOk));
  const body = element('div', { className: 'controls' }, [
    element('div', { className: 'player' }, [
      element('div', {}, [element('p', { textContent: 'Player 1' }), cross,
        element('label', {}, [pad, ' Use Gamepad'])]),
      element('div', { className: 'buttons' }, rows),
    ]),
    ...(Pad.allowed ? [padOptions()] : []),
    element('p', { className: 'prompt', textContent: prompt }),
    element('div', { className: 'actions' }, [ok, cancel]),
  ]);
  return body;
}

// Enter or Esc closes the About box and message boxes (the game's key handling keeps those keys
// from pressing the page's buttons). The Set Controls dialog reads every key itself.
window.addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' && event.key !== 'Escape') return;
  if (dialogKind === 'about') dialogCommand(event.key === 'Enter' ? Dialog.AboutOk : Dialog.Close);
  else if (dialogKind === 'message') closeDialog();
  else if (dialogKind === 'slots' && event.key === 'Escape') closeDialog();
});

// Esc closes the Set Controls dialog as Cancel does, except while it waits for a key (its own
// logic then takes Esc as "no key" and stays open).
window.addEventListener('keydown', (event) => {
  if (dialogKind !== 'controls' || event.key !== 'Escape' || event.repeat) return;
  if (/ESC to cancel/i.test(controlsBody.querySelector('.prompt').textContent)) return;
  controlsCommand(Dialog.ControlsCancel);
});

document.getElementById('dialog-close').addEventListener('click', () => {
  if (dialogKind === 'controls') controlsCommand(Dialog.Close);
  else if (dialogKind === 'about') dialogCommand(Dialog.Close);
  else closeDialog();
});

// --- What the engine calls (apps/zephrin-web/main.cpp, src/platform/web/) -------------------

const Zephrin = {
  audio: Sound,
  putFrame(ptr) {
    const memory = Module.HEAPU8.buffer;
    if (!frameImage || frameImage.data.buffer !== memory || frameImage.data.byteOffset !== ptr) {
      frameImage = new ImageData(new Uint8ClampedArray(memory, ptr, 320 * 240 * 4), 320, 240);
    }
    picture.putImageData(frameImage, 0, 0);
  },
  setTitle(title) {
    document.title = title;
    document.getElementById('game-title').textContent = title;
  },
  wantFullScreen: false,
  setFullScreen(on) {
    this.wantFullScreen = on;
    if (on && !document.fullscreenElement) {
      const request = stage.requestFullscreen ? stage.requestFullscreen() : Promise.reject();
      request.catch(() => {
        // Refused (no click or key just before): the shell goes back to the window.
        if (this.wantFullScreen) {
          this.wantFullScreen = false;
          pushCommand(kCommandFullScreen);
        }
      });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  },
  messageBox(text, caption) {
    openDialog('message', caption, element('div', {}, [
      element('p', { textContent: text }),
      element('div', { className: 'actions' }, [okButton(closeDialog)]),
    ]));
  },
  openAbout(description) {
    openDialog('about', 'About this game', element('div', {}, [
      element('p', { className: 'centred', textContent: 'Zephrin Engine 2008 Revision' }),
      element('p', { textContent: 'A data-driven engine for 2D platform games.' }),
      element('p', { className: 'version', textContent: engineVersion() }),
      element('p', { textContent: 'Game Description:' }),
      element('p', { className: 'description', textContent: description }),
      element('div', { className: 'actions' }, [okButton(() => dialogCommand(Dialog.AboutOk))]),
    ]));
  },
  controlsOpen(useGamepad, buttons, prompt) {
    controlsBody = buildControls(useGamepad, buttons, prompt);
    openDialog('controls', 'Set Controls', controlsBody);
    showControlKeys();
  },
  controlsPrompt(prompt) {
    if (controlsBody) controlsBody.querySelector('.prompt').textContent = prompt;
    showControlKeys();  // a key captured moves its control
  },
  dialogClose() {
    closeDialog();
  },
  // No ticks until the first click or key, while the tab is hidden, or while a dialog is open
  // (the desktop's dialogs are modal too).
  hold() {
    return state !== 'running' || document.hidden || !dialog.hidden;
  },
  setTicks(ticks) {
    window.zephrinTicks = ticks;
  },
  frozen(ticks) {
    document.title = document.title + ' [frozen ' + ticks + ']';
    setState('frozen');
  },
  ended() {
    setState('ended');
    message.textContent = 'The game has ended. Reload the page to play again.';
    message.hidden = false;
  },
  audioLog(line) {
    window.zephrinAudioLog.push(line);
  },
  replayError(text) {
    fail('Replay ' + params.replay + ': ' + text);
  },
  readSettings() {
    return Kept.read(Kept.settingsKey);
  },
  writeSettings(text) {
    Kept.write(Kept.settingsKey, text);
  },
  settingsProblem() {
    Kept.problem();
  },
};
window.Zephrin = Zephrin;

function pushCommand(command) {
  if (state === 'running') Module._zephrin_push_event(kKindMenuCommand, command);
}

document.addEventListener('fullscreenchange', () => {
  // Left with the browser's own key: the shell goes back to the window too.
  if (!document.fullscreenElement && Zephrin.wantFullScreen) {
    Zephrin.wantFullScreen = false;
    pushCommand(kCommandFullScreen);
  }
});

document.addEventListener('visibilitychange', () => Sound.update());

// --- What is kept between visits -------------------------------------------------------------

// The page's folder names the game: each game's settings and slots are its own.
const kGameFolder = new URL('./', location.href).pathname;

const Kept = {
  settingsKey: 'zephrin-settings:' + kGameFolder,
  soundKey: 'zephrin-sound:' + kGameFolder,
  reported: false,
  read(key) {
    try { return localStorage.getItem(key); } catch (err) { return null; }  // storage refused
  },
  write(key, text) {
    try {
      localStorage.setItem(key, text);
    } catch (err) {
      console.warn('the settings cannot be kept:', err);
    }
  },
  // A kept value that cannot be used is said once and ignored; the next change replaces it.
  problem() {
    if (this.reported) return;
    this.reported = true;
    const text = 'The settings kept for this game cannot be read; the defaults are used.';
    console.warn(text);
    showNote(text);
  },
};

// The Sound switch as it was left (a live run only).
function restoreSound() {
  const kept = Kept.read(Kept.soundKey);
  if (kept === 'off' && Sound.soundOn) toggleSound(false);
  else if (kept !== null && kept !== 'on' && kept !== 'off') Kept.problem();
}

// The nine save slots of this game in IndexedDB, each {bytes, picture (80x60 RGB), ticks}.
const kSlots = 9;
const kPictureWidth = 80, kPictureHeight = 60;
const Slots = {
  slot: 1,  // the one F10 and F12 act on
  db: null,
  open() {
    if (!this.db) {
      this.db = new Promise((resolve, reject) => {
        const request = indexedDB.open('zephrin-states', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('slots');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      this.db.catch(() => { this.db = null; });
    }
    return this.db;
  },
  async request(mode, act) {
    const db = await this.open();
    return new Promise((resolve, reject) => {
      const t = db.transaction('slots', mode);
      const request = act(t.objectStore('slots'));
      t.oncomplete = () => resolve(request.result);
      t.onerror = t.onabort = () => reject(t.error || new Error('refused'));
    });
  },
  key(n) { return kGameFolder + '#' + n; },
  get(n) { return this.request('readonly', (store) => store.get(this.key(n))); },
  put(n, record) { return this.request('readwrite', (store) => store.put(record, this.key(n))); },
};

function slotSaid(text) {
  window.zephrinSlotMessage = text;
  showNote(text);
}

function slotsUsable() {
  return runtimeReady && !replayMode && state === 'running';
}

function whyNot(err) {
  return (err && err.message) || String(err);
}

// The game as it stands into slot n (between two ticks: the page's handlers run between frames).
function saveSlot(n) {
  if (!slotsUsable()) return;
  const at = Module._zephrin_save_state();
  if (!at) return slotSaid('slot ' + n + ': cannot save here');
  const bytes = Module.HEAPU8.slice(at, at + Module._zephrin_state_size());
  const pictureAt = Module._zephrin_state_picture();
  const picture = Module.HEAPU8.slice(pictureAt, pictureAt + kPictureWidth * kPictureHeight * 3);
  const ticks = Module._zephrin_state_ticks();
  Slots.put(n, { bytes, picture, ticks }).then(
    () => slotSaid('slot ' + n + ': saved at tick ' + ticks),
    (err) => slotSaid('slot ' + n + ': cannot keep the state (' + whyNot(err) + ')'));
}

async function loadSlot(n) {
  let record;
  try {
    record = await Slots.get(n);
  } catch (err) {
    return slotSaid('slot ' + n + ': cannot read the kept states (' + whyNot(err) + ')');
  }
  if (!slotsUsable()) return;
  if (!record || !(record.bytes instanceof Uint8Array)) return slotSaid('slot ' + n + ' is empty');
  const at = Module._malloc(record.bytes.length);
  if (!at) return slotSaid('slot ' + n + ': not loaded: too large');
  Module.HEAPU8.set(record.bytes, at);
  const refused = Module.ccall('zephrin_load_state', 'string', ['number', 'number'],
    [at, record.bytes.length]);
  Module._free(at);
  slotSaid(refused ? 'slot ' + n + ': not loaded: ' + refused
    : 'slot ' + n + ': loaded, tick ' + window.zephrinTicks);
}

function pickSlot(n) {
  Slots.slot = n;
  Slots.get(n).then((record) => slotSaid('slot ' + n + (record ? ' (F12 loads it)' : ' (empty)')),
    () => slotSaid('slot ' + n));
}

// The desktop's slot keys, taken before the game sees them (digits are never its controls).
function slotKey(event) {
  if (!slotsUsable() || !dialog.hidden) return;
  if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own
  const digit = /^Digit([1-9])$/.exec(event.code);
  if (!digit && event.code !== 'F10' && event.code !== 'F12') return;
  event.preventDefault();
  event.stopImmediatePropagation();
  if (event.type !== 'keydown' || event.repeat) return;
  if (digit) pickSlot(Number(digit[1]));
  else if (event.code === 'F10') saveSlot(Slots.slot);
  else loadSlot(Slots.slot);
}
window.addEventListener('keydown', slotKey, true);
window.addEventListener('keyup', slotKey, true);

function slotPicture(record) {
  const canvas = element('canvas', { width: kPictureWidth, height: kPictureHeight });
  if (record && record.picture instanceof Uint8Array &&
      record.picture.length === kPictureWidth * kPictureHeight * 3) {
    const image = new ImageData(kPictureWidth, kPictureHeight);
    for (let i = 0, j = 0; i < record.picture.length; i += 3, j += 4) {
      image.data.set(record.picture.subarray(i, i + 3), j);
      image.data[j + 3] = 255;
    }
    canvas.getContext('2d').putImageData(image, 0, 0);
  }
  return canvas;
}

// The Saves dialog: each slot's picture and tick, with Save and Load.
async function openSlots() {
  if (!slotsUsable() || !dialog.hidden) return;
  const records = [];
  for (let n = 1; n <= kSlots; ++n) {
    try { records.push(await Slots.get(n)); } catch (err) { records.push(undefined); }
  }
  if (!dialog.hidden) return;
  const rows = records.map((record, i) => {
    const n = i + 1;
    const act = (what) => {
      const b = element('button', { textContent: what });
      b.addEventListener('click', () => {
        closeDialog();
        Slots.slot = n;
        if (what === 'Save') saveSlot(n);
        else loadSlot(n);
      });
      return b;
    };
    const shown = record && record.bytes;
    return element('li', { className: n === Slots.slot ? 'current' : '' }, [
      slotPicture(shown ? record : null),
      element('span', { textContent: 'Slot ' + n + (shown ? ', tick ' + record.ticks : ', empty') }),
      act('Save'), ...(shown ? [act('Load')] : []),
    ]);
  });
  const close = okButton(closeDialog);
  close.textContent = 'Close';
  openDialog('slots', 'Save states', element('div', {}, [
    element('p', { textContent: '1-9 pick a slot, F10 saves, F12 loads.' }),
    element('ol', { className: 'slots' }, rows),
    element('div', { className: 'actions' }, [close]),
  ]));
}

// --- The toolbar ----------------------------------------------------------------------------

// A click hands the keyboard back to the game; a button pressed from the keyboard (Enter or
// Space, a click with no mouse) keeps the focus, so that Tab goes on along the toolbar.
function toolbarButton(id, onClick) {
  const b = document.getElementById(id);
  b.addEventListener('click', (event) => {
    if (event.detail !== 0) {
      b.blur();
      screen.focus();
    }
    onClick(b);
  });
}
function toggleSound(keep = true) {
  const b = document.getElementById('tool-sound');
  Sound.setSound(!Sound.soundOn);
  b.textContent = Sound.soundOn ? 'Sound: on' : 'Sound: off';
  b.setAttribute('aria-pressed', Sound.soundOn ? 'true' : 'false');
  if (keep && !replayMode && !steppedMode) Kept.write(Kept.soundKey, Sound.soundOn ? 'on' : 'off');
}
toolbarButton('tool-fullscreen', () => pushCommand(kCommandFullScreen));
toolbarButton('tool-sound', () => toggleSound());
toolbarButton('tool-slots', openSlots);
toolbarButton('tool-controls', () => pushCommand(kCommandControlSetup));
toolbarButton('tool-reset', () => pushCommand(kCommandReset));
toolbarButton('tool-about', () => pushCommand(kCommandAbout));

// --- The keyboard around the game -----------------------------------------------------------

// The engine listens to keys on the window and holds back the browser's action for the game's
// keys (so arrows never scroll a page that embeds this one). These handlers come first and keep
// for the page: Tab (the focus moves between the game and the toolbar), Enter and Space on a
// focused button (they press it), Esc on the toolbar (back to the game) and F5 (the Sound
// button's key, where the desktop sets up its sound). The Set Controls dialog reads every key
// itself. The first key or click anywhere in the page gives the game the focus.
function pageKey(event) {
  if (dialogKind === 'controls') return;
  const down = event.type === 'keydown';
  const active = document.activeElement;
  if (down && dialog.hidden && (!active || active === document.body)) screen.focus();
  const target = event.target;
  const onButton = target instanceof HTMLElement && target.tagName === 'BUTTON' &&
    (toolbar.contains(target) || dialog.contains(target));
  let page = false;
  if (event.key === 'Tab') {
    page = true;
  } else if (onButton && (event.key === 'Enter' || event.key === ' ')) {
    page = true;
  } else if (event.key === 'Escape' && toolbar.contains(target)) {
    if (down) screen.focus();
    page = true;
  } else if (event.code === 'F5') {
    event.preventDefault();
    if (down && !event.repeat) toggleSound();
    page = true;
  }
  if (page) event.stopImmediatePropagation();
}
window.addEventListener('keydown', pageKey, true);
window.addEventListener('keyup', pageKey, true);
window.addEventListener('pointerdown', (event) => {
  if (dialog.hidden && !toolbar.contains(event.target)) screen.focus();
}, true);

// --- Loading --------------------------------------------------------------------------------

// A link to the page may come from anyone: the replay it names is fetched only when it is the
// plain name of a file in the page's own folder, never a URL, another folder or a dot file.
function isNameBesideThePage(name) {
  return /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(name) && name.length <= 255;
}

async function fetchBytes(name, onProgress) {
  let response;
  try {
    response = await fetch(name, { cache: 'no-cache' });
  } catch (err) {
    throw new Error(name + ' could not be loaded (no answer from the server)');
  }
  if (!response.ok) throw new Error(name + ' could not be loaded (' + response.status + ')');
  const total = Number(response.headers.get('Content-Length')) || 0;
  if (!response.body || !response.body.getReader) {
    return new Uint8Array(await response.arrayBuffer());
  }
  const reader = response.body.getReader();
  const parts = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    received += value.length;
    if (onProgress) onProgress(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const p of parts) {
    bytes.set(p, at);
    at += p.length;
  }
  return bytes;
}

// The runtime: zephrin.wasm fetched here (so that a missing one is named plainly), then
// zephrin.js, which instantiates it.
async function loadRuntime() {
  const wasm = await fetchBytes('zephrin.wasm');
  return new Promise((resolve, reject) => {
    window.Module = {
      canvas: screen,
      wasmBinary: wasm,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onRuntimeInitialized: () => resolve(),
      onAbort: (what) => {
        fail('The game stopped: ' + what);
        reject(new Error(String(what)));
      },
    };
    const script = document.createElement('script');
    script.src = 'zephrin.js';
    script.onerror = () => reject(new Error('zephrin.js could not be loaded'));
    document.body.append(script);
  });
}

function waitForGesture() {
  return new Promise((resolve) => {
    const go = () => {
      window.removeEventListener('keydown', go, true);
      window.removeEventListener('pointerdown', go, true);
      resolve();
    };
    window.addEventListener('keydown', go, true);
    window.addEventListener('pointerdown', go, true);
  });
}

// The export's settings for this game (page.json beside index.html; a page without one takes the
// defaults): {"touchControls": false} turns the on-screen controls off; "offline": true has the
// page kept for playing offline (sw.js); "pack": {"bytes": N, "crc32": "8 hex digits"} is what
// Data.bin was when exported, against which the download is checked.
async function readPageSettings() {
  try {
    const response = await fetch('page.json', { cache: 'no-cache' });
    if (!response.ok) return {};
    const settings = await response.json();
    if (settings.touchControls === false) {
      Pad.allowed = false;
      padShow(false);
    }
    return settings && typeof settings === 'object' ? settings : {};
  } catch (err) {
    return {};  // none, or unreadable: the defaults
  }
}

// CRC-32 (the one of zip and PNG) of a byte array.
function crc32(bytes) {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  let crc = 0xFFFFFFFF;
  for (let i = 0; i < bytes.length; ++i) crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
  return ((crc ^ 0xFFFFFFFF) >>> 0).toString(16).padStart(8, '0');
}

function byteCount(n) {
  return n.toLocaleString('en-US') + ' bytes';
}

// What is wrong with the downloaded pack against the export's record of it, or ''.
function packProblem(data, pack) {
  if (!pack || typeof pack.bytes !== 'number') return '';
  if (data.length < pack.bytes) {
    return 'Data.bin is cut short: ' + data.length.toLocaleString('en-US') + ' of ' +
      byteCount(pack.bytes) +
      ' arrived (' + Math.floor((100 * data.length) / pack.bytes) + ' %). Reload the page; if ' +
      'this stays, the server holds an incomplete copy: upload the game again.';
  }
  if (data.length !== pack.bytes || (pack.crc32 && crc32(data) !== pack.crc32)) {
    return 'Data.bin is corrupted: its contents differ from the game that was exported. ' +
      'Reload the page; if this stays, upload the game again.';
  }
  return '';
}

// The offline copy (sw.js, written by the export unless it was told not to): the page, the
// runtime and the game kept by the browser after the first visit, refreshed from the server
// whenever it answers.
function keepOffline(settings) {
  if (replayMode || steppedMode || !('serviceWorker' in navigator)) return;
  if (!settings.offline) {
    // Exported without it this time: an earlier export's copy of this folder goes.
    const scope = new URL('./', location.href).href;
    navigator.serviceWorker.getRegistration(scope).then((r) => {
      if (r && r.scope === scope) r.unregister();
    }).catch(() => {});
    return;
  }
  navigator.serviceWorker.register('sw.js').catch((err) => {
    console.warn('no offline copy:', err);
  });
}

async function main() {
  const runtime = loadRuntime();
  runtime.catch(() => {});
  const pageSettings = readPageSettings();
  let data, settings, replayText = '';
  try {
    data = await fetchBytes('Data.bin', (received, total) => {
      if (total > 0) progress.value = received / total;
    });
    settings = await pageSettings;
    const problem = packProblem(data, settings.pack);
    if (problem) throw new Error(problem);
    if (replayMode) {
      if (!isNameBesideThePage(params.replay)) {
        throw new Error('Replay ' + params.replay + ': only the name of a file beside the page ' +
                        'is taken (no URL, no folder)');
      }
      replayText = new TextDecoder().decode(await fetchBytes(params.replay));
    }
    await runtime;
  } catch (err) {
    fail(err.message);
    return;
  }
  keepOffline(settings);
  progress.hidden = true;
  Module.FS.mkdir('/game');
  Module.FS.writeFile('/game/Data.bin', data);
  const received = data.length;
  data = null;
  Sound.open();
  const freeze = params.freeze !== undefined ? parseInt(params.freeze, 10) : -1;
  const status = Module.ccall('zephrin_start', 'number',
    ['string', 'number', 'number', 'number'],
    [replayText, Number.isFinite(freeze) ? freeze : -1, params.audiolog === '1' ? 1 : 0,
      steppedMode ? 1 : 0]);
  if (status === 1) return fail('Data.bin is not a game pack');
  if (status === 2) return;  // the replay's error is shown
  if (status === 4) {
    return fail('Data.bin is cut short: only ' + byteCount(received) + ' arrived, less than ' +
      'its own table of contents lists. Reload the page; if this stays, upload the game again.');
  }
  if (status !== 0) return fail('The game could not start');
  runtimeReady = true;
  Module._zephrin_touch_controls(Pad.bits);
  if (steppedMode) window.zephrinStep = (count) => Module._zephrin_step(count);
  if (!replayMode && !steppedMode) restoreSound();
  if (replayMode || steppedMode) {
    Sound.started = true;
    Sound.update();
    setState('running');
    return;
  }
  // Browsers start sound after a click or a key; where they allow it at once, go on at once.
  if (Sound.ctx) {
    const tried = Sound.ctx.resume().catch(() => {});
    await Promise.race([tried, new Promise((done) => setTimeout(done, 300))]);
  }
  if (!Sound.ctx || Sound.ctx.state !== 'running') {
    setState('waiting');
    if (!pad.hidden) startPrompt.textContent = 'tap to start';
    startPrompt.hidden = false;
    await waitForGesture();
    startPrompt.hidden = true;
  }
  Sound.started = true;
  Sound.update();
  setState('running');
  screen.focus();
}

if (!window.zephrinHostProblem) main();
