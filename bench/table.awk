# Prints one Markdown table of the game's figures, each against what it is measured against and
# its goal: the benchmarks' medians (pelloria_bench's CSV output, run with repetitions) and the
# figures of bench/figures, one per line:
#   frame game|floor INSTRUCTIONS_PER_FRAME
#   start game|bare MILLIS PEAK_KIB            (one line per start)
#   rest|glide game|bare CPU_PERCENT FRAMES_PER_SECOND
# Frames are timed by the wall clock, since llvmpipe draws on threads of its own; everything else
# in the benchmarks runs on the one thread and is timed by its CPU time, which other processes on
# a busy machine disturb less.
#   awk -f table.awk benchmarks.csv figures.txt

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
    scale["ns"] = 1; scale["us"] = 1000; scale["ms"] = 1000000; scale["s"] = 1000000000
}

FNR == 1 {
    file++
}

file == 1 && /^name,/ {
    for (i = 1; i <= NF; i++) {
        gsub(/"/, "", $i)
        column[$i] = i
    }
    next
}

file == 1 && ("name" in column) {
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

file == 2 {
    split($0, field, " ")
    if (field[1] == "frame") {
        instructions[field[2]] = field[3]
    } else if (field[1] == "start") {
        starts[field[2]]++
        startMillis[field[2], starts[field[2]]] = field[3]
        peakKib[field[2], starts[field[2]]] = field[4]
    } else if (field[1] == "rest" || field[1] == "glide") {
        cpuPercent[field[1], field[2]] = field[3]
        framesPerSecond[field[1], field[2]] = field[4]
    }
}

END {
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
    if (("rest", "game") in cpuPercent) {
        bare = (("rest", "bare") in cpuPercent) ? sprintf("%.2f %% (bare freeglut)", cpuPercent["rest", "bare"]) : ""
        row("At rest, processor over 5 s (all threads)", sprintf("%.2f %% of one core", cpuPercent["rest", "game"]),
            bare, "", "at most 2 %", verdict(cpuPercent["rest", "game"] <= 2))
        row("At rest, frames presented over 5 s", sprintf("%.1f per second", framesPerSecond["rest", "game"]), "", "",
            "none", verdict(framesPerSecond["rest", "game"] == 0))
    }
    if (("glide", "game") in cpuPercent) {
        row("Glide key held: frames presented", sprintf("%.0f per second", framesPerSecond["glide", "game"]), "", "", "", "")
        row("Glide key held: processor (all threads)", sprintf("%.0f %% of one core", cpuPercent["glide", "game"]), "", "",
            "", "")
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
