#!/usr/bin/env bash
# The Debian package as a desktop meets it. `build` makes the package of this build tree with scripts/package and
# unpacks it; each other action checks one thing in what was unpacked, and says every problem it finds.
# Usage: package-test.sh ACTION WORK_DIR SOURCE_DIR BUILD_DIR
set -uo pipefail
action=$1 work=$2 source=$3 build=$4
root=$work/root
app=org.lockwell.Lockwell
sizes=(16 24 32 48 64 128 256)

problems=0
fail() {
  echo "FAIL: $*" >&2
  problems=$((problems + 1))
}
finish() {
  [ "$problems" -eq 0 ] && echo "package_$action: fine" && exit 0
  echo "package_$action: $problems problem(s)" >&2
  exit 1
}
# One line of a help text without the run of spaces Qt lays out; texts compare after that.
squeeze() { tr -s '[:space:]' ' ' | sed 's/ $//'; }

if [ "$action" != build ]; then
  deb=$(cat "$work/deb" 2>/dev/null) || { echo "no package was built" >&2; exit 1; }
fi

# The commands `lockwell-cli --help` lists.
cli_commands() {
  "$root/usr/bin/lockwell-cli" --help | awk '/^Commands:$/ { on = 1; next } on && /^  [^ ]/ { print $1 } on && /^$/ { exit }'
}

case $action in
build)
  rm -rf "$work" && mkdir -p "$work"
  deb=$(BUILD_DIR="$build" PACKAGE_DIR="$work/out" "$source/scripts/package") || exit 1
  echo "$deb" >"$work/deb"
  dpkg -x "$deb" "$root" || exit 1
  echo "built and unpacked $deb"
  exit 0
  ;;

control)
  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = lockwell ] || fail "package name: $(field Package)"
  [ "$(field Version)" = "$LOCKWELL_VERSION" ] || fail "version $(field Version), the project's is $LOCKWELL_VERSION"
  [ "$(field Section)" = utils ] || fail "section: $(field Section)"
  field Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^>]+>$' || fail "maintainer: $(field Maintainer)"
  [ -n "$(field Description)" ] || fail "no description"
  # The libraries the programs link, found by dpkg-shlibdeps.
  depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
  for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6network6 libssl3 libzip4; do
    grep -qxF "$library" <<<"$depends" || fail "Depends lacks $library: $(field Depends)"
  done
  # The desktop's own packages react to the files through their triggers: no maintainer scripts.
  scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -Ev '^$|^(control|md5sums)$')
  [ -z "$scripts" ] || fail "control files beyond control and md5sums: $scripts"
  ;;

files)
  expected=(usr/bin/lockwell usr/bin/lockwell-cli
    "usr/share/applications/$app.desktop" "usr/share/metainfo/$app.metainfo.xml"
    "usr/share/mime/packages/$app.xml" usr/share/man/man1/lockwell-cli.1.gz
    "usr/share/icons/hicolor/scalable/apps/$app.svg")
  for size in "${sizes[@]}"; do
    expected+=("usr/share/icons/hicolor/${size}x$size/apps/$app.png")
  done
  for file in "${expected[@]}"; do
    [ -f "$root/$file" ] || fail "missing $file"
  done
  for program in lockwell lockwell-cli; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
  done
  for size in "${sizes[@]}"; do
    picture=$root/usr/share/icons/hicolor/${size}x$size/apps/$app.png
    [ -f "$picture" ] || continue
    drawn=$(identify -format '%wx%h' "$picture")
    [ "$drawn" = "${size}x$size" ] || fail "the ${size}x$size icon is $drawn"
  done
  # Only the two programs: no test, benchmark or helper of the build.
  others=$(find "$root/usr/bin" -mindepth 1 ! -name lockwell ! -name lockwell-cli)
  [ -z "$others" ] || fail "more in usr/bin: $others"
  outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)
  [ -z "$outside" ] || fail "files outside usr/: $outside"
  strays=$(find "$root" -type f \( -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*_probe' \))
  [ -z "$strays" ] || fail "test or benchmark files installed: $strays"
  ;;

programs)
  help=$("$root/usr/bin/lockwell-cli" --help) || fail "lockwell-cli --help failed"
  grep -q '^Usage: lockwell-cli ' <<<"$help" || fail "lockwell-cli --help: $help"
  password=$("$root/usr/bin/lockwell-cli" generate --length 24) || fail "lockwell-cli generate failed"
  [ "${#password}" -eq 24 ] || fail "lockwell-cli generate --length 24 printed \"$password\""
  help=$("$root/usr/bin/lockwell" --help 2>&1) || fail "lockwell --help failed: $help"
  grep -q 'file' <<<"$help" || fail "lockwell --help names no file argument: $help"
  ;;

desktop)
  entry=$root/usr/share/applications/$app.desktop
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
  ! grep -Eq 'error|warning' <<<"$report" || fail "desktop-file-validate: $report"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  program=${exec_line%% *}
  [ -x "$root/usr/bin/$program" ] || fail "Exec=$exec_line: no usr/bin/$program"
  grep -Eq ' %[fFuU]( |$)' <<<"$exec_line" || fail "Exec=$exec_line passes no file"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  for size in "${sizes[@]}"; do
    [ -f "$root/usr/share/icons/hicolor/${size}x$size/apps/$icon.png" ] || fail "Icon=$icon: none at $size"
  done
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon=$icon: no scalable picture"
  # Every file type the package defines opens in the program: the launcher claims each, and the desktop's own
  # index of launchers by type names it.
  types=$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$root/usr/share/mime/packages/$app.xml" |
    sed 's/ *type="\([^"]*\)"/\1\n/g' | sed '/^$/d')
  [ -n "$types" ] || fail "the MIME file defines no type"
  scratch=$work/applications
  rm -rf "$scratch" && cp -r "$root/usr/share/applications" "$scratch"
  update-desktop-database "$scratch" || fail "update-desktop-database failed"
  for type in $types; do
    grep -q "^MimeType=.*$type;" "$entry" || fail "MimeType= lacks $type"
    grep -q "^$type=.*$app.desktop;" "$scratch/mimeinfo.cache" || fail "mimeinfo.cache does not open $type with us"
  done
  ;;

