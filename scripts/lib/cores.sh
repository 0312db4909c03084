# Sourced by the scripts that size their parallel work.
#   kx_usable_cores [ROOT]   prints how many cores this process may use:
#                            nproc, lowered to a CPU quota of its control
#                            group (ROOT: where the groups are mounted,
#                            /sys/fs/cgroup unless given)
# nproc counts the CPUs the process may run on, not a container's quota
# (docker --cpus=2 on an eight-CPU host): sized from nproc, the suite would
# run four times the tests the machine carries at once, each of them four
# times slower, and the tests that wait on other processes miss their
# bounds there while they pass on a machine pinned to the same two cores.
kx_usable_cores() {
  local root=${1:-/sys/fs/cgroup} cores limit rel dir file quota period
  cores=$(nproc)
  limit=$cores
  _kx_quota() { # quota period: lowers limit to quota/period rounded up
    case "$1" in '' | max | -1 | *[!0-9]*) return 0 ;; esac
    case "$2" in '' | 0 | *[!0-9]*) return 0 ;; esac
    local n=$(( ($1 + $2 - 1) / $2 ))
    [ "$n" -ge 1 ] && [ "$n" -lt "$limit" ] && limit=$n
    return 0
  }
  # cgroup v2: "<quota> <period>" or "max <period>" in cpu.max, at the
  # namespace's root and at every level of this process's own group.
  rel=$(sed -n 's/^0:://p' /proc/self/cgroup 2>/dev/null | head -n 1 || true)
  dir=$root$rel
  while :; do
    file=$dir/cpu.max
    if [ -r "$file" ]; then
      read -r quota period < "$file" || true
      _kx_quota "$quota" "$period"
    fi
    [ "${#dir}" -le "${#root}" ] && break
    dir=${dir%/*}
  done
  # cgroup v1: cpu.cfs_quota_us (-1: none) and cpu.cfs_period_us.
  rel=$(sed -n 's/^[0-9]*:[^:]*\bcpu\b[^:]*://p' /proc/self/cgroup 2>/dev/null | head -n 1 || true)
  for dir in "$root/cpu" "$root/cpu,cpuacct" "$root/cpuacct,cpu"; do
    [ -r "$dir/cpu.cfs_quota_us" ] || continue
    for file in "$dir" "$dir$rel"; do
      [ -r "$file/cpu.cfs_quota_us" ] && [ -r "$file/cpu.cfs_period_us" ] || continue
      _kx_quota "$(cat "$file/cpu.cfs_quota_us")" "$(cat "$file/cpu.cfs_period_us")"
    done
  done
  unset -f _kx_quota
  echo "$limit"
}
