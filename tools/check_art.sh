#!/usr/bin/env bash
# Builds tools/art_check.cpp with the screens and the pictures and runs it
# under Wine: every screen variant is rendered (BMP files in the output
# folder) and checked against the templates, the colour check, the board
# reader's rules and the number boxes.
#   tools/check_art.sh [build folder] [--margins]     (default: build-simart)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-simart}
shift || true
out=$build/art_check
mkdir -p "$out/screens"
python3 "$root/tools/make_art.py"
x86_64-w64-mingw32-windres -I "$root" -O coff "$root/resources/sim_art.rc" "$out/sim_art.o"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -Wno-unused-parameter \
    -D_WIN32_WINNT=0x0601 -DWINVER=0x0601 -DNOMINMAX -DSTRICT -I "$root" \
    "$root/tools/art_check.cpp" "$root/sim/ScreenArt.cpp" "$root/sim/Bmp.cpp" \
    "$root/digits/GlyphRenderer.cpp" "$root/digits/GlyphTemplateTable.cpp" "$out/sim_art.o" \
    -static -static-libgcc -static-libstdc++ -lgdi32 -luser32 -lmsimg32 -o "$out/art_check.exe"
KORR_TESTENV=$build/testenv "$root/tools/wine-run" "$out/art_check.exe" "$@" "Z:$(echo "$out/screens" | tr / '\\')"
