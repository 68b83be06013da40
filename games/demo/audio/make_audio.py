#!/usr/bin/python3
"""Synthesizes the demo's sound: the meadow song (streamed OGG/Vorbis), the title and foundry
tune (a 4-channel tracker module of our own patterns and samples) and the sound effects (8-bit
unsigned mono 44,100 Hz WAV, the only kind the engine plays from a data pack).

Writes below games/demo/assets/: Music/Fernhollow.ogg (through a WAV and oggenc from
vorbis-tools), Music/Lantern.mod (the title), Music/Foundry.mod, Music/Orchard.mod (the bonus
stage), Music/Warden.mod (the warden's fight),
Music/Snuffwing.mod (the snuffwing's fight), Music/Embers.mod (the game-over screen),
SoundFX/*.wav.
Run: /usr/bin/python3 games/demo/audio/make_audio.py
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(os.path.dirname(HERE), "assets")
RATE = 44100

# ------------------------------------------------------------------ helpers


def note_hz(n):
    """MIDI note number to frequency."""
    return 440.0 * 2 ** ((n - 69) / 12)


NOTES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_note(s):
    """'C4', 'F#3', 'Bb2' -> MIDI number."""
    n = NOTES[s[0]]
    i = 1
    if s[i] == "#":
        n += 1
        i += 1
    elif s[i] == "b":
        n -= 1
        i += 1
    return n + 12 * (int(s[i:]) + 1)


# Peak levels: the mixer adds the music and every effect playing, so the song and two effects
# landing together on its loudest moment must stay below full scale (0.46 after encoding + 2 x 0.2 < 1); at
# 0.45 each, a spring and a seed on the song clipped. The song is gently compressed as well, so
# that its loudness sits near the effects' (it used to be about 12 dB under them, too faint to
# follow). The modules' sample volumes are set to the same measure.
PEAK = 0.2
SONG_PEAK = 0.42
SONG_DRIVE = 2.5


def write_wav8(path, samples):
    """Samples in -1..1 to 8-bit unsigned mono 44,100 Hz, scaled down to PEAK when louder."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    top = max(abs(v) for v in samples)
    if top > PEAK:
        samples = [v * PEAK / top for v in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 127 * s))) for s in samples))


def env(i, n, attack=0.005, release=0.05):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / (release * RATE)) if release > 0 else 1.0
    return a * r


# ------------------------------------------------------------------ sound effects


def sweep(f0, f1, dur, wave_kind="square", vol=0.6, vib=0.0):
    n = int(dur * RATE)
    out = []
    ph = 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        if vib:
            f *= 1 + vib * math.sin(2 * math.pi * 18 * i / RATE)
        ph += f / RATE
        x = ph % 1.0
        if wave_kind == "square":
            s = 1.0 if x < 0.5 else -1.0
        elif wave_kind == "triangle":
            s = 4 * abs(x - 0.5) - 1
        else:
            s = math.sin(2 * math.pi * x)
        out.append(s * vol * env(i, n, 0.002, dur * 0.4))
    return out


def tones(seq, wave_kind="square", vol=0.5):
    out = []
    for f, d in seq:
        out += sweep(f, f, d, wave_kind, vol)
    return out


def noise(dur, vol=0.6, decay=8.0, seed=1, lowpass=0.5):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out, y = [], 0.0
    for i in range(n):
        y += lowpass * (rnd.uniform(-1, 1) - y)
        out.append(y * vol * math.exp(-decay * i / n))
    return out


def chord(freqs, dur, vol):
    """Sine tones held together, fading out."""
    n = int(dur * RATE)
    return [sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) * vol / len(freqs)
            * math.exp(-3 * i / n) * min(1.0, i / 200) for i in range(n)]


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [max(-1.0, min(1.0, sum(t[i] for t in tracks if i < len(t)))) for i in range(n)]


