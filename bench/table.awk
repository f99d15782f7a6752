# Prints one Markdown table of the game's figures: the benchmarks' medians (pelloria_bench's CSV
# output, run with repetitions) and the whole-process figures (lines "game|bare MILLIS KIB", one
# per start), each against its goal. Frames are timed by the wall clock, since llvmpipe draws on
# threads of its own; everything else runs on the one thread and is timed by its CPU time, which
# other processes on a busy machine disturb less.
#   awk -f table.awk benchmarks.csv processes.txt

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

function frame(figure, name,    key) {
    key = name "/manual_time_median"
    if (!(key in real) || failed[key] != "") {
        row(figure, measured(key, real), "", "", "game / bare at most 1.05", "not measured")
        return
    }
    row(figure, measured(key, real), number(bareMillis[key]) " ms", sprintf("%.3f", ratio[key]),
        "game / bare at most 1.05", verdict(ratio[key] <= 1.05))
}

function plain(figure, name) {
    row(figure, measured(name "_median", cpu), "", "", "", "")
}

function search(figure, name,    edge, key, cells, perCell, first, last) {
    first = 0
    last = 0
    for (edge = 8; edge <= 32; edge *= 2) {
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
    # Over 64 times the cells, a linear search keeps its cost per cell; n log n would raise it by
    # 15 / 9 = 1.67, n squared by 64. The fit's RMS is shown too, but it also carries the noise of
    # a loaded machine.
    if (first > 0 && last > 0) {
        row(figure ", growth", sprintf("cost per cell x%.2f from 8^3 to 32^3", last / first), "",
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
    if ("bare_ms" in column) {
        bareMillis[name] = $column["bare_ms"]
        ratio[name] = $column["ratio"]
    }
    next
}

file == 2 {
    split($0, field, " ")
    starts[field[1]]++
    startMillis[field[1], starts[field[1]]] = field[2]
    peakKib[field[1], starts[field[1]]] = field[3]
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

    print "| Figure | Game | Bare | Game vs bare | Goal | Verdict |"
    print "|---|---|---|---|---|---|"
    frame("Play frame: the opening block", "BM_PlayFrame")
    frame("Victory frame: 100 celebration spheres", "BM_VictoryFrame")
    if (("game" in starts) && ("bare" in starts)) {
        row("Start-up to the first frame on screen (median of " starts["game"] ")", number(startMedian["game"]) " ms",
            number(startMedian["bare"]) " ms", sprintf("%.3f", startMedian["game"] / startMedian["bare"]),
            "game / bare at most 1.20", verdict(startMedian["game"] <= 1.2 * startMedian["bare"]))
        difference = (peakMedian["game"] - peakMedian["bare"]) / 1024
        row("Peak memory, resident (median of " starts["game"] ")", sprintf("%.1f MiB", peakMedian["game"] / 1024),
            sprintf("%.1f MiB", peakMedian["bare"] / 1024), sprintf("%+.2f MiB", difference),
            "game - bare at most 2 MiB", verdict(difference <= 2))
    }
    plain("Idle tick, empty list", "BM_IdleTickEmptyList")
    plain("Idle tick, 100 sphere effects", "BM_IdleTickSphereEffects")
    plain("Idle tick, a flying shot", "BM_IdleTickFlyingShot")
    search("popMatches, whole lattice one group", "BM_PopMatchesWholeLattice")
    search("dropLoose, full lattice", "BM_DropLooseFullLattice")
    plain("nearestCell", "BM_NearestCell")
    plain("cellCenter", "BM_CellCenter")
    plain("randomPresentColor, opening block", "BM_RandomPresentColor")
}
