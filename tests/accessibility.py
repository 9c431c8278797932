#!/usr/bin/python3
"""The Glyphcast window as a screen reader sees it, through AT-SPI: finds the running program on
the accessibility bus and converts a drawing with it, using only what AT-SPI offers.
   accessibility.py DRAWING-FOLDER     (the program runs in that folder, which holds pic.txt)"""
import os
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's Atspi marks get_action_name deprecated for a successor it does not have yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

folder = sys.argv[1]


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


# One limit for the whole run, under the test's own (120 s), so that a state that never comes is
# named rather than the run killed; no single wait has a limit of its own, as a loaded machine may
# take long for any one step.
deadline = time.monotonic() + 100


def wait_for(what, find):
    """Polls `find` until it gives something; the bus delivers changes asynchronously. An object
    that the bus drops while `find` looks at it (a closing box, a tree being rebuilt) raises a
    GLib.Error; that only means the state looked for is not there yet."""
    error = None
    while time.monotonic() < deadline:
        try:
            found = find()
        except GLib.Error as vanished:
            found, error = None, vanished
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what + (f" (last seen: {error.message})" if error else ""))


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def descendants(node):
    for child in children(node):
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, role, name=None):
    return next((d for d in descendants(node) if d.get_role() == role and
                 (name is None or d.get_name() == name)), None)


def application():
    desktop = Atspi.get_desktop(0)
    return next((a for a in children(desktop) if a is not None and a.get_name() == "glyphcast"),
                None)


def text_of(node):
    """What a screen reader reads of a node: its text, or for a label its name."""
    if "Text" in node.get_interfaces():
        return Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    return node.get_name()


def press(node, action_name):
    names = [Atspi.Action.get_action_name(node, i)
             for i in range(Atspi.Action.get_n_actions(node))]
    if action_name not in names:
        fail(f"{node.get_name()!r} has no action {action_name!r}, only {names}")
    Atspi.Action.do_action(node, names.index(action_name))


app = wait_for("application 'glyphcast' on the accessibility bus", application)
frame = wait_for("frame 'Glyphcast Text-Converter'",
                 lambda: find(app, Atspi.Role.FRAME, "Glyphcast Text-Converter"))
field = wait_for("text field named 'Input-File:'",
                 lambda: find(frame, Atspi.Role.TEXT, "Input-File:"))
wait_for("field reading 'Glyphcast.txt' at start", lambda: text_of(field) == "Glyphcast.txt")
wait_for("focus in the field at start",
         lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED))
Atspi.EditableText.set_text_contents(field, "pic.txt")
wait_for("field reading 'pic.txt'", lambda: text_of(field) == "pic.txt")

convert = wait_for("button named 'Convert'",
                   lambda: find(frame, Atspi.Role.PUSH_BUTTON, "Convert"))
press(convert, "Press")

alert = wait_for("alert 'GlyphCast'", lambda: find(app, Atspi.Role.ALERT, "GlyphCast"))
message = f"Output-File '{os.path.join(folder, 'picConv.txt')}' created!"
wait_for(f"alert reading {message!r}",
         lambda: message in [text_of(d) for d in descendants(alert)
                             if d.get_role() == Atspi.Role.LABEL])
with open(os.path.join(folder, "picConv.txt")) as output:
    if output.read() != "[0,1,2,1,1,3]\n":
        fail("the conversion through the button wrote the wrong code list")
ok = wait_for("OK button in the alert", lambda: find(alert, Atspi.Role.PUSH_BUTTON, "OK"))
press(ok, "Press")
wait_for("alert closed", lambda: find(app, Atspi.Role.ALERT, "GlyphCast") is None)
wait_for("focus back in the field",
         lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED))

# Typing a name offers the folder's names in a list. Qt leaves popups out of the application's
# tree, so a screen reader learns of the list as the focus moves into it: it announces each name
# it reaches as an item of a list. That is what is checked here, from the bus's events.
announced = []


def on_focus(event):
    try:
        source = event.source
        if source is not None and event.detail1 == 1:
            parent = source.get_parent()
            announced.append((source.get_role(), source.get_name(),
                              parent.get_role() if parent is not None else None))
    except GLib.Error:
        pass  # gone already: nothing a screen reader could announce either


listener = Atspi.EventListener.new(on_focus)
listener.register("object:state-changed:focused")


def pumped(find):
    """`find`, after the bus's events that arrived so far were handled."""
    def look():
        while GLib.MainContext.default().iteration(False):
            pass
        return find()
    return look


for character in "pi":
    Atspi.generate_keyboard_event(0, character, Atspi.KeySynthType.STRING)
# The window opens the list in the same step that takes a typed key, so once the field reads
# "pi" the list is open and one Down moves into it.
wait_for("field reading 'pi'", lambda: text_of(field) == "pi")
DOWN = 0xFF54  # the keysym of the Down key
Atspi.generate_keyboard_event(DOWN, None, Atspi.KeySynthType.SYM)
wait_for("'pic.txt' announced as an item of a list",
         pumped(lambda: any(role == Atspi.Role.LIST_ITEM and name == "pic.txt" and
                            parent == Atspi.Role.LIST for role, name, parent in announced)))
print("accessibility: passed")