def sound_effects():
    fx = {
        "Jump.wav": sweep(260, 720, 0.16, "square", 0.45),
        "Collect.wav": tones([(1318.5, 0.05), (1975.5, 0.16)], "square", 0.35),
        "Spring.wav": sweep(180, 900, 0.35, "triangle", 0.8, vib=0.12),
        "Hurt.wav": mix(sweep(600, 90, 0.35, "square", 0.45), noise(0.35, 0.3, 4, 2)),
        "Defeat.wav": mix(noise(0.3, 0.8, 6, 3, 0.35), sweep(400, 60, 0.2, "sine", 0.6)),
        "Goal.wav": tones([(523.3, 0.1), (659.3, 0.1), (784.0, 0.1), (1046.5, 0.12),
                           (784.0, 0.08), (1046.5, 0.4)], "square", 0.35),
        "Scatter.wav": mix(*[[0.0] * int(i * 0.035 * RATE) + sweep(1800 - i * 90, 1500 - i * 80,
                                                                     0.09, "square", 0.18)
                             for i in range(8)]),
        "Select.wav": tones([(880, 0.04), (1320, 0.05)], "square", 0.3),
        "Roll.wav": mix(noise(0.25, 0.5, 5, 4, 0.15), sweep(300, 500, 0.25, "triangle", 0.3)),
        # over the intro film: a rising major arpeggio that rings out on a chord
        "Sting.wav": mix(tones([(392.0, 0.09), (523.3, 0.09), (659.3, 0.09), (784.0, 0.09)],
                               "triangle", 0.5),
                         [0.0] * int(0.36 * RATE) + chord([523.3, 659.3, 784.0, 1046.5], 1.1,
                                                           0.22)),
        # a life: a lantern lit, two bright bells over a warm chord
        "Life.wav": mix(tones([(784.0, 0.1), (1046.5, 0.1), (1568.0, 0.35)], "triangle", 0.5),
                        chord([392.0, 523.3, 659.3], 0.7, 0.18)),
        # one step of the goal's tally
        "Tick.wav": tones([(1568.0, 0.025)], "square", 0.3),
        # the tally's end: a short fanfare in the meadow song's key
        "Tally.wav": mix(tones([(523.3, 0.12), (523.3, 0.06), (659.3, 0.12), (784.0, 0.12),
                                (659.3, 0.08), (784.0, 0.1), (1046.5, 0.5)], "square", 0.3),
                         [0.0] * int(0.6 * RATE) + chord([261.6, 329.6, 392.0], 0.5, 0.2)),
    }
    for name, samples in fx.items():
        write_wav8(os.path.join(ASSETS, "SoundFX", name), samples)


# ------------------------------------------------------------------ the meadow song (OGG)

# 16 bars of 4/4 at 112 beats a minute; chords per bar and a melody in (note, beats) pairs.
BPM = 112
CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "F", "G", "C", "C"]
CHORD_NOTES = {"C": [48, 52, 55], "Am": [45, 48, 52], "F": [41, 45, 48], "G": [43, 47, 50],
               "Dm": [50, 53, 57], "Em": [40, 43, 47]}
MELODY = """
E5 1 G5 1 A5 1 G5 1 | E5 2 C5 1 D5 1 | F5 1 A5 1 C6 1 A5 1 | G5 3 - 1 |
E5 1 G5 1 A5 1 C6 1 | B5 1 A5 1 G5 1 E5 1 | F5 1 E5 1 D5 1 F5 1 | G5 2 B4 1 D5 1 |
C5 1 F5 1 A5 1 F5 1 | D5 1 G5 1 B5 1 G5 1 | E5 1 G5 1 B5 1 D6 1 | C6 2 A5 2 |
A5 1 G5 1 F5 1 A5 1 | G5 1 F5 1 E5 1 D5 1 | E5 1 D5 1 C5 1 D5 1 | C5 3 - 1
"""


def melody_events():
    ev, beat = [], 0.0
    for tok in MELODY.replace("|", " ").split():
        pass
    toks = MELODY.replace("|", " ").split()
    for i in range(0, len(toks), 2):
        n, d = toks[i], float(toks[i + 1])
        if n != "-":
            ev.append((beat, parse_note(n), d))
        beat += d
    return ev


