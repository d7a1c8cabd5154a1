#!/bin/sh
# Runs a test program as an unprivileged user, for the tests of what a user
# may not do: root may write any file, so run as root (as CI runs) such a
# test would hold nothing. Without root the program runs as it is.
# Usage: run_unprivileged.sh PROGRAM [ARGUMENT...]
set -eu
if [ "$(id -u)" -ne 0 ]; then
  exec "$@"
fi
user=nobody
uid=$(id -u "$user")
gid=$(id -g "$user")
# The user may not reach the build (a checkout under /root): it runs a copy,
# in a scratch folder of its own that is also its temporary folder.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$1" "$scratch/program"
shift
chown -R "$uid:$gid" "$scratch"
status=0
(cd "$scratch" && TMPDIR="$scratch" HOME="$scratch" \
  setpriv --reuid="$uid" --regid="$gid" --clear-groups ./program "$@") || status=$?
exit "$status"
