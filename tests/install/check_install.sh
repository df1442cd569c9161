#!/usr/bin/env bash
# Installs the build into a temporary prefix (with a space in its path) and checks it as the
# desktop sees it: the programs and their program folder, the validated .desktop entries and
# AppStream data, the icons, the document type resolving to Quillmate, and the installed
# programs finding their data and leaving the document type to the install.
#   check_install.sh <build-dir> <project-version>
set -euo pipefail
BUILD="$(cd "$1" && pwd)"
VERSION="$2"
WORK="$(mktemp -d)"
# The build's list of installed files belongs to the user's own install (the README removes an
# install by it): keep it as it was.
MANIFEST="$BUILD/install_manifest.txt"
[ -f "$MANIFEST" ] && cp -p "$MANIFEST" "$WORK/manifest.saved"
restore() {
  if [ -f "$WORK/manifest.saved" ]; then cp -p "$WORK/manifest.saved" "$MANIFEST"; else rm -f "$MANIFEST"; fi
  rm -rf "$WORK"
}
trap restore EXIT
P="$WORK/pre fix"
ID=org.tallowby.Quillmate
TYPE=application/x-quillmate-document

fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "cmake --install"; }

# The programs: the ones for users, not the build's tools.
programs=(quillmate quillmate-suggest)
[ -x "$BUILD/bin/quillmate-intro" ] && programs+=(quillmate-intro)
for p in "${programs[@]}"; do [ -x "$P/bin/$p" ] || fail "bin/$p not installed"; done
for p in qm-data qm-convert qm-render-svg qm-word-pictures qm-panel-pictures; do
  [ ! -e "$P/bin/$p" ] || fail "bin/$p is a build tool and must not be installed"
done
[ "$(ls "$P/bin" | wc -l)" -eq "${#programs[@]}" ] || fail "unexpected files in bin/: $(ls "$P/bin")"

# The program folder: everything the build made, less what a run may have written there.
own_data='/Files/(pp\.qms|user\.dic|backups\.txt)$|^\./(Recovery|Documents)/|/Quillmate\.conf$'
(cd "$BUILD/share/quillmate" && find . -type f | grep -viE "$own_data" | sort) >"$WORK/built"
(cd "$P/share/quillmate" && find . -type f | sort) >"$WORK/installed"
diff -u "$WORK/built" "$WORK/installed" >&2 || fail "share/quillmate differs from the build's program folder"
for f in Files/A.qms Files/Advice.txt Gra/quillmate.svg Help; do
  [ -e "$P/share/quillmate/$f" ] || fail "share/quillmate/$f missing"
done
if [ -x "$BUILD/bin/quillmate-intro" ]; then
  [ -f "$P/share/quillmate/Intro.rtf" ] || fail "share/quillmate/Intro.rtf missing"
fi

# The desktop entries, the document type and the AppStream data.
entries=("$P/share/applications/$ID.desktop")
[ -x "$BUILD/bin/quillmate-intro" ] && entries+=("$P/share/applications/org.tallowby.QuillmateIntro.desktop")
for e in "${entries[@]}"; do
  [ -f "$e" ] || fail "$e missing"
  out="$(desktop-file-validate "$e" 2>&1)" || fail "desktop-file-validate $e: $out"
  if grep -q 'error:' <<<"$out"; then fail "desktop-file-validate $e: $out"; fi
done
grep -qxF "Exec=\"$P/bin/quillmate\" %f" "$P/share/applications/$ID.desktop" ||
  fail "the entry does not start the installed program: $(grep ^Exec "$P/share/applications/$ID.desktop")"
metainfo="$P/share/metainfo/$ID.metainfo.xml"
out="$(appstreamcli validate --no-net "$metainfo" 2>&1)" || fail "appstreamcli validate: $out"
release="$(grep -o '<release version="[^"]*"' "$metainfo" | head -n1 | cut -d'"' -f2)"
[ "$release" = "$VERSION" ] || fail "newest release in the AppStream data is $release, the project is $VERSION"
[ -f "$P/share/mime/packages/$ID.xml" ] || fail "mime package missing"

png_size() { # width x height from a PNG's header
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}
# The icons: the program's and the document's, drawn and at every size of the theme.
for kind_name in "apps/$ID" "mimetypes/application-x-quillmate-document"; do
  [ -f "$P/share/icons/hicolor/scalable/$kind_name.svg" ] || fail "scalable $kind_name missing"
  for s in 16 24 32 48 64 128 256; do
    png="$P/share/icons/hicolor/${s}x${s}/$kind_name.png"
    [ -f "$png" ] || fail "$png missing"
    size="$(png_size "$png")"
    [ "$size" = "${s}x${s}" ] || fail "$png is $size"
  done
done

# The desktop of a user who installed into this prefix: a .qmr file is a Quillmate document,
# and Quillmate opens it.
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache"
export XDG_DATA_HOME="$P/share" XDG_DATA_DIRS=/usr/share
mkdir -p "$HOME"
update-mime-database "$P/share/mime"
printf '{\\rtf1\\ansi A letter.\\par}\n' >"$WORK/x.qmr"
type="$(gio info -a standard::content-type "$WORK/x.qmr" | sed -n 's/^ *standard::content-type: //p')"
[ "$type" = "$TYPE" ] || fail "x.qmr is of type '$type'"
default_for_type() { gio mime "$TYPE" 2>&1 | sed -n 's/^Default application for .*: //p'; }
default="$(default_for_type)"
[ "$default" = "$ID.desktop" ] || fail "the default program for $TYPE is '$default'"

# The installed programs find their program folder beside their bin/.
suggestions="$(echo becos | "$P/bin/quillmate-suggest")"
grep -qw because <<<"$suggestions" || fail "quillmate-suggest from the install: '$suggestions'"
start_quillmate() { # a first start in a fresh settings folder, leaving when the window is up
  rm -rf "$XDG_CONFIG_HOME" && mkdir -p "$XDG_CONFIG_HOME/Tallowby"
  printf '[Quillmate]\nresult=False\n' >"$XDG_CONFIG_HOME/Tallowby/Quillmate.conf"
  QT_QPA_PLATFORM=offscreen QUILLMATE_EXIT_AFTER_START=1 XDG_RUNTIME_DIR="$WORK" \
    timeout 120 "$P/bin/quillmate" >"$WORK/run.log" 2>&1 || { cat "$WORK/run.log" >&2; fail "the installed quillmate did not start"; }
}
# With the install's entry in view, the program writes none of its own.
start_quillmate
[ ! -e "$P/share/applications/quillmate.desktop" ] || fail "a first run beside the install wrote its own entry"
[ ! -e "$P/share/mime/packages/quillmate.xml" ] || fail "a first run beside the install wrote its own mime package"
# Without it (the install's share/ not among the desktop's folders), it registers itself.
export XDG_DATA_HOME="$WORK/data"
start_quillmate
own="$XDG_DATA_HOME/applications/quillmate.desktop"
[ -f "$own" ] || fail "a first run on its own wrote no entry"
grep -qxF "Exec=\"$P/bin/quillmate\" %f" "$own" || fail "own entry: $(grep ^Exec "$own")"
out="$(desktop-file-validate "$own" 2>&1)" || fail "desktop-file-validate $own: $out"
type="$(gio info -a standard::content-type "$WORK/x.qmr" | sed -n 's/^ *standard::content-type: //p')"
[ "$type" = "$TYPE" ] || fail "with the program's own registration, x.qmr is of type '$type'"
default="$(default_for_type)"
[ "$default" = "quillmate.desktop" ] || fail "with the program's own registration, the default is '$default'"
echo "installed and checked in $P"