def render_song():
    beat_s = 60.0 / BPM
    total_beats = len(CHORDS) * 4
    n = int(total_beats * beat_s * RATE)
    buf = [0.0] * n

    def add_tone(start_beat, midi, beats, vol, kind, vib=0.0, decay=1.5):
        s0 = int(start_beat * beat_s * RATE)
        length = int(beats * beat_s * RATE)
        f = note_hz(midi)
        ph = 0.0
        for i in range(length):
            j = s0 + i
            if j >= n:
                break
            ff = f * (1 + vib * math.sin(2 * math.pi * 5.5 * i / RATE)) if vib else f
            ph += ff / RATE
            x = ph % 1.0
            if kind == "pulse":
                s = 1.0 if x < 0.3 else -1.0
            elif kind == "tri":
                s = 4 * abs(x - 0.5) - 1
            else:
                s = math.sin(2 * math.pi * x) + 0.3 * math.sin(4 * math.pi * x)
            e = min(1.0, i / 300) * math.exp(-decay * i / RATE) * min(1.0, (length - i) / 600)
            buf[j] += s * vol * e

    for bar, ch in enumerate(CHORDS):
        notes = CHORD_NOTES[ch]
        root = notes[0] - 12
        for b in range(4):  # bass: root and fifth
            add_tone(bar * 4 + b, root if b % 2 == 0 else root + 7, 0.9, 0.28, "tri", decay=2.0)
        for k, m in enumerate(notes):  # soft arpeggio pad
            for half in range(8):
                add_tone(bar * 4 + half * 0.5, notes[(half + k) % 3] + 12, 0.45, 0.06, "sine",
                         decay=3.0)
                break
        for half in range(8):
            add_tone(bar * 4 + half * 0.5, notes[half % 3] + 12, 0.45, 0.09, "sine", decay=4.0)
    for start, midi, d in melody_events():
        add_tone(start, midi, d * 0.95, 0.16, "pulse", vib=0.004, decay=0.8)
    rnd = random.Random(9)
    for b in range(total_beats * 2):  # hats on eighths, kick on 1 and 3, snare on 2 and 4
        s0 = int(b * 0.5 * beat_s * RATE)
        for i in range(int(0.03 * RATE)):
            if s0 + i < n:
                buf[s0 + i] += rnd.uniform(-1, 1) * 0.05 * math.exp(-i / 300)
        if b % 4 == 0:
            for i in range(int(0.12 * RATE)):
                if s0 + i < n:
                    f = 120 * math.exp(-i / 2500) + 45
                    buf[s0 + i] += math.sin(2 * math.pi * f * i / RATE) * 0.35 * math.exp(-i / 3500)
        if b % 4 == 2:
            for i in range(int(0.1 * RATE)):
                if s0 + i < n:
                    buf[s0 + i] += rnd.uniform(-1, 1) * 0.15 * math.exp(-i / 1800)
    peak = max(abs(v) for v in buf) or 1.0
    # a soft knee: loud moments are rounded off, quiet ones come up
    squeezed = [math.tanh(SONG_DRIVE * v / peak) for v in buf]
    top = max(abs(v) for v in squeezed) or 1.0
    return [v / top * SONG_PEAK for v in squeezed]


def write_ogg(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "song.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(32767 * s)) for s in samples))
        # A fixed stream serial number: oggenc picks a random one otherwise, and the file would
        # differ on every run.
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "1", "-o", path, wav], check=True)


# ------------------------------------------------------------------ the tracker module (MOD)

# ProTracker period table, octaves 1-3 (C-1 = 856).
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def mod_period(name):
    """'C-2' style names; octave 1-3."""
    n = NOTES[name[0]] + (1 if name[1] == "#" else 0)
    return PERIODS[(int(name[2]) - 1) * 12 + n]


