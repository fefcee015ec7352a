#!/usr/bin/env bash
# Main proxy against tinyproxy and against going direct, with nginx as the
# origin and wrk as the client, all on loopback. One command:
#   bench/proxy/run.sh            (DURATION=5 seconds per wrk run by default,
#                                  VIDEO_SECONDS=20 per served video)
# Installs nginx-light, wrk and tinyproxy-bin from Debian when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
DURATION=${DURATION:-5}
ORIGIN_PORT=${ORIGIN_PORT:-18180}
TINY_PORT=${TINY_PORT:-18181}
OURS_PORT=${OURS_PORT:-18182}
VIDEO_MAIN_PORT=${VIDEO_MAIN_PORT:-18183}
VIDEO_PAC_PORT=${VIDEO_PAC_PORT:-18184}
BUILD_DIR=${BUILD_DIR:-$root/build-bench}

need=()
for p in nginx-light wrk tinyproxy-bin curl; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

cmake -S "$root" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_CASEMOOR=OFF -DBUILD_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j3 --target proxy_bench_host proxy_bench_idle proxy_bench_video >/dev/null

ulimit -n 16384 2>/dev/null || true
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/www" "$work/tmp"
chmod 755 "$work" "$work/www"  # nginx workers run as an unprivileged user
head -c 1024 /dev/zero | tr '\0' 'x' > "$work/www/1k"
cp "$work/www/1k" "$work/www/1k.bin"
head -c $((100 * 1024 * 1024)) /dev/urandom > "$work/www/100m"
{ printf 'PK'; head -c $((100 * 1024 * 1024 - 2)) /dev/urandom; } > "$work/www/100m.bin"
{ printf 'FLV'; head -c $((20 * 1024 * 1024)) /dev/urandom; } > "$work/www/video.flv"
cat > "$work/nginx.conf" <<CONF
worker_processes 2;
pid $work/nginx.pid;
error_log $work/nginx-error.log crit;
events { worker_connections 16384; }
http {
  access_log off;
  keepalive_requests 10000000;
  client_body_temp_path $work/tmp; proxy_temp_path $work/tmp; fastcgi_temp_path $work/tmp;
  uwsgi_temp_path $work/tmp; scgi_temp_path $work/tmp;
  # Files named .bin go out as application/octet-stream, which the video
  # test of the main proxy reads the first bytes of; the rest as text/plain.
  types { application/octet-stream bin; }
  server { listen 127.0.0.1:$ORIGIN_PORT; root $work/www; }
}
CONF
cat > "$work/tinyproxy.conf" <<CONF
Port $TINY_PORT
Listen 127.0.0.1
Timeout 600
MaxClients 4096
Allow 127.0.0.1
LogLevel Critical
LogFile "$work/tinyproxy.log"
PidFile "$work/tinyproxy.pid"
CONF
[ "$(id -u)" -eq 0 ] && printf 'User nobody\nGroup nogroup\n' >> "$work/tinyproxy.conf"

nginx -p "$work" -c "$work/nginx.conf" -g 'daemon off;' & pids+=($!)
tinyproxy -d -c "$work/tinyproxy.conf" >/dev/null 2>&1 & pids+=($!)
"$BUILD_DIR/bench/proxy/proxy_bench_host" "$OURS_PORT" >/dev/null & pids+=($!)
"$BUILD_DIR/bench/proxy/proxy_bench_video" "$VIDEO_MAIN_PORT" "$VIDEO_PAC_PORT" \
  "http://127.0.0.1:$ORIGIN_PORT/video.flv" > "$work/local-video" & pids+=($!)
