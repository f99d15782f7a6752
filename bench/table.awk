# Prints one Markdown table of the game's figures, each against what it is measured against and
# its goal, by the limits of the frame pace that the tests hold the game to (NAME=VALUE lines of
# tests/support/probes/pace-limits.sh), from the benchmarks' medians (pelloria_bench's CSV output,
# run with repetitions) and the figures of bench/figures, one per line:
#   frame game|floor INSTRUCTIONS_PER_FRAME
#   start game|bare MILLIS PEAK_KIB            (one line per start)
#   loop default|one STATE NAME CPU_PERCENT FRAMES_PER_S TICKS_PER_S MEDIAN_MS P95_MS
#   loop default|one taps NAME MEAN_RATIO LARGEST_RATIO COUNT
# NAME is game for the game as it runs here, waiting where a preloaded library makes its swaps wait
# for the refresh, saidwait where they are only said to, and wide for the game in a wider window.
# Frames are timed by the wall clock, since llvmpipe draws on threads of its own; everything else
# in the benchmarks runs on the one thread and is timed by its CPU time, which other processes on
# a busy machine disturb less.
#   awk -f table.awk pace-limits.sh benchmarks.csv figures.txt

function median(values, count,    i, j, swap) {
    for (i = 2; i <= count; i++) {
        for (j = i; j > 1 && values[j - 1] > values[j]; j--) {
            swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
        }
    }
    if (count % 2 == 1) {
        return values[(count + 1) / 2]
    }
    return (values[count / 2] + values[count / 2 + 1]) / 2
}

function number(value) {
    if (value >= 100) {
        return sprintf("%.0f", value)
    }
    if (value >= 10) {
        return sprintf("%.1f", value)
    }
    return sprintf("%.2f", value)
}

function verdict(met) {
    return met ? "met" : "**missed**"
}

function row(figure, game, bare, versus, goal, outcome) {
    printf "| %s | %s | %s | %s | %s | %s |\n", figure, game, bare, versus, goal, outcome
}

function measured(name, time) {
    if (!(name in time)) {
        return "not run"
    }
    if (failed[name] != "") {
        return "error: " failed[name]
    }
    return number(time[name]) " " unit[name]
}

function wallFrame(figure, name,    key) {
    key = name "/manual_time_median"
    if (!(key in real) || failed[key] != "") {
        row(figure, measured(key, real), "", "", "", "")
        return
    }
    if (key in floorMillis) {
        row(figure, measured(key, real), number(floorMillis[key]) " ms", sprintf("%.3f", ratio[key]), "", "")
    } else {
        row(figure, measured(key, real), "", "", "", "")
    }
}

function millions(value) {
    return sprintf("%.1f M", value / 1000000)
}

function plain(figure, name) {
    row(figure, measured(name "_median", cpu), "", "", "", "")
}

function search(figure, name,    edge, key, cells, perCell, first, last) {
    first = 0
    last = 0
    for (edge = 8; edge <= 64; edge *= 2) {
        key = name "/" edge "_median"
        cells = edge * edge * edge
        perCell = ""
        if ((key in cpu) && failed[key] == "") {
            perCell = cpu[key] * scale[unit[key]] / cells
            if (edge == 8) {
                first = perCell
            }
            last = perCell
            perCell = number(perCell) " ns per cell"
        }
        row(figure ", " edge "^3 = " cells " cells", measured(key, cpu), "", perCell, "", "")
    }
    # Over 512 times the cells, a linear search keeps its cost per cell; n log n would raise it by
    # 18 / 9 = 2, n squared by 512. The fit's RMS is shown too, but it also carries the noise of a
    # loaded machine.
    if (first > 0 && last > 0) {
        row(figure ", growth", sprintf("cost per cell x%.2f from 8^3 to 64^3", last / first), "",
            sprintf("RMS %.0f %% off a linear fit", cpu[name "_RMS"] * 100),
            "linear: cost per cell at most x1.5", verdict(last <= 1.5 * first))
    }
}

BEGIN {
    FS = ","
    if (wideSize == "") {
        wideSize = "720 x 540"
    }
    scale["ns"] = 1; scale["us"] = 1000; scale["ms"] = 1000000; scale["s"] = 1000000000
}

FNR == 1 {
    file++
}

file == 1 {
    if (/^[A-Z_0-9]+=/) {
        split($0, setting, "=")
        limit[setting[1]] = setting[2] + 0
    }
    next
}