def mod_samples():
    """Our own instruments, 8-bit signed, one cycle or short hits (8287 Hz at C-2)."""
    def cycle(fn, length):
        return [fn(i / length) for i in range(length)]

    lead = cycle(lambda x: 0.6 if x < 0.25 else -0.6, 32) * 1
    bass = cycle(lambda x: (4 * abs(x - 0.5) - 1) * 0.9, 64)
    pad = cycle(lambda x: 0.5 * math.sin(2 * math.pi * x) + 0.25 * math.sin(6 * math.pi * x), 64)
    rnd = random.Random(4)
    kick = [math.sin(2 * math.pi * (90 * math.exp(-i / 700) + 40) * i / 8287) * math.exp(-i / 900)
            for i in range(1600)]
    snare = [rnd.uniform(-1, 1) * math.exp(-i / 500) * 0.8 for i in range(1400)]
    hat = [rnd.uniform(-1, 1) * math.exp(-i / 120) * 0.5 for i in range(400)]
    # (name, data, volume, loop start, loop length) ; loops in words
    # volumes (of 64) leave the four channels together about 5 dB below full scale: loud enough
    # beside the effects, with room for two of them
    return [("lead", lead, 22, 0, len(lead) // 2), ("bass", bass, 30, 0, len(bass) // 2),
            ("pad", pad, 17, 0, len(pad) // 2), ("kick", kick, 36, 0, 1),
            ("snare", snare, 27, 0, 1), ("hat", hat, 22, 0, 1)]


MOD_CHORDS = ["Am", "F", "C", "G", "Am", "F", "Dm", "Em"]
MOD_ROOT = {"Am": "A-1", "F": "F-1", "C": "C-2", "G": "G-1", "Dm": "D-2", "Em": "E-1"}
MOD_TRIAD = {"Am": ["A-2", "C-3", "E-3"], "F": ["F-2", "A-2", "C-3"], "C": ["C-2", "E-2", "G-2"],
             "G": ["G-2", "B-2", "D-3"], "Dm": ["D-2", "F-2", "A-2"], "Em": ["E-2", "G-2", "B-2"]}
MOD_TUNE = [  # one line per pattern half (32 rows), a note every 4 rows, '.' rests
    "E-3 . A-3 . C-3 B-2 A-2 .", "G-2 . A-2 . C-3 . . .",
    "E-3 . G-3 . A-3 G-3 E-3 .", "D-3 . E-3 . G-3 . . .",
    "A-3 . G-3 . E-3 D-3 C-3 .", "D-3 . E-3 . A-2 . . .",
    "F-3 . E-3 . D-3 . C-3 .", "B-2 . C-3 . E-3 . . .",
]


# The warden's fight: the foundry's minor key, faster, with a restless melody over pounding drums.
WARDEN_CHORDS = ["Am", "Am", "F", "Em", "Am", "Dm", "Em", "Em"]
WARDEN_TUNE = [
    "A-2 C-3 E-3 A-3 G-3 E-3 C-3 E-3", "A-2 C-3 E-3 A-3 B-3 A-3 E-3 .",
    "F-2 A-2 C-3 F-3 E-3 C-3 A-2 C-3", "E-3 G-3 B-3 . E-3 . B-2 .",
    "A-3 G-3 E-3 C-3 E-3 G-3 A-3 .", "D-3 F-3 A-3 . F-3 D-3 A-2 .",
    "E-3 . G-3 . B-3 . G-3 .", "E-3 D-3 B-2 G-2 E-2 . . .",
]
# The snuffwing's fight: D minor, a fluttering line that circles round and down, like a moth
# round a flame, over light drums.
SNUFFWING_CHORDS = ["Dm", "Dm", "Am", "Em", "Dm", "F", "Em", "Am"]
SNUFFWING_TUNE = [
    "D-3 F-3 A-3 F-3 D-3 F-3 A-3 .", "D-3 E-3 F-3 E-3 D-3 . A-2 .",
    "C-3 E-3 A-3 E-3 C-3 E-3 A-3 .", "B-2 E-3 G-3 E-3 B-2 . G-2 .",
    "A-3 . F-3 . D-3 F-3 A-3 .", "C-3 . A-2 . F-2 A-2 C-3 .",
    "B-2 G-2 E-2 G-2 B-2 . E-3 .", "E-3 D-3 C-3 B-2 A-2 . . .",
]
# The game-over screen: slow, low and in a minor key; the lights gone out, for now.
EMBERS_CHORDS = ["Am", "Em", "F", "Em", "Dm", "Am", "Em", "Em"]
EMBERS_TUNE = [
    "E-3 . . . C-3 . B-2 .", "A-2 . . . . . . .",
    "C-3 . . . A-2 . G-2 .", "E-2 . . . . . . .",
    "F-2 . A-2 . D-3 . C-3 .", "A-2 . . . . . . .",
    "B-2 . . . G-2 . E-2 .", "E-2 . . . . . . .",
]


def mod_cell(sample, period, effect=0, param=0):
    return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF,
                  ((sample & 0x0F) << 4) | effect, param])


# The foundry: a driving minor tune over a pounding bass, faster and with more drums.
FOUNDRY_CHORDS = ["Em", "Em", "C", "Dm", "Em", "G", "Am", "Em"]
FOUNDRY_TUNE = [
    "E-3 E-3 G-3 E-3 B-2 . E-3 .", "D-3 . E-3 . G-3 A-3 G-3 .",
    "C-3 . E-3 G-3 E-3 . C-3 .", "D-3 F-3 A-3 . F-3 . D-3 .",
    "B-3 . A-3 G-3 E-3 . G-3 .", "B-2 . D-3 . G-3 . . .",
    "A-2 C-3 E-3 . A-3 G-3 E-3 .", "B-2 . E-3 . . . . .",
]
# The orchard: a light, quick tune of bright major chords.
ORCHARD_CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G"]
ORCHARD_TUNE = [
    "G-3 E-3 C-3 E-3 G-3 . C-3 .", "B-2 D-3 G-3 . D-3 . B-2 .",
    "C-3 E-3 A-3 . E-3 C-3 A-2 .", "A-2 C-3 F-3 . A-3 . F-3 .",
    "E-3 G-3 C-3 . G-3 E-3 C-3 .", "D-3 . G-3 . B-2 . D-3 .",
    "C-3 A-2 F-3 . C-3 . A-2 .", "B-2 . D-3 . G-3 . . .",
]


