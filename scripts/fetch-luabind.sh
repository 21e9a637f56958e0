#!/usr/bin/env bash
# Fetches Debian's luabind source package, with Debian's patches applied, into the folder given
# as the only argument. Debian's binary luabind is built against Lua 5.2 and aborts at start when
# linked with Lua 5.1, so the build compiles the library itself from this source.
#
# apt runs with a private configuration: the machine's own package sources, turned into source
# entries, and index and cache folders of its own. The system's apt configuration is not touched.
set -euo pipefail

dest=${1:?usage: fetch-luabind.sh DEST}
[[ -f $dest/luabind/luabind.hpp ]] && exit 0

# Every build folder and every clone on this machine takes its copy from one fetched source
# (with ccache, luabind is then compiled once too). Remove the folder to fetch it again.
cache=${XDG_CACHE_HOME:-$HOME/.cache}/korvane/luabind-source
copy_from_cache() {
  [[ -f $cache/luabind/luabind.hpp ]] || return 1
  mkdir -p "$(dirname "$dest")"
  local part
  part=$(mktemp -d "$dest.copy.XXXXXX")
  cp -a "$cache/." "$part/"
  mv -T "$part" "$dest" 2>/dev/null || { rm -rf "$part"; [[ -f $dest/luabind/luabind.hpp ]]; }
}
copy_from_cache && exit 0

mkdir -p "$(dirname "$dest")"
work=$(mktemp -d "$dest.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial" "$work/out"

# Source entries: the same archives, suites and keys as the machine's binary entries.
: >"$work/sources.list"
if [[ -f /etc/apt/sources.list ]]; then
  sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' /etc/apt/sources.list >>"$work/sources.list"
fi
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f $f ]] || continue
  sed -E 's/^Types:.*$/Types: deb-src/' "$f" >"$work/parts/$(basename "$f")"
done

apt_opts=(
  -q
  -o "Dir::Etc::SourceList=$work/sources.list"
  -o "Dir::Etc::SourceParts=$work/parts"
  -o "Dir::State::Lists=$work/lists"
  -o "Dir::Cache=$work/cache"
  -o "APT::Sandbox::User=$(id -un)"
  -o Acquire::Retries=3
)

# An archive without source indexes fails its part of the update; the source download below
# is what has to succeed.
apt-get "${apt_opts[@]}" update || echo "fetch-luabind: some source indexes could not be read" >&2
(cd "$work/out" && apt-get "${apt_opts[@]}" source luabind)

src=("$work"/out/luabind-*/)
if [[ ${#src[@]} -ne 1 || ! -f ${src[0]}luabind/luabind.hpp ]]; then
  echo "fetch-luabind: the source package did not unpack as expected" >&2
  exit 1
fi
# Another fetch into the same folder may have finished first; its copy is as good as ours.
mv -T "${src[0]}" "$dest" 2>/dev/null || [[ -f $dest/luabind/luabind.hpp ]]

# Keep a copy for the next build folder; a failure here only costs a fetch next time.
if mkdir -p "$(dirname "$cache")" 2>/dev/null; then
  part=$(mktemp -d "$cache.copy.XXXXXX") &&
    cp -a "$dest/." "$part/" &&
    { mv -T "$part" "$cache" 2>/dev/null || rm -rf "$part"; } || true
fi
