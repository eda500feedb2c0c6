#!/usr/bin/env bash
# Writes the manual page of lockwell-cli from the program's own help texts: the overview that `--help` prints and
# the `COMMAND --help` text of every command it lists, so that the page cannot tell another story than the program.
# Usage: cli-manpage.sh PROGRAM VERSION OUTPUT
set -euo pipefail
program=$1
version=$2
output=$3

# The English texts, whatever the language of whoever builds.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
# SOURCE_DATE_EPOCH keeps a rebuilt page identical.
date=$(date -u -d "@${SOURCE_DATE_EPOCH:-$(date +%s)}" +%Y-%m-%d)

overview=$("$program" --help)
commands=$(awk '/^Commands:$/ { listing = 1; next } listing && /^  [^ ]/ { print $1 } listing && /^$/ { exit }' \
  <<<"$overview")
[ -n "$commands" ] || { echo "$program --help lists no commands" >&2; exit 1; }

# One help text to roff. Qt's layout: a usage line, a description, blank lines between parts, "Heading:" lines,
# items indented by two spaces whose description starts after a run of spaces, continuation lines indented further.
torman() {
  awk -v command="$1" '
    function esc(s) {
      gsub(/\\/, "\\e", s)
      gsub(/-/, "\\-", s)
      return s
    }
    # A text line of its own: a leading dot or quote would read as a request.
    function textline(s) {
      s = esc(s)
      if (s ~ /^[.'"'"']/) s = "\\&" s
      return s
    }
    # Names and options in bold, placeholders in italics, brackets and commas plain.
    function words(s, bold,   n, parts, i, out, lead, core, tail) {
      n = split(s, parts, " ")
      out = ""
      for (i = 1; i <= n; i++) {
        lead = parts[i]; sub(/[^[(].*$/, "", lead)
        core = substr(parts[i], length(lead) + 1)
        tail = core; sub(/^[^]),.]*/, "", tail)
        core = substr(core, 1, length(core) - length(tail))
        if (core == "") { out = out (i > 1 ? " " : "") esc(parts[i]); continue }
        if (core ~ /^-/ || core == "lockwell-cli" || core == command || (bold && core !~ /^</))
          core = "\\fB" esc(core) "\\fR"
        else
          core = "\\fI" esc(core) "\\fR"
        out = out (i > 1 ? " " : "") esc(lead) core esc(tail)
      }
      return out
    }
    function unpack() {
      if (packed) print ".PD"
      packed = 0
    }
    function flush() {
      # Command names in the overview are short: they share their line with the summary, one line each.
      if (tag != "" && command == "") {
        if (!packed) print ".PD 0"
        packed = 1
        print ".TP 10"
      } else if (tag != "") {
        print ".TP"
      }
      if (tag != "") { print words(tag, command == ""); print textline(text) }
      tag = ""; text = ""
    }
    NR == 1 {
      sub(/^Usage: /, "")
      if (command == "") { print ".SH SYNOPSIS"; print words($0, 0); print ".SH DESCRIPTION" }
      else { print ".SS " command; print ".PP"; print words($0, 0) }
      next
    }
    /^$/ { flush(); unpack(); next }
    /^  [^ ]/ {
      flush()
      line = substr($0, 3)
      gap = index(line, "  ")
      if (gap == 0) { tag = line; text = "" }
      else { tag = substr(line, 1, gap - 1); text = substr(line, gap); sub(/^ +/, "", text) }
      # The help option of every command is said once, in the overview.
      if (command != "" && tag ~ /--help$/) tag = ""
      next
    }
    /^   / { line = $0; sub(/^ +/, "", line); text = (text == "" ? line : text " " line); next }
    # Every other line is a sentence or two of its own: a paragraph.
    { flush(); unpack(); print ".PP"; print textline($0) }
    END { flush(); unpack() }
  '
}

{
  echo ".TH LOCKWELL\\-CLI 1 \"$date\" \"Lockwell $version\" \"User Commands\""
  echo ".SH NAME"
  echo "lockwell\\-cli \\- the databases of Lockwell from the command line"
  torman "" <<<"$overview"
  echo ".SH COMMANDS"
  for command in $commands; do
    "$program" "$command" --help | torman "$command"
  done
} >"$output.tmp"
mv "$output.tmp" "$output"
