#!/bin/bash
# A newcomer's first hour, on a Debian 12 that has nothing yet: makes a fresh
# root with debootstrap from this machine's Debian mirror, clones this
# repository's HEAD into it and follows the README's quick start line by
# line, as root and then as an ordinary user. Each step prints one line; its
# output is in the log folder beside the root.
#
#   tools/fresh_root.sh [--quick] [--keep] [FOLDER]
#
# --quick stops after the program alone: the packages of the quick start's
# first lines, the clone, the build, /COMPILE and a one-shot answer (what CI
# runs). Without it, both `make deps` and `make test` follow, as root and as
# the user "newcomer" (some 20 minutes on 15 cores, and 6 GB). FOLDER (by
# default a new one in the temporary folder) holds root/ and logs/; root/ is
# removed at the end unless --keep is given. MAKE_ARGS (e.g. JOBS=4) is added
# to every make. Needs root (debootstrap, chroot, mount); where it is not
# root, or debootstrap, the mirror, the right to mount or a commit is missing,
# it says "Skipped:" and why.
set -euo pipefail

arguments=("$@")
quick=false
keep=false
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=true ;;
    --keep) keep=true ;;
    -*) echo "usage: $0 [--quick] [--keep] [FOLDER]" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
source_dir=$(cd "$(dirname "$0")/.." && pwd)

skip() { echo "Skipped: $*"; exit 0; }
[ "$(id -u)" -eq 0 ] || skip "making a root with debootstrap needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (apt-get install debootstrap)"
git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null ||
  skip "$source_dir is no git repository with a commit to clone"
# The root's mounts live in a mount namespace of this run's own: nothing of
# them shows outside, and they go when the run ends, however it ends, so that
# removing the folder later never reaches into the machine's /dev.
if [ -z "${KORVAN_FRESH_ROOT_NAMESPACE:-}" ] && command -v unshare >/dev/null; then
  export KORVAN_FRESH_ROOT_NAMESPACE=1
  unshare --mount --propagation private true 2>/dev/null &&
    exec unshare --mount --propagation private "$0" "${arguments[@]}"
fi
probe=$(mktemp -d)
if ! mount -t tmpfs korvan-probe "$probe" 2>/dev/null; then
  rmdir "$probe"
  skip "this machine does not let root mount file systems (a container without the rights?)"
fi
umount "$probe"
rmdir "$probe"
folder=${1:-$(mktemp -d "${TMPDIR:-/tmp}/korvan-fresh-root.XXXXXX")}
make_args=${MAKE_ARGS:-}