for port in "$ORIGIN_PORT" "$TINY_PORT" "$OURS_PORT" "$VIDEO_MAIN_PORT" "$VIDEO_PAC_PORT"; do
  for _ in $(seq 50); do
    (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null && break
    sleep 0.1
  done
done

origin="http://127.0.0.1:$ORIGIN_PORT"
# rps VIA(direct|tiny|ours|detecting) KEEP(0|1) CONNECTIONS [FILE]
# (detecting: the main proxy of the whole library, with its video test)
rps() {
  local via=$1 keep=$2 conns=$3 file=${4:-1k} port target threads
  case $via in
    direct) port=$ORIGIN_PORT; target=/$file ;;
    tiny) port=$TINY_PORT; target=$origin/$file ;;
    ours) port=$OURS_PORT; target=$origin/$file ;;
    detecting) port=$VIDEO_MAIN_PORT; target=$origin/$file ;;
  esac
  threads=$(( conns < 4 ? conns : 4 ))
  TARGET=$target KEEP=$keep wrk -t"$threads" -c"$conns" -d"${DURATION}s" -s "$root/bench/proxy/proxy.lua" \
    "http://127.0.0.1:$port/" 2>/dev/null | awk '/Requests\/sec/ {printf "%.0f", $2}'
}
# Best of three downloads of a 100 MiB body (100m or 100m.bin), in MB/s.
mbps() {
  local proxy=() best=0 speed file=${2:-100m}
  [ -n "$1" ] && proxy=(--proxy "http://127.0.0.1:$1")
  for _ in 1 2 3; do
    speed=$(curl -s -o /dev/null "${proxy[@]}" -w '%{speed_download}' "$origin/$file")
    best=$(awk -v a="$best" -v b="$speed" 'BEGIN { print (b > a ? b : a) }')
  done
  awk -v s="$best" 'BEGIN { printf "%.0f", s / 1000000 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
# Bytes per second of a served video over VIDEO_SECONDS; extra curl arguments follow the address.
video_rate() {
  local address=$1; shift
  curl -s -o /dev/null --max-time "${VIDEO_SECONDS:-20}" -w '%{speed_download}' "$@" "$address" || true
}

# The runs that open many connections go last: they leave the loopback
# full of TIME_WAIT entries.
printf '%-28s %10s %10s %10s %10s %10s\n' "" direct tinyproxy ours ours/tiny ours/direct
d=$(mbps ""); t=$(mbps "$TINY_PORT"); o=$(mbps "$OURS_PORT")
printf '%-28s %10s %10s %10s %10s %10s\n' "100 MiB body, MB/s" "$d" "$t" "$o" "$(ratio "$o" "$t")" "$(ratio "$o" "$d")"
"$BUILD_DIR/bench/proxy/proxy_bench_idle" "$OURS_PORT" "$origin/1k" 1000 2 | sed 's/^/1000 idle connections (ours): /' || true
m=$(video_rate "$(head -n 1 "$work/local-video")")
p=$(video_rate "$origin/video.flv" --proxy "http://127.0.0.1:$VIDEO_PAC_PORT")
printf '%-28s %10s bytes/s, cap 327680, ratio %s\n' "served video, main proxy" "${m%.*}" "$(ratio "$m" 327680)"
printf '%-28s %10s bytes/s, cap 655360, ratio %s\n' "served video, PAC proxy" "${p%.*}" "$(ratio "$p" 655360)"
echo
printf '%-28s %10s %10s %10s %10s %10s\n' "1 KiB body, requests/s" direct tinyproxy ours ours/tiny ours/direct
for keep in 1 0; do
  for conns in 1 16 256; do
    d=$(rps direct "$keep" "$conns"); t=$(rps tiny "$keep" "$conns"); o=$(rps ours "$keep" "$conns")
    label="$( [ "$keep" = 1 ] && echo keep-alive || echo new connection ), $conns conn"
    printf '%-28s %10s %10s %10s %10s %10s\n' "$label" "$d" "$t" "$o" "$(ratio "$o" "$t")" "$(ratio "$o" "$d")"
  done
done
echo "(kept connections pause 1 ms between requests: at most 1000 requests/s per connection)"
echo
# A body the video test reads the first bytes of and finds no video goes at
# the rate of text: the origin is asked once either way.
printf '%-28s %10s %10s %10s\n' "main proxy with video test" text octets octets/text
t=$(mbps "$VIDEO_MAIN_PORT" 100m); o=$(mbps "$VIDEO_MAIN_PORT" 100m.bin)
printf '%-28s %10s %10s %10s\n' "100 MiB body, MB/s" "$t" "$o" "$(ratio "$o" "$t")"
for keep in 1 0; do
  for conns in 1 16; do
    t=$(rps detecting "$keep" "$conns" 1k); o=$(rps detecting "$keep" "$conns" 1k.bin)
    label="$( [ "$keep" = 1 ] && echo keep-alive || echo new connection ), $conns conn"
    printf '%-28s %10s %10s %10s\n' "1 KiB body, $label" "$t" "$o" "$(ratio "$o" "$t")"
  done
done

