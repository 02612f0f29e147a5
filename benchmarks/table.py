#!/usr/bin/env python3
"""Reads the JSON reports of the benchmarks and prints one table, each measure beside its target.

A target is either a time in milliseconds (a size in MB for a "name:counterMB" measure) or a
multiple of another measure of the same run ("2x name"). A measure that no benchmark reported is shown as missing, never as met.
"""
import json
import sys

# (what is measured, benchmark name, target): the targets that the work items name.
TARGETS = [
    ("Start to a ready main window, large college", "startToMainWindow/1", 500),
    ("  the same until the page check beside it has its result", "startToCheckResult/1", 500),
    ("  the page check alone", "quickCheckAtOpening/1", 250),
    ("Open the students list, large college", "openStudentsList/1", 50),
    ("  the same, against twice the small college", "openStudentsList/1", "2x openStudentsList/0"),
    ("Switch the group, large college", "switchGroup/1", 50),
    ("  the same, against twice the small college", "switchGroup/1", "2x switchGroup/0"),
    ("Select a student, large college", "selectStudent/1", 50),
    ("  the same, against twice the small college", "selectStudent/1", "2x selectStudent/0"),
    ("Copy a plan into a group of 25, large college", "copyPlanIntoGroup/1", 50),
    ("  the same, against twice the small college", "copyPlanIntoGroup/1", "2x copyPlanIntoGroup/0"),
    ("Search all groups in vain, large college", "searchAllGroupsInVain/1", 1000),
    ("Thirty stars and a letter on 320 letters, against 20 times on 32", "matchManyStars/320",
     "20x matchManyStars/32"),
    ("Save a receipt of 10,000 blanks", "receiveTenThousandBlanks", 500),
    ("Open the student card, large college", "openStudentCard", 100),
    ("Save the student card, large college", "saveStudentCard", 50),
    ("Fill the register tabs of a group of 25", "fillGroupOf25", 250),
    ("25 supplements of 60 lines, against twice 25 bare template loads", "fillSupplements",
     "2x loadAndStoreTemplate"),
    ("A book of all groups opens, large college", "openBookOfAllGroups/0", 1000),
    ("  the whole process's peak, MB", "openBookOfAllGroups/0:peakMB", 300),
    ("The book's printout, against twice the same cells as one block", "printBookOfAllGroups",
     "2x bareBlockOfTheBook"),
    ("The register export, against twice the same cells as one block", "frdoExport",
     "2x bareBlockOfTheExport"),
    ("Check and import 10,000 students beyond reading the file", "checkAndImportStudents/10000", 2000),
    ("  the same, against twice ten times 1,000 (growth in proportion)", "checkAndImportStudents/10000",
     "20x checkAndImportStudents/1000"),
    ("Read two students with blanks far away, against twice without", "readSmallSheet/1",
     "2x readSmallSheet/0"),
    ("  the same, the opening of the .xlsx included", "readSmallTable/1", "2x readSmallTable/0"),
    ("  the same, an .ods", "readSmallTable/3", "2x readSmallTable/2"),
    ("  the same, an .xls (blanks in its last row and column)", "readSmallTable/5", "2x readSmallTable/4"),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def measures(paths):
    found = {}
    for path in paths:
        try:
            with open(path, encoding="utf-8") as report:
                data = json.load(report)
        except (OSError, ValueError):
            continue
        for run in data.get("benchmarks", []):
            if run.get("run_type", "iteration") != "iteration" or run.get("error_occurred"):
                continue
            name = run["name"].split("/iterations:")[0]
            found[name] = run["real_time"] * TO_MS[run["time_unit"]]
            for key, value in run.items():
                if key.endswith("MB") and isinstance(value, (int, float)):
                    found[f"{name}:{key}"] = value
    return found


def main():
    found = measures(sys.argv[1:])
    rows = [("Measure", "Benchmark", "Measured", "Target", "Met")]
    for caption, name, target in TARGETS:
        time = found.get(name)
        if isinstance(target, str):
            factor, other = target.split("x ", 1)
            base = found.get(other)
            limit = float(factor) * base if base is not None else None
            shown = f"{factor} x {other}" + (f" = {limit:.1f}" if limit is not None else "")
        else:
            limit = float(target)
            shown = f"{limit:.0f}"
        if time is None or limit is None:
            rows.append((caption, name, "not measured", shown, "-"))
        else:
            rows.append((caption, name, f"{time:.1f}", shown, "yes" if time <= limit else "NO"))
    widths = [max(len(row[i]) for row in rows) for i in range(5)]
    for index, row in enumerate(rows):
        print("| " + " | ".join(cell.ljust(widths[i]) for i, cell in enumerate(row)) + " |")
        if index == 0:
            print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    return 0


if __name__ == "__main__":
    sys.exit(main())