# The first Debian archive and security archive this machine's apt uses,
# in either form of its sources; other archives (a vendor's Node.js, say)
# stay out, so that the root is stock Debian.
apt_uris() {
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }'
  cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '$1 == "URIs:" { print $2 }'
}
mirror=${KORVAN_MIRROR:-$(apt_uris | grep -v -- '-security' | grep -m1 debian || true)}
security=$(apt_uris | grep -m1 -- 'debian-security' || true)
mirror=${mirror:-http://deb.debian.org/debian}
security=${security:-http://deb.debian.org/debian-security}
mirror_host=$(sed -E 's|^[a-z]+://([^/:]+).*|\1|' <<<"$mirror")
getent hosts "$mirror_host" >/dev/null || skip "the mirror $mirror cannot be reached"

root="$folder/root"
logs="$folder/logs"
mkdir -p "$logs"
mounted=()
cleanup() {
  local point
  for point in "${mounted[@]}"; do umount -R "$point" 2>/dev/null || umount -lR "$point" || true; done
  if ! $keep && [ -d "$root" ]; then rm -rf --one-file-system "$root"; fi
}
trap cleanup EXIT

number=0
# step NAME COMMAND...: runs the command, its output into the log folder;
# one line says how it went, and the run ends at the first that fails.
step() {
  local name=$1
  shift
  number=$((number + 1))
  local log
  log="$logs/$(printf '%02d' $number)-$(tr -c 'A-Za-z0-9\n' '-' <<<"$name" | cut -c1-40).log"
  local started=$SECONDS
  if "$@" >"$log" 2>&1; then
    echo "step $number: $name ... ok ($((SECONDS - started)) s)"
  else
    echo "step $number: $name ... FAILED after $((SECONDS - started)) s; the end of $log:"
    tail -n 30 "$log" | sed 's/^/    /'
    exit 1
  fi
}

make_root() {
  rm -rf --one-file-system "$root"
  debootstrap bookworm "$root" "$mirror"
  printf 'deb %s bookworm main\ndeb %s bookworm-updates main\ndeb %s bookworm-security main\n' \
    "$mirror" "$mirror" "$security" >"$root/etc/apt/sources.list"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  useradd --root "$root" --create-home --shell /bin/bash newcomer
  local point
  for point in proc sys dev; do
    mount --rbind "/$point" "$root/$point"
    mount --make-rslave "$root/$point"
    mounted+=("$root/$point")
  done
  # The certificate authorities this machine gives Node.js beyond its own (a
  # proxy that looks into TLS, say): npm in the root reaches the registry
  # through the same network.
  if [ -r "${NODE_EXTRA_CA_CERTS:-}" ]; then cp "$NODE_EXTRA_CA_CERTS" "$root/srv/extra-ca.pem"; fi
  # What was committed here, as the clone's "repository".
  git -C "$source_dir" bundle create "$root/srv/korvan.bundle" HEAD
  chmod a+r "$root/srv/korvan.bundle"
}

# The commands of the README's quick start: its indented lines, in two blocks
# (the program alone, then the tests), the placeholder of the repository
# filled in.
quick_start_block() {
  awk -v wanted="$1" '
    /^## / { inside = ($0 == "## Quick start") ; next }
    !inside { next }
    /^    / { if (!inblock) { block++; inblock = 1 } if (block == wanted) print substr($0, 5); next }
    { inblock = 0 }
  ' "$source_dir/README.md" | sed 's|<this repository>|/srv/korvan.bundle|'
}

# in_root USER COMMAND: the command in the root's shell, as that user would
# type it into a login shell: in the clone once there is one.
in_root() {
  local user=$1 home=/root
  [ "$user" = root ] || home=/home/$user
  local extra_ca=
  [ ! -e "$root/srv/extra-ca.pem" ] || extra_ca=NODE_EXTRA_CA_CERTS=/srv/extra-ca.pem
  chroot --userspec="$user:$user" "$root" /usr/bin/env -i HOME="$home" USER="$user" $extra_ca \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin LANG=C.UTF-8 \
    /bin/bash -eo pipefail -c "cd $home; cd korvan 2>/dev/null || true; $2"
}

# follow USER BLOCK: each line of the block as a step of its own. `make run`
# has no terminal here: it gives the one-shot answer for 146.52 MHz, and
# /COMPILE writes the sheet of a channel.
follow() {
  local user=$1 line
  while IFS= read -r line; do
    case "$line" in
      "make run")
        step "$user: make run ARGS=146.52" in_root "$user" \
          "make run ARGS=146.52 $make_args >answer.txt; cat answer.txt
           grep -q '^146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14\$' answer.txt"
        step "$user: build/korvan /COMPILE" in_root "$user" \
          "printf '[KORVAN]\r\nCHAN=\" 1\" FREQ=\"146.5200\" TAG=\"Fire\"\r\n' >KORVAN.INI &&
           build/korvan /COMPILE | grep -qx 'Done\.' && grep -q 'Channel  1: 146.5200 \[Fire\]' KORVSET.TXT" ;;
      make\ *) step "$user: $line" in_root "$user" "$line $make_args" ;;
      *apt-get*) if [ "$user" = root ]; then step "$user: $line" in_root "$user" "$line"; fi ;;
      *) step "$user: $line" in_root "$user" "$line" ;;
    esac
  done < <(quick_start_block "$2")
}

echo "Fresh Debian 12 root in $root from $mirror; logs in $logs"
step "debootstrap bookworm" make_root
[ -n "$(quick_start_block 1)" ] || { echo "The README has no quick start to follow"; exit 1; }
follow root 1
$quick && exit 0
follow root 2
follow newcomer 1
follow newcomer 2
echo "The quick start and make test passed as root and as newcomer."
