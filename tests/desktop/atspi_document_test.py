#!/usr/bin/python3
"""The running program read as a screen reader reads it: through the desktop's accessibility bus.

Starts Quillmate on its own X server (Xvfb) in a private home, types with real key events
(xdotool), and checks through AT-SPI that the document gives its text, caret and selection,
that each typed letter sends a text event and a caret event, and that no visible control a
person can use is without a name.

Run inside its own session bus: dbus-run-session -- atspi_document_test.py BIN_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Roles of things a person presses, types into or chooses from: each needs a name.
USABLE = {
    Atspi.Role.PUSH_BUTTON, Atspi.Role.TOGGLE_BUTTON, Atspi.Role.CHECK_BOX,
    Atspi.Role.RADIO_BUTTON, Atspi.Role.COMBO_BOX, Atspi.Role.TEXT, Atspi.Role.ENTRY,
    Atspi.Role.SPIN_BUTTON, Atspi.Role.SLIDER, Atspi.Role.MENU_ITEM, Atspi.Role.PAGE_TAB,
    Atspi.Role.LINK, Atspi.Role.PASSWORD_TEXT,
}

failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets the bus deliver events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        pump(0.2)
    raise SystemExit(f"FAIL gave up waiting for {what}")


def find(node, predicate, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if predicate(node):
            return node
        for i in range(node.get_child_count()):
            found = find(node.get_child_at_index(i), predicate, depth + 1)
            if found:
                return found
    except GLib.Error:
        return None
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        for i in range(node.get_child_count()):
            yield from walk(node.get_child_at_index(i), depth + 1)
    except GLib.Error:
        return


def showing(node):
    states = node.get_state_set()
    return states.contains(Atspi.StateType.SHOWING) and states.contains(Atspi.StateType.VISIBLE)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name().lower().startswith("quillmate"):
            return app
    return None


def main():
    bin_dir = sys.argv[1]
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIP {tool} is not installed")
            return 77
    home = tempfile.mkdtemp(prefix="qm-atspi-")
    config = os.path.join(home, "config", "Tallowby")
    os.makedirs(config)
    with open(os.path.join(config, "Quillmate.conf"), "w") as f:
        f.write("[Quillmate]\nresult=False\n")

    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(write_fd,))
    os.close(write_fd)
    display = ":" + os.read(read_fd, 16).decode().strip()
    env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="xcb",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QUILLMATE_HOME", None)
    os.environ["DISPLAY"] = display
    program = subprocess.Popen([os.path.join(bin_dir, "quillmate")], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        app = wait_for(application, 120, "the program on the accessibility bus")
        doc = wait_for(lambda: find(app, lambda n: n.get_role() in (Atspi.Role.TEXT, Atspi.Role.ENTRY)
                                    and n.get_name() == "Document"), 60, "the document")
        # The Quick Tips window of a first run: closed the way a writer would.
        pump(2)
        subprocess.run(["xdotool", "key", "Escape"], env=env, check=False)
        pump(1)

        counts = {"insert": 0, "caret": 0}

        def heard(event):
            if event.source == doc or (event.source and event.source.get_name() == "Document"):
                if event.type.startswith("object:text-changed:insert"):
                    counts["insert"] += 1
                elif event.type.startswith("object:text-caret-moved"):
                    counts["caret"] += 1

        listener = Atspi.EventListener.new(heard)
        listener.register("object:text-changed:insert")
        listener.register("object:text-caret-moved")
        pump(0.5)

        typed = "the cat sat"
        subprocess.run(["xdotool", "type", "--delay", "60", typed], env=env, check=True)
        wait_for(lambda: typed in Atspi.Text.get_text(doc, 0, -1), 30, "the typed text")
        pump(2)
        text = Atspi.Text.get_text(doc, 0, -1)
        check(text.startswith(typed), f"the document's text reads {text!r}")
        check(Atspi.Text.get_character_count(doc) == len(text), "its character count")
        check(Atspi.Text.get_caret_offset(doc) == len(typed), "the caret is after the typed words")
        check(counts["insert"] >= len(typed), f"a text event for each letter ({counts['insert']})")
        check(counts["caret"] >= len(typed), f"a caret event for each letter ({counts['caret']})")

        subprocess.run(["xdotool", "key", "shift+Home"], env=env, check=True)
        pump(1)
        check(Atspi.Text.get_n_selections(doc) == 1, "the selection is seen")
        if Atspi.Text.get_n_selections(doc) == 1:
            r = Atspi.Text.get_selection(doc, 0)
            check((r.start_offset, r.end_offset) == (0, len(typed)), "the selection's range")
        word = Atspi.Text.get_text_at_offset(doc, 5, Atspi.TextBoundaryType.WORD_START)
        check(word.content.strip() == "cat", f"the word at an offset ({word.content!r})")

        unnamed = []
        for node in walk(app):
            try:
                if node.get_role() in USABLE and showing(node) and not node.get_name().strip():
                    unnamed.append(f"{node.get_role_name()} in {node.get_parent().get_name()!r}")
            except GLib.Error:
                continue
        check(not unnamed, "every visible control has a name" +
              ("" if not unnamed else ": without one: " + ", ".join(unnamed)))
    finally:
        program.terminate()
        try:
            program.wait(30)
        except subprocess.TimeoutExpired:
            program.kill()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