file == 2 && /^name,/ {
    for (i = 1; i <= NF; i++) {
        gsub(/"/, "", $i)
        column[$i] = i
    }
    next
}

file == 2 && ("name" in column) {
    name = $1
    gsub(/"/, "", name)
    real[name] = $column["real_time"]
    cpu[name] = $column["cpu_time"]
    unit[name] = $column["time_unit"]
    failed[name] = $column["error_occurred"] == "true" ? $column["error_message"] : ""
    if (("floor_ms" in column) && $column["floor_ms"] != "") {
        floorMillis[name] = $column["floor_ms"]
        ratio[name] = $column["ratio"]
    }
    next
}

file == 3 {
    split($0, field, " ")
    if (field[1] == "frame") {
        instructions[field[2]] = field[3]
    } else if (field[1] == "start") {
        starts[field[2]]++
        startMillis[field[2], starts[field[2]]] = field[3]
        peakKib[field[2], starts[field[2]]] = field[4]
    } else if (field[1] == "loop" && field[3] == "taps") {
        tapMean[field[2], field[4]] = field[5]
        tapLargest[field[2], field[4]] = field[6]
    } else if (field[1] == "loop") {
        key = field[2] SUBSEP field[3] SUBSEP field[4]
        looped[key] = 1
        cpuPercent[key] = field[5]
        framesPerSecond[key] = field[6]
        ticksPerSecond[key] = field[7]
        spacingMedian[key] = field[8]
        spacing95[key] = field[9]
    }
}

END {
    mostFrames = limit["MOST_FRAMES_PER_SECOND"]
    framesGoal = sprintf("frames at most %g", mostFrames)
    for (program in starts) {
        for (i = 1; i <= starts[program]; i++) {
            values[i] = startMillis[program, i]
        }
        startMedian[program] = median(values, starts[program])
        for (i = 1; i <= starts[program]; i++) {
            values[i] = peakKib[program, i]
        }
        peakMedian[program] = median(values, starts[program])
    }

    print "| Figure | Game | Measured against | Game vs that | Goal | Verdict |"
    print "|---|---|---|---|---|---|"
    if (("game" in instructions) && ("floor" in instructions)) {
        frameRatio = instructions["game"] / instructions["floor"]
        row("Play frame, opening block: instructions per frame (callgrind)", millions(instructions["game"]),
            millions(instructions["floor"]) " (floor: same pixels, cheapest rendering)", sprintf("%.3f", frameRatio),
            "at most 1.05", verdict(frameRatio <= 1.05))
    } else {
        row("Play frame, opening block: instructions per frame (callgrind)", "not run", "", "", "at most 1.05", "not measured")
    }
    wallFrame("Play frame, opening block: wall clock", "BM_PlayFrame")
    wallFrame("Victory frame, 100 celebration spheres: wall clock", "BM_VictoryFrame")
    if (("game" in starts) && ("bare" in starts)) {
        row("Start-up to the first frame on screen (median of " starts["game"] ")", number(startMedian["game"]) " ms",
            number(startMedian["bare"]) " ms (bare freeglut: clear and swap)",
            sprintf("%.3f", startMedian["game"] / startMedian["bare"]), "", "")
        difference = (peakMedian["game"] - peakMedian["bare"]) / 1024
        row("Peak memory, resident (median of " starts["game"] ")", sprintf("%.1f MiB", peakMedian["game"] / 1024),
            sprintf("%.1f MiB (bare freeglut)", peakMedian["bare"] / 1024), sprintf("%+.1f MiB", difference), "", "")
    }
    for (t = 1; t <= 2; t++) {
        threads = t == 1 ? "default" : "one"
        label = t == 1 ? "default llvmpipe threads" : "LP_NUM_THREADS=0"
        floorKey = threads SUBSEP "floor" SUBSEP "floor"
        if (threads SUBSEP "rest" SUBSEP "game" in looped) {
            key = threads SUBSEP "rest" SUBSEP "game"
            bareKey = threads SUBSEP "rest" SUBSEP "bare"
            bare = (bareKey in looped) ? sprintf("%.1f %% (bare freeglut)", cpuPercent[bareKey]) : ""
            row("At rest, " label ": processor over 3 s (all threads)", sprintf("%.1f %% of one core", cpuPercent[key]),
                bare, "", "at most 2 %", verdict(cpuPercent[key] <= 2))
            row("At rest, " label ": frames and ticks a second", sprintf("%.1f and %.1f", framesPerSecond[key],
                ticksPerSecond[key]), "", "", "none", verdict(framesPerSecond[key] == 0 && ticksPerSecond[key] == 0))
        }
        split("held shot pulse shower", states, " ")
        for (i = 1; i <= 4; i++) {
            state = states[i]
            key = threads SUBSEP state SUBSEP "game"
            what = state == "held" ? "Right held" : state == "shot" ? "A shot in flight" : \
                state == "pulse" ? "Warning pulse" : "Victory shower, 10 s"
            if (!(key in looped) || cpuPercent[key] == "-") {
                row(what ", " label, "not reached", "", "", "", "")
                continue
            }
            hasFloor = floorKey in looped
            ratioCpu = hasFloor && cpuPercent[floorKey] > 0 ? cpuPercent[key] / cpuPercent[floorKey] : 0
            cpuGoal = state == "pulse" ? "" : "at most 1.2 x the floor's"
            row(what ", " label ": processor (all threads)", sprintf("%.0f %% of one core", cpuPercent[key]),
                hasFloor ? sprintf("%.0f %% (floor at 60 a second)", cpuPercent[floorKey]) : "",
                ratioCpu > 0 ? sprintf("%.2f", ratioCpu) : "", cpuGoal,
                cpuGoal == "" || ratioCpu == 0 ? "" : verdict(ratioCpu <= 1.2))
            row(what ", " label ": frames and ticks a second", sprintf("%.1f and %.0f", framesPerSecond[key], ticksPerSecond[key]),
                hasFloor ? sprintf("%.1f frames (floor)", framesPerSecond[floorKey]) : "", "", framesGoal,
                verdict(framesPerSecond[key] <= mostFrames))
            spacingGoal = state == "held" ? sprintf("median %g..%g, 95th under %g", limit["LEAST_MEDIAN_SPACING_MS"],
                limit["MOST_MEDIAN_SPACING_MS"], limit["SPACING_95TH_UNDER_MS"]) : ""
            row(what ", " label ": frame spacing, median and 95th percentile",
                sprintf("%s ms, %s ms", spacingMedian[key], spacing95[key]),
                hasFloor ? sprintf("%s ms, %s ms (floor)", spacingMedian[floorKey], spacing95[floorKey]) : "", "",
                spacingGoal, spacingGoal == "" ? "" : \
                verdict(spacingMedian[key] >= limit["LEAST_MEDIAN_SPACING_MS"] && \
                    spacingMedian[key] <= limit["MOST_MEDIAN_SPACING_MS"] && spacing95[key] < limit["SPACING_95TH_UNDER_MS"]))
        }
        # Taps from rest, against the loop before the pacing, whose ticks came as fast as it went:
        # taps of Right counted from the left limit to the right one, on this machine.
        tapGoalMean = t == 1 ? 1.10 : 1.12
        tapGoalLargest = t == 1 ? 1.15 : 1.25
        tapGoal = sprintf("mean at most %.2f, largest at most %.2f", tapGoalMean, tapGoalLargest)
        freeRunning = t == 1 ? "x1.04..x1.07 (ticks as fast as the loop went, 43 taps)" : \
            "x1.10..x1.12 (ticks as fast as the loop went, 41 taps)"
        split("game waiting saidwait wide", names, " ")
        for (n = 1; n <= 4; n++) {
            name = names[n]
            if (!((threads, name) in tapMean)) {
                continue
            }
            what = name == "game" ? "" : name == "waiting" ? ", swaps that wait for the refresh" : \
                name == "saidwait" ? ", swaps said to wait that do not" : ", a window of " wideSize
            row("A tap of Right, " label what ": glide against 35 ms's, mean and largest of 24",
                sprintf("x%.3f, x%.3f", tapMean[threads, name], tapLargest[threads, name]),
                name == "wide" ? "" : freeRunning, "",
                name == "wide" ? "" : tapGoal, name == "wide" ? "" : \
                verdict(tapMean[threads, name] <= tapGoalMean && tapLargest[threads, name] <= tapGoalLargest))
            if (name == "game") {
                continue
            }
            split("held shot", swapStates, " ")
            for (i = 1; i <= 2; i++) {
                key = threads SUBSEP swapStates[i] SUBSEP name
                if (!(key in looped) || cpuPercent[key] == "-") {
                    continue
                }
                what2 = (swapStates[i] == "held" ? "Right held, " : "A shot in flight, ") label what
                row(what2 ": frames and ticks a second", sprintf("%.1f and %.0f", framesPerSecond[key],
                    ticksPerSecond[key]), "", "", framesGoal, verdict(framesPerSecond[key] <= mostFrames))
                row(what2 ": frame spacing, median and 95th percentile", sprintf("%s ms, %s ms", spacingMedian[key],
                    spacing95[key]), "", "", "", "")
            }
        }
    }
    plain("Idle tick, empty list", "BM_IdleTickEmptyList")
    plain("Idle tick, 100 sphere effects", "BM_IdleTickSphereEffects")
    plain("Idle tick, a flying shot", "BM_IdleTickFlyingShot")
    plain("Idle tick after a stall longer than any flight: the shot flies all 3944 ms", "BM_ShotUpdateAfterStallLongerThanAnyFlight")
    search("popMatches, whole lattice one group", "BM_PopMatchesWholeLattice")
    search("dropLoose, full lattice", "BM_DropLooseFullLattice")
    plain("nearestCell", "BM_NearestCell")
    plain("cellCenter", "BM_CellCenter")
    plain("randomPresentColor, opening block", "BM_RandomPresentColor")
}
