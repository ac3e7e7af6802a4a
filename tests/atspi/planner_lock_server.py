#!/usr/bin/python3
"""Two program instances on one PostgreSQL server and one planner, read through AT-SPI.

The first opens the planner and holds it; the second is told who holds it, from which
computer and since when, and gets the calendar read-only. The first is then killed with
SIGKILL: its connection ends, the server drops its lock, and the second opens the same
planner writable with no message. Needs the throw-away server (SOLVANTA_TEST_SERVER).
Run by run.sh, which provides the display, the D-Bus session and the accessibility bus.

    planner_lock_server.py PROGRAM DATA_FOLDER
"""
import datetime
import os
import subprocess
import sys
import time

import pyatspi

import read_screens as rs
from read_screens import check, control, descendants, press, window

CARD = ("Verdi Anna", "VRDNNA80A41H501X")


def psql(uri, sql):
    subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d", uri, "-c", sql], check=True)


def database_uri(admin, name):
    """The admin's address with another database (an empty host keeps its "//")."""
    address, _, query = admin.partition("?")
    return address.rsplit("/", 1)[0] + "/" + name + ("?" + query if query else "")


def log_in():
    """Logs in as the address's user; the test server trusts the superuser's socket."""
    login = window("Solvanta - Accesso")
    rs.type_into(control(login, pyatspi.ROLE_PASSWORD_TEXT, "Password"), "-")
    press(control(login, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    window("Solvanta", exact=True)


def open_planner(year):
    """From the start menu to the card's planner of year: the text of the box shown over it, if
    any, and the calendar's title."""
    menu = window("Solvanta", exact=True)
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Planning ferie"))
    selection = window("Solvanta - Marvento")
    # The year proposed is this one; Tab to the list chooses its line.
    rs.wait_focused(control(selection, pyatspi.ROLE_TEXT, "Anno"), selection)
    rs.key(rs.KEY_TAB)
    rs.key(rs.KEY_TAB)
    rs.wait_focused(control(selection, pyatspi.ROLE_LIST, "Dipendenti"))
    press(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Apri"))
    deadline = time.time() + 30
    alert, calendar = None, None
    while time.time() < deadline and calendar is None:
        app = rs.the_app()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is None or not rs.is_showing(w):
                continue
            if w.getRole() == pyatspi.ROLE_ALERT and alert is None:
                alert = " ".join(label.name for label in descendants(w, pyatspi.ROLE_LABEL))
                press(control(w, pyatspi.ROLE_PUSH_BUTTON, "OK"))
            elif (w.name or "").strip().startswith(f"Solvanta - Marvento anno {year}"):
                calendar = w
        time.sleep(0.2)
    check(calendar is not None, f"il planning {year} si apre")
    return alert, (calendar.name or "").strip()


def main(program, data):
    rs.wait_for(f"il display {os.environ.get('DISPLAY')}", rs.display_answers, timeout=10)
    admin = os.environ.get("SOLVANTA_TEST_SERVER", "")
    check(admin, "il server di prova è indicato in SOLVANTA_TEST_SERVER")
    name = f"solvanta_atspi_{os.getpid()}"
    psql(admin, f"CREATE DATABASE {name}")
    uri = database_uri(admin, name)
    processes = []
    try:
        subprocess.run([program, "--prepara-server", uri], check=True, stdout=subprocess.DEVNULL)
        psql(uri, "INSERT INTO schede (posizione, dipendente, cod_fisc, cel, qualifica) "
                  f"VALUES (1, '{CARD[0]}', '{CARD[1]}', '3331234567', 'Impiegata')")
        year = datetime.date.today().year
        for _ in range(2):
            processes.append(subprocess.Popen([program, "--server", uri]))
        try:
            run(processes, year)
        except Exception:
            rs.describe_windows()
            raise
    finally:
        for process in processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        rs.process_id = None
        psql(admin, f"DROP DATABASE IF EXISTS {name} WITH (FORCE)")


def run(processes, year):
    first, second = processes
    rs.process_id = first.pid
    log_in()
    alert, title = open_planner(year)
    check(alert is None and not title.endswith("(sola lettura)"), f"il primo apre il planning in scrittura: «{title}»")

    rs.process_id = second.pid
    log_in()
    alert, title = open_planner(year)
    check(alert is not None and f"Attenzione: il planner di {CARD[0]} per l'anno {year} è già aperto da postgres "
          "sul computer " in alert and "Verrà aperto in sola lettura." in alert,
          f"il secondo sa chi ha il planning: «{alert}»")
    check(title.endswith("(sola lettura)"), f"il secondo lo apre in sola lettura: «{title}»")

    # The holder dies without a word: the server ends its session and its lock with it.
    first.kill()
    first.wait()
    press(control(window(f"Solvanta - Marvento anno {year}"), pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    alert, title = open_planner(year)
    check(alert is None and not title.endswith("(sola lettura)"),
          f"morto il primo, il secondo apre il planning in scrittura: «{title}»")
    press(control(window(f"Solvanta - Marvento anno {year}"), pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    menu = window("Solvanta", exact=True)
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Esci dal programma"))
    check(second.wait(timeout=30) == 0, "il programma si chiude senza errori")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
