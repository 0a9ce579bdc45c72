#!/usr/bin/env bash
# Builds the Debian package, installs it with apt-get as a user would, and
# uses the installed program: started through /usr/bin/lemvora from another
# folder inside a virtual X server, its window shows, F5 reaches the word's
# entry dialog (Quenlit found in the private folder) and F1 the help (the help
# file found there too). Run as root, on a machine the package may be
# installed on (CI runs it on bare Debian 12 and 13).
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(bash scripts/package.sh | tail -n 1)
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null
apt-get install -y -qq --no-install-recommends xvfb xauth xdotool xclip >/dev/null
echo "check-package: installed $(dpkg-query -W -f='${Package} ${Version}' lemvora)"

fail() { echo "check-package: $*" >&2; exit 1; }
private=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/lemvora
for f in /usr/bin/lemvora "$private"/{Lemvora,libquenlit.so,liblemvchart.so,libtavrin.so,libyestrel.so,libbramlet.so,libsindra.so,libcorvdll.so,Data/Lemvora.hlp} \
  /usr/share/applications/ru.lemvora.Lemvora.desktop /usr/share/metainfo/ru.lemvora.Lemvora.metainfo.xml \
  /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/lemvora.png /usr/share/doc/lemvora/Образец.rtf; do
  [[ -e $f ]] || fail "$f is not installed"
done
[[ $(readlink -f /usr/bin/lemvora) == "$private/Lemvora" ]] || fail "/usr/bin/lemvora does not lead to $private/Lemvora"

export DISPLAY=:57
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
work=$(mktemp -d)
trap 'kill "${program:-}" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
cd "$work"
lemvora /usr/share/doc/lemvora/Образец.rtf >"$work/log" 2>&1 &
program=$!

# The window whose title is Title, once it shows (30 s at most).
shown() { timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
main=$(shown 'Образец') || true
[[ -n $main ]] || { cat "$work/log" >&2; fail "the main window did not show"; }
echo "check-package: the main window shows"
# Without a window manager the program's windows take the focus themselves;
# keys go to the window that has it.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || true; }
focus "$main"
xdotool key F5
entry=$(shown 'Фоносемантика слова!') || true
[[ -n $entry ]] || { cat "$work/log" >&2; fail "F5 did not reach the word's entry dialog"; }
echo "check-package: F5 reaches the word's entry dialog"
xdotool key Escape
for _ in $(seq 100); do xdotool search --onlyvisible --name 'Фоносемантика слова!' >/dev/null 2>&1 || break; sleep 0.1; done
focus "$main"
xdotool key F1
help=$(shown 'Справка') || true
[[ -n $help ]] || { cat "$work/log" >&2; fail "F1 did not show the help"; }
focus "$help"
# Its text, through the clipboard: the help file's, not the window's note
# that the file is missing.
xdotool key ctrl+a ctrl+c
sleep 0.5
text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null || true)
[[ -n $text && $text != *'Справка недоступна'* ]] || fail "the help window shows no help: ${text:0:200}"
echo "check-package: F1 shows the help"
kill "$program"
echo "check-package: passed"