appstream)
  info=$root/usr/share/metainfo/$app.metainfo.xml
  appstreamcli validate --no-net "$info" || fail "appstreamcli validate"
  # The tree as a whole: the description, its launcher and its icons together.
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
  id=$(xmllint --xpath 'string(/component/id)' "$info")
  [ "$id" = "$app" ] || fail "component id $id"
  launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$info")
  [ -f "$root/usr/share/applications/$launchable" ] || fail "launchable $launchable is not installed"
  for binary in $(xmllint --xpath '/component/provides/binary/text()' "$info"); do
    [ -x "$root/usr/bin/$binary" ] || fail "provides binary $binary, not installed"
  done
  ;;

mime)
  definitions=$root/usr/share/mime/packages/$app.xml
  xmllint --noout "$definitions" || fail "xmllint $definitions"
  # The database the desktop builds from it recognises each extension.
  scratch=$work/mime
  rm -rf "$scratch" && mkdir -p "$scratch" && cp -r "$root/usr/share/mime/packages" "$scratch/"
  update-mime-database "$scratch" >/dev/null 2>&1 || fail "update-mime-database rejects $definitions"
  for pair in lwkd:application/x-lockwell-database lwke:application/x-lockwell-container \
    lwkx:application/x-lockwell-portable; do
    grep -qx "[0-9]*:${pair#*:}:\*\.${pair%%:*}" "$scratch/globs2" || fail "*.${pair%%:*} is not ${pair#*:}"
    [ -f "$scratch/${pair#*:}.xml" ] || fail "no description of ${pair#*:}"
  done
  ;;

manpage)
  page=$root/usr/share/man/man1/lockwell-cli.1.gz
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff warns: $warnings"
  shown=$(MANWIDTH=80 man -l "$page" 2>&1) || fail "man -l: $shown"
  grep -q 'LOCKWELL-CLI(1)' <<<"$shown" || fail "man -l shows no page: $shown"
  # Unhyphenated, wide and in plain ASCII, so the page's text compares with the help texts.
  text=$(zcat "$page" | groff -man -Tascii -rHY=0 -rLL=1000n -P-cbou | squeeze)
  commands=$(cli_commands)
  [ -n "$commands" ] || fail "lockwell-cli --help lists no commands"
  for command in $commands; do
    help=$("$root/usr/bin/lockwell-cli" "$command" --help)
    usage=$(head -n 1 <<<"$help" | sed 's/^Usage: //' | squeeze)
    grep -qF -- "$usage" <<<"$text" || fail "the page lacks: $usage"
    description=$(sed -n 2p <<<"$help" | squeeze)
    grep -qF -- "$description" <<<"$text" || fail "the page lacks the description of $command: $description"
    for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
      [ "$option" = --help ] && continue
      grep -qF -- "$option" <<<"$text" || fail "the page lacks $command $option"
    done
  done
  ;;

dpkg_root)
  # Installed the way dpkg installs it, into a root of its own; the libraries it depends on are the host's.
  target=$work/dpkg-root
  rm -rf "$target" && mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
  touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
  force=--force-depends
  [ "$(id -u)" -eq 0 ] || force=$force,not-root
  if ! output=$(dpkg --root="$target" "$force" --log=/dev/null -i "$deb" 2>&1); then
    [ "$(id -u)" -eq 0 ] || { echo "dpkg --root needs root here: $output"; exit 77; }
    fail "dpkg -i: $output"
  fi
  dpkg --root="$target" -s lockwell 2>/dev/null | grep -q '^Status: install ok installed' ||
    fail "lockwell is not installed in the root"
  unpacked=$(cd "$root" && find . -type f | sed 's|^\.||' | sort)
  installed=$(cd "$target" && find usr -type f | sed 's|^|/|' | sort)
  [ "$unpacked" = "$installed" ] || fail "dpkg -i installed other files than dpkg -x unpacks: $installed"
  "$target/usr/bin/lockwell-cli" --help >/dev/null || fail "the installed lockwell-cli does not start"
  dpkg --root="$target" "$force" --log=/dev/null --purge lockwell >/dev/null 2>&1 || fail "dpkg --purge failed"
  left=$(cd "$target" && find . -path ./var -prune -o -type f -print)
  [ -z "$left" ] || fail "left behind after --purge: $left"
  ;;

*)
  echo "unknown action $action" >&2
  exit 2
  ;;
esac
finish
