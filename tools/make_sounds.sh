#!/usr/bin/env bash
# Generates every sound of the game into assets/sounds/ with sox and espeak-ng:
# voice lines, gunshots, hits, zombie voices, footsteps, rotor and pick-up chimes.
# Mono 22050 Hz 16-bit WAV. Re-run after changing a recipe; the output is committed.
set -euo pipefail
OUT="$(cd "$(dirname "$0")/.." && pwd)/assets/sounds"
mkdir -p "$OUT"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
RATE=22050
FMT=(-r "$RATE" -c 1 -b 16)

# A spoken line, roughened into a radio call.
voice() { # name pitch speed text
  espeak-ng -v en-us -p "$2" -s "$3" -w "$TMP/$1.raw.wav" "$4"
  sox "$TMP/$1.raw.wav" "${FMT[@]}" "$OUT/$1.wav" highpass 300 lowpass 3400 overdrive 8 gain -n -3
}

# A gunshot: a noise crack with a fast decay and a low thump under it.
gunshot() { # name length crack_lowpass thump_freq
  sox -n "${FMT[@]}" "$TMP/crack.wav" synth "$2" noise lowpass "$3" fade q 0.001 "$2" "$2"
  sox -n "${FMT[@]}" "$TMP/thump.wav" synth "$2" sine "$4" fade q 0.001 "$2" "$2" gain -4
  sox -m "$TMP/crack.wav" "$TMP/thump.wav" "$OUT/$1.wav" gain -n -1
}

# A zombie voice: a gliding sawtooth growl shaped by noise and a tremolo.
growl() { # name length from_hz to_hz tremolo_hz
  sox -n "${FMT[@]}" "$TMP/tone.wav" synth "$2" sawtooth "$3:$4" tremolo "$5" 60 \
    lowpass 900 overdrive 12
  sox -n "${FMT[@]}" "$TMP/breath.wav" synth "$2" brownnoise lowpass 700 gain -10
  sox -m "$TMP/tone.wav" "$TMP/breath.wav" "$OUT/$1.wav" fade t 0.05 "$2" 0.25 gain -n -2
}

voice wave_begin 35 150 "Warning. Wave incoming."
voice wave_countdown 40 120 "Three. Two. One."
voice wave_go 45 150 "Go!"

gunshot pistol_shot 0.18 5000 110
gunshot rifle_shot 0.14 7000 90
gunshot turret_shot 0.22 4000 70
gunshot heli_gun 0.10 6000 60

# Bullet hitting flesh: a short wet thud.
sox -n "${FMT[@]}" "$OUT/bullet_hit.wav" synth 0.12 brownnoise lowpass 600 fade q 0.002 0.12 0.1 gain -n -3
# Two more hits: a duller slap and a sharper crack into bone. The bullet picks among all but
# the last clip of its list, so the third is there for when the list grows.
sox -n "${FMT[@]}" "$OUT/bullet_hit_1.wav" synth 0.10 brownnoise lowpass 450 overdrive 6 fade q 0.002 0.10 0.08 gain -n -3
sox -n "${FMT[@]}" "$OUT/bullet_hit_2.wav" synth 0.09 pinknoise lowpass 1800 highpass 200 fade q 0.001 0.09 0.07 gain -n -4
# Kill confirmation: a falling two-tone sting.
sox -n "${FMT[@]}" "$TMP/k1.wav" synth 0.12 square 880 gain -12
sox -n "${FMT[@]}" "$TMP/k2.wav" synth 0.22 square 587 gain -12 fade q 0 0.22 0.15
sox "$TMP/k1.wav" "$TMP/k2.wav" "$OUT/zombie_killed.wav" gain -n -6

growl zombie_damage_0 0.5 140 90 18
growl zombie_damage_1 0.45 170 110 22
growl zombie_damage_2 0.55 120 80 15
growl zombie_death_0 1.2 130 50 8
growl zombie_death_1 1.0 160 60 10
growl zombie_death_2 1.4 110 40 6
growl zombie_random_0 0.9 100 120 5
growl zombie_random_1 0.8 90 110 7
growl zombie_random_2 1.0 115 95 4

# Footsteps: two soft thumps a run cycle apart, made to loop.
sox -n "${FMT[@]}" "$TMP/step.wav" synth 0.06 brownnoise lowpass 400 fade q 0.002 0.06 0.05
sox -n "${FMT[@]}" "$TMP/gap.wav" trim 0 0.24
sox "$TMP/step.wav" "$TMP/gap.wav" "$TMP/step.wav" "$TMP/gap.wav" "$OUT/run_loop.wav" gain -n -6

# Helicopter rotor: a pulsing low rumble, made to loop.
sox -n "${FMT[@]}" "$OUT/heli_rotor_loop.wav" synth 2.0 brownnoise lowpass 300 tremolo 11 90 gain -n -4

# Pick-ups and UI.
sox -n "${FMT[@]}" "$OUT/pickup_gold.wav" synth 0.08 sine 1320 : synth 0.16 sine 1760 fade q 0 0.16 0.12 gain -n -6
sox -n "${FMT[@]}" "$OUT/pickup_heal.wav" synth 0.35 sine 523:1046 fade q 0.01 0.35 0.2 gain -n -6
sox -n "${FMT[@]}" "$OUT/button_click.wav" synth 0.03 square 2000 fade q 0 0.03 0.025 gain -n -10
sox -n "${FMT[@]}" "$OUT/shop_open.wav" synth 0.12 sine 660 : synth 0.12 sine 880 : synth 0.2 sine 990 fade q 0 0.2 0.15 gain -n -6
sox -n "${FMT[@]}" "$OUT/day_break.wav" synth 1.5 sine 220:440 sine 330:660 fade q 0.3 1.5 0.8 gain -n -8

echo "sounds written to $OUT"
