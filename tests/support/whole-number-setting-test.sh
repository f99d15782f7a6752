#!/usr/bin/env bash
# The shell scripts' settings take whole decimal numbers in range and nothing else.
set -euo pipefail
# shellcheck source=whole-number-setting.sh
source "$(dirname "$0")/whole-number-setting.sh"

failures=0
# TEXT|what whole_number_setting prints for it in [1, 100], or "stop" when it stops.
while IFS='|' read -r text expected; do
    output=$(PELLORIA_TEST_SETTING=$text whole_number_setting PELLORIA_TEST_SETTING 42 1 100 2>&1) &&
        status=0 || status=$?
    if [ "$expected" = stop ]; then
        wanted="PELLORIA_TEST_SETTING='$text' is not a whole decimal number from 1 to 100"
        [ "$status" -ne 0 ] && [ "$output" = "$wanted" ] && continue
    else
        [ "$status" -eq 0 ] && [ "$output" = "$expected" ] && continue
    fi
    echo "FAIL: '$text' gave '$output' (status $status), not $expected" >&2
    failures=$((failures + 1))
done <<'CASES'
1|1
100|100
0|stop
101|stop
007|7
08|8
000000000000000000000000050|50
3e6|stop
3,000,000|stop
3_000_000|stop
3.5|stop
0x10|stop
-1|stop
+1|stop
abc|stop
12abc|stop
 5|stop
5 |stop
|stop
99999999999999999999|stop
CASES

unset PELLORIA_TEST_SETTING
[ "$(whole_number_setting PELLORIA_TEST_SETTING 42 1 100)" = 42 ] || {
    echo "FAIL: unset did not give the fallback" >&2
    failures=$((failures + 1))
}
[ "$failures" -eq 0 ] || exit 1
echo "every setting read as it should be"