def build_mod(title="LANTERN TRAIL", chords=MOD_CHORDS, tunes=MOD_TUNE, speed=5,
              busy_drums=False, order=(0, 1, 2, 3, 1, 2, 3, 1)):
    samples = mod_samples()
    patterns = []
    for p in range(4):
        rows = []
        for r in range(64):
            half = r // 32
            chord = chords[(p * 2 + half) % len(chords)]
            cells = [mod_cell(0, 0)] * 4
            # channel 0: melody
            tune = tunes[(p * 2 + half) % len(tunes)].split()
            if r % 4 == 0:
                tok = tune[(r % 32) // 4]
                if tok != ".":
                    cells[0] = mod_cell(1, mod_period(tok))
            # channel 1: bass on beats, octave jumps on off-beats
            if r % 4 == 0:
                root = MOD_ROOT[chord]
                per = mod_period(root)
                if r % 8 == 4:
                    per = mod_period(root[:2] + str(min(3, int(root[2]) + 1)))
                cells[1] = mod_cell(2, per)
            # channel 2: pad arpeggio on every second row
            if r % 2 == 0:
                tri = MOD_TRIAD[chord]
                cells[2] = mod_cell(3, mod_period(tri[(r // 2) % 3]), 0xC, 24)
            # channel 3: drums (only from the second pattern on, so the song opens gently)
            if p > 0 or r >= 32:
                if r % 16 == 0 or r % 16 == 10 or (busy_drums and r % 8 == 0):
                    cells[3] = mod_cell(4, mod_period("C-2"))
                elif r % 8 == 4:
                    cells[3] = mod_cell(5, mod_period("C-2"))
                elif r % 2 == 0:
                    cells[3] = mod_cell(6, mod_period("C-3"), 0xC, 20)
            if r == 0 and p == 0:
                cells[3] = mod_cell(0, 0, 0xF, speed)  # ticks a row
            rows.append(b"".join(cells))
        patterns.append(b"".join(rows))
    order = list(order)
    head = title.encode().ljust(20, b"\0")
    infos = b""
    data = b""
    for i in range(31):
        if i < len(samples):
            name, pcm, vol, ls, ll = samples[i]
            raw = bytes((int(max(-1, min(1, v)) * 127)) & 0xFF for v in pcm)
            if len(raw) % 2:
                raw += b"\0"
            infos += name.encode().ljust(22, b"\0") + struct.pack(">HBBHH", len(raw) // 2, 0,
                                                                    vol, ls, ll)
            data += raw
        else:
            infos += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    song = bytes([len(order), 127]) + bytes(order + [0] * (128 - len(order))) + b"M.K."
    return head + infos + song + b"".join(patterns) + data


def main():
    sound_effects()
    os.makedirs(os.path.join(ASSETS, "Music"), exist_ok=True)
    with open(os.path.join(ASSETS, "Music", "Lantern.mod"), "wb") as f:
        f.write(build_mod())
    with open(os.path.join(ASSETS, "Music", "Foundry.mod"), "wb") as f:
        f.write(build_mod("FOUNDRY", FOUNDRY_CHORDS, FOUNDRY_TUNE, 4, True, (0, 1, 2, 3)))
    with open(os.path.join(ASSETS, "Music", "Orchard.mod"), "wb") as f:
        f.write(build_mod("ORCHARD", ORCHARD_CHORDS, ORCHARD_TUNE, 4, False, (0, 1, 2, 3)))
    with open(os.path.join(ASSETS, "Music", "Warden.mod"), "wb") as f:
        f.write(build_mod("WARDEN", WARDEN_CHORDS, WARDEN_TUNE, 3, True, (0, 1, 2, 3)))
    with open(os.path.join(ASSETS, "Music", "Snuffwing.mod"), "wb") as f:
        f.write(build_mod("SNUFFWING", SNUFFWING_CHORDS, SNUFFWING_TUNE, 4, False, (0, 1, 2, 3)))
    with open(os.path.join(ASSETS, "Music", "Embers.mod"), "wb") as f:
        f.write(build_mod("EMBERS", EMBERS_CHORDS, EMBERS_TUNE, 9, False, (0, 1)))
    if "--no-song" not in sys.argv:
        write_ogg(os.path.join(ASSETS, "Music", "Fernhollow.ogg"), render_song())


if __name__ == "__main__":
    main()
