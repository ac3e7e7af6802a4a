#!/usr/bin/env python3
"""Reads Google Benchmark JSON files and prints the design's targets as ratios."""
import json
import sys

times = {}
for path in sys.argv[1:]:
    with open(path) as f:
        data = json.load(f)
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name") != "median":
            continue
        name = b["run_name"].split("/")[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[name] = b["real_time"] * scale

# (description, measured benchmark, baseline or None, limit, kind)
targets = [
    ("Selection list of 100,000 cards from the server vs the folder", "BM_SelectionListServerStore",
     "BM_SelectionListFolderStore", 3.0, "ratio"),
    ("Month overview of 1,000 employees from the server vs the folder", "BM_MonthOverviewServerStore",
     "BM_MonthOverviewFolderStore", 2.0, "ratio"),
    ("Opening a calendar on the server vs the folder", "BM_OpenCalendarServerStore", "BM_OpenCalendarFolderStore",
     3.0, "ratio"),
    ("Archive scan of 100,000 cards vs raw read", "BM_ScanNames", "BM_RawRead", 1.5, "ratio"),
    ("Search over 100,000 cards vs raw read", "BM_SearchCards", "BM_RawRead", None, "ratio"),
    ("Selection list of 100,000 cards vs raw read in 1 MiB blocks", "BM_SelectionList", "BM_RawRead1MiB", 2.0,
     "ratio"),
    ("Search results of 100,000 cards vs raw read in 1 MiB blocks", "BM_SearchList", "BM_RawRead1MiB", 2.0,
     "ratio"),
    ("Calendar show (reset + load)", "BM_ShowFullyBookedYear", None, 10.0, "ms"),
    ("Calendar save", "BM_SaveFullyBookedYear", None, 5.0, "ms"),
    ("Leave balance recount of a fully booked year", "BM_BalanceRecount", None, 1.0, "ms"),
    ("One booking change on the open calendar (tiles + balance)", "BM_BookOneDayOnOpenCalendar", None, 1.0, "ms"),
    ("Absence month of 1,000 planners vs reading them whole", "BM_ShowAbsenceMonth", "BM_ReadPlannersWhole", 2.0, "ratio"),
    ("Absence month change vs reading them whole", "BM_ChangeAbsenceMonth", "BM_ReadPlannersWhole", 2.0, "ratio"),
    ("Start menu's week of absences, 1,000 employees, shown to filled", "BM_WeekOnStartMenu", None, 1000.0, "ms"),
    ("Start menu's week of absences vs reading 1,000 planners whole", "BM_WeekOnStartMenu",
     "BM_ReadWeekPlannersWhole", None, "ratio"),
    ("Week of absences across a year end (2,000 planners) vs reading 1,000 whole", "BM_WeekAcrossYearEnd",
     "BM_ReadWeekPlannersWhole", None, "ratio"),
    ("Start-up to painted login window vs minimal Qt window", "BM_StartupSolvanta", "BM_StartupBareQt", 2.0, "ratio"),
    ("--copia-sul-server of 100,000 cards and 1,000 planners", "BM_CopyToServer", None, 30000.0, "ms"),
    ("--copia-sul-server vs reading the same folder", "BM_CopyToServer", "BM_ReadFolder", None, "ratio"),
]

print("| Target | Measured | Limit | Met |")
print("|---|---|---|---|")
for desc, name, base, limit, kind in targets:
    if name not in times or (base and base not in times):
        print(f"| {desc} | not measured | {limit or '-'} | - |")
        continue
    if kind == "ratio":
        value = times[name] / times[base]
        shown = f"{value:.2f}x ({times[name]:.2f} ms / {times[base]:.2f} ms)"
    else:
        value = times[name]
        shown = f"{value:.3f} ms"
    met = "-" if limit is None else ("yes" if value <= limit else "NO")
    lim = "-" if limit is None else (f"{limit}x" if kind == "ratio" else f"< {limit} ms")
    print(f"| {desc} | {shown} | {lim} | {met} |")
