#!/usr/bin/python3
"""Reads the program through AT-SPI, as a screen reader such as Orca does.

Logs in, checks the start menu's buttons by role and name, fills and saves a card by the
names of its fields, opens the year's planner from the keyboard and checks the name of the
calendar's current day after an arrow key, then books that day and hears its new name, and
hears the month's overview name the cell its cursor moves to.
Run by run.sh, which provides the display, the D-Bus session and the accessibility bus.

    read_screens.py PROGRAM DATA_FOLDER
"""
import ctypes
import datetime
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PASSWORD = "girasolebianco"
WEEKDAYS = ["lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"]
MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
          "settembre", "ottobre", "novembre", "dicembre"]
KEY_TAB, KEY_LEFT, KEY_RIGHT, KEY_RETURN = 0xff09, 0xff51, 0xff53, 0xff0d


def in_words(day):
    return f"{WEEKDAYS[day.weekday()]} {day.day} {MONTHS[day.month - 1]} {day.year}"


def wait_for(what, find, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except Exception:  # objects come and go while windows change
            found = None
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError(f"non trovato entro {timeout:.0f} s: {what}")


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == "solvanta":
            return app
    return None


def window(title, exact=False):
    """The program's shown window whose title, trimmed, is title (or, unless exact, starts with it)."""
    def find():
        app = the_app()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            shown = (w.name or "").strip() if w is not None else ""
            if (shown == title or (not exact and shown.startswith(title))) and is_showing(w):
                return w
        return None
    return wait_for(f"la finestra «{title}»", find)


def is_showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def descendants(root, role=None, name=None):
    def matches(acc):
        return (acc is not None and (role is None or acc.getRole() == role)
                and (name is None or acc.name == name) and is_showing(acc))
    return pyatspi.findAllDescendants(root, matches)


def control(root, role, name):
    return wait_for(f"«{name}» ({role})", lambda: (descendants(root, role, name) or [None])[0])


def has_press(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return False
    return any(action.getName(i).lower() == "press" for i in range(action.nActions))


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return
    raise AssertionError(f"«{acc.name}» non ha l'azione Press")


def wait_focused(acc, window=None):
    """Waits until acc has the keyboard: keys sent before would go elsewhere.

    Without a window manager the X server may ignore the program's request for the keyboard
    when a window takes over from another (the request carries an older time than the
    hiding); a click on the window's border, as a user would make, settles it."""
    def focused():
        return acc.getState().contains(pyatspi.STATE_FOCUSED)
    for _ in range(3):
        try:
            return wait_for(f"il fuoco su «{acc.name}»", focused, timeout=4)
        except AssertionError:
            if window is None:
                raise
            print(f"«{window.name}» non ha la tastiera: un clic sul suo bordo", file=sys.stderr)
            x, y = window.queryComponent().getPosition(pyatspi.DESKTOP_COORDS)
            pyatspi.Registry.generateMouseEvent(x + 2, y + 2, pyatspi.MOUSE_B1C)
    return wait_for(f"il fuoco su «{acc.name}»", focused)


def type_into(field, text):
    field.queryEditableText().setTextContents(text)


def key(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
    time.sleep(0.3)


def dismiss_boxes():
    """Presses OK on the message boxes open, as the user would."""
    app = the_app()
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and w.getRole() == pyatspi.ROLE_ALERT and is_showing(w):
            press(control(w, pyatspi.ROLE_PUSH_BUTTON, "OK"))


def cell_heard_after(send, events=("object:state-changed:focused",)):
    """Sends a key or presses a button and returns the name of the table cell then heard:
    the cell that gets the focus or, with the name-change event, the cell whose name changes."""
    heard = []

    def listener(event):
        cell = event.source
        if cell is None or cell.getRole() != pyatspi.ROLE_TABLE_CELL:
            return
        if event.type.startswith("object:state-changed:focused") and event.detail1 != 1:
            return
        heard.append(cell.name)

    for kind in events:
        pyatspi.Registry.registerEventListener(listener, kind)
    try:
        GLib.timeout_add(300, lambda: (send(), False)[1])
        GLib.timeout_add(8000, lambda: (pyatspi.Registry.stop(), False)[1])
        pyatspi.Registry.start()
    finally:
        for kind in events:
            pyatspi.Registry.deregisterEventListener(listener, kind)
    if not heard:
        raise AssertionError("nessun giorno è stato annunciato")
    return heard[-1]


def check(condition, message):
    if not condition:
        raise AssertionError(message)
    print("ok:", message)


def describe_windows():
    """What the program shows, for the log of a failed run."""
    try:
        app = the_app()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and is_showing(w):
                print(f"finestra: «{w.name}» ({w.getRoleName()})", file=sys.stderr)
                for label in descendants(w, pyatspi.ROLE_LABEL):
                    print(f"  testo: «{label.name}»", file=sys.stderr)
                for listed in descendants(w, pyatspi.ROLE_LIST):
                    items = [listed.getChildAtIndex(i) for i in range(min(listed.childCount, 5))]
                    print(f"  elenco «{listed.name}»: {[(x.name, x.getState().contains(pyatspi.STATE_SELECTED)) for x in items]}",
                          file=sys.stderr)
    except Exception as error:  # the log is best effort
        print(f"finestre non leggibili: {error}", file=sys.stderr)


def display_answers():
    """Whether a client can open the display now (the X client library, as the program uses)."""
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    connection = xcb.xcb_connect(None, None)
    ok = xcb.xcb_connection_has_error(connection) == 0
    xcb.xcb_disconnect(connection)
    return ok


def main(program, data):
    wait_for(f"il display {os.environ.get('DISPLAY')}", display_answers, timeout=10)
    process = subprocess.Popen([program, "--cartella-dati", data])
    try:
        run(process)
    except Exception:
        describe_windows()
        raise
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def run(process):
    # The login: the password field by its name, the OK button by role and name.
    login = window("Solvanta - Accesso")
    field = control(login, pyatspi.ROLE_PASSWORD_TEXT, "Password")
    type_into(field, PASSWORD)
    press(control(login, pyatspi.ROLE_PUSH_BUTTON, "OK"))

    # The start menu: every picture used as a button is a named button.
    menu = window("Solvanta", exact=True)
    buttons = {b.name for b in descendants(menu, pyatspi.ROLE_PUSH_BUTTON)}
    for name in ["Anagrafica dipendenti", "Planning ferie", "Informazioni sul programma",
                 "Guida all'utilizzo del software", "Il produttore", "Esci dal programma",
                 "Visita il sito del produttore", "Copie di sicurezza…"]:
        check(name in buttons, f"il menu iniziale ha il pulsante «{name}»")
    check("" not in buttons, "ogni pulsante del menu iniziale ha un nome")
    check(not [p for p in descendants(menu, pyatspi.ROLE_IMAGE) if has_press(p)],
          "nessuna immagine del menu iniziale agisce come pulsante")

    # A card saved through the names of its fields.
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Anagrafica dipendenti"))
    card = window("Solvanta - Anagrafica")
    for name, text in [("Cognome e nome", "Verdi Anna"), ("Codice fiscale", "VRDNNA80A41H501X"),
                       ("Tel. cellulare", "3331234567"), ("Qualifica", "Impiegata"),
                       ("Reparto", "Personale")]:
        type_into(control(card, pyatspi.ROLE_TEXT, name), text)
    press(control(card, pyatspi.ROLE_PUSH_BUTTON, "Salva la scheda"))
    wait_for("il messaggio di scheda salvata", lambda: any(
        w.getRole() == pyatspi.ROLE_ALERT for w in the_app()))
    dismiss_boxes()
    press(control(card, pyatspi.ROLE_PUSH_BUTTON, "Esci"))

    # The planner of this year, chosen from the keyboard: Tab to the list chooses its line.
    menu = window("Solvanta", exact=True)
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Planning ferie"))
    selection = window("Solvanta - Marvento")
    wait_focused(control(selection, pyatspi.ROLE_TEXT, "Anno"), selection)
    key(KEY_TAB)
    key(KEY_TAB)
    wait_focused(control(selection, pyatspi.ROLE_LIST, "Dipendenti"))
    press(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Apri"))

    # The calendar: an arrow key moves the cursor, the screen reader hears the day.
    today = datetime.date.today()
    calendar = window(f"Solvanta - Marvento anno {today.year}")
    grid = control(calendar, pyatspi.ROLE_TABLE, "Giorni dell'anno")
    wait_focused(grid, calendar)
    arrow, day = (KEY_LEFT, today - datetime.timedelta(days=1)) if (today.month, today.day) == (12, 31) \
        else (KEY_RIGHT, today + datetime.timedelta(days=1))
    heard = cell_heard_after(lambda: key(arrow))
    holiday = r"(, festivo: .+)?"
    check(re.fullmatch(re.escape(in_words(day)) + holiday, heard), f"dopo la freccia si sente «{heard}»")
    check(grid.childCount == (366 if today.year % 4 == 0 and (today.year % 100 or today.year % 400 == 0) else 365),
          "la tabella dei giorni ha un giorno per ogni giorno dell'anno")

    # Enter books the day; back on the calendar the day is heard with its booking (as the focus
    # comes back to it, or as the name of the day under the cursor changes).
    key(KEY_RETURN)
    booking = window("Registrazione giorno di ferie")
    type_into(control(booking, pyatspi.ROLE_TEXT, "Tipologia di ferie"), "Ferie")
    apply = control(booking, pyatspi.ROLE_PUSH_BUTTON, "Applica e chiudi")
    heard = cell_heard_after(lambda: press(apply),
                             ("object:state-changed:focused", "object:property-change:accessible-name"))
    check(re.fullmatch(re.escape(in_words(day) + ", Ferie") + holiday, heard), f"il giorno prenotato si sente «{heard}»")

    # The month's overview: a move on its grid is heard with whose day it is and what it holds.
    press(control(calendar, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    menu = window("Solvanta", exact=True)
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Planning ferie"))
    selection = window("Solvanta - Marvento")
    press(control(selection, pyatspi.ROLE_PUSH_BUTTON, "Riepilogo assenze"))
    overview = window("Solvanta - Riepilogo assenze")
    wait_focused(control(overview, pyatspi.ROLE_COMBO_BOX, None), overview)
    grid = control(overview, pyatspi.ROLE_TABLE, "Assenze del mese")
    # Tab to the grid, as a keyboard user does.
    for _ in range(12):
        if grid.getState().contains(pyatspi.STATE_FOCUSED):
            break
        key(KEY_TAB)
    wait_focused(grid)
    heard = cell_heard_after(lambda: key(KEY_RIGHT))
    first = today.replace(day=1)
    check(re.fullmatch(re.escape(f"Verdi Anna, {in_words(first)}") + holiday, heard),
          f"nel riepilogo assenze si sente «{heard}»")
    press(control(overview, pyatspi.ROLE_PUSH_BUTTON, "Esci"))
    press(control(window("Solvanta - Marvento"), pyatspi.ROLE_PUSH_BUTTON, "Esci"))

    menu = window("Solvanta", exact=True)
    press(control(menu, pyatspi.ROLE_PUSH_BUTTON, "Esci dal programma"))
    check(process.wait(timeout=30) == 0, "il programma si chiude senza errori")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
