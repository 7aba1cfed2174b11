#!/usr/bin/python3
"""Reads the running program as a screen reader does, through the desktop's
accessibility bus (AT-SPI).

  accessibility.py controls TITLE   every interactive control of the window
                                    titled TITLE has a name of its own: lists
                                    the unnamed and the twice-named, fails on any
  accessibility.py name TITLE NAME  prints the description (the state in
                                    words) of the control named NAME
  accessibility.py press TITLE NAME runs the default action of the button
                                    named NAME, as a screen reader's user would
  accessibility.py role TITLE       prints the role of the window titled TITLE
  accessibility.py spinners TITLE NAME=SAID...
                                    each control named NAME is one spin button
                                    whose value is a number and whose text,
                                    which a screen reader says, is SAID; the
                                    first is then focused and stepped with the
                                    Up and Down keys, and each step must be
                                    told with the new number and its words
  accessibility.py menus TITLE      prints the names of the menus on the menu
                                    bar of the window titled TITLE, a line each
  accessibility.py lines TITLE NAME...
                                    prints what a screen reader reads of each
                                    line of state named NAME, a line each: its
                                    name, then the sentence on screen; fails
                                    on one that is not found or says no more
                                    than its name
  accessibility.py train TITLE BUTTON PREFIX SECONDS
                                    presses BUTTON, then for SECONDS prints every
                                    name a control whose name starts with
                                    PREFIX is given, as the screen reader is
                                    told of it, and last that control's
                                    description
"""
import sys
import time

import pyatspi

INTERACTIVE_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE,
}


def program():
    desktop = pyatspi.Registry.getDesktop(0)
    for _ in range(50):
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Vendaro":
                return app
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def window(title):
    for _ in range(50):
        app = program()
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                return w
        time.sleep(0.1)
    sys.exit(f"no window '{title}' on the accessibility bus")


def descendants(acc):
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


# Rows of a list, cells of a table, items of a menu: what a control holds,
# named by their text, which may repeat or be empty (a list with no users).
# A row of tabs is named after its current tab, which is the control.
CONTENT_ROLES = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_TREE_ITEM,
                 pyatspi.ROLE_PAGE_TAB_LIST}


def interactive(acc):
    if acc.getRole() in CONTENT_ROLES:
        return False
    # A drop-down list's list is the list's own.
    parent = acc.parent
    if acc.getRole() == pyatspi.ROLE_LIST and parent is not None and parent.getRole() == pyatspi.ROLE_COMBO_BOX:
        return False
    return acc.getState().contains(pyatspi.STATE_FOCUSABLE) or acc.getRole() in INTERACTIVE_ROLES


def find(title, name):
    """The control named `name`, not the label beside it that gives it the name."""
    named = [acc for acc in descendants(window(title)) if acc.name == name]
    for acc in named:
        if interactive(acc):
            return acc
    if named:
        return named[0]
    sys.exit(f"no control named '{name}' in '{title}'")


def check_controls(title):
    seen = {}
    offenders = []
    count = 0
    for acc in descendants(window(title)):
        if not interactive(acc):
            continue
        count += 1
        role = acc.getRoleName()
        if not acc.name.strip():
            offenders.append(f"unnamed {role} (description '{acc.description}')")
        else:
            seen.setdefault(acc.name, []).append(role)
    for name, roles in seen.items():
        if len(roles) > 1:
            offenders.append(f"'{name}' names {len(roles)} controls: {', '.join(roles)}")
    if offenders:
        print(f"'{title}': {len(offenders)} of {count} interactive controls are not named properly:")
        for o in offenders:
            print("  " + o)
        sys.exit(1)
    print(f"'{title}': {count} interactive controls, each named, no name twice")


def press(title, name):
    button = find(title, name)
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus") or i == 0:
            action.doAction(i)
            return
    sys.exit(f"'{name}' has no action")


def spoken_value(acc):
    """The number a spin button holds and its text, as a screen reader reads them."""
    number = acc.queryValue().currentValue
    text = acc.queryText()
    return number, text.getText(0, text.characterCount)


def check_spinners(title, expected):
    from gi.repository import GLib

    offenders = []
    spinners = []
    for pair in expected:
        name, said = pair.split("=", 1)
        acc = find(title, name)
        if acc.getRole() != pyatspi.ROLE_SPIN_BUTTON:
            offenders.append(f"'{name}' is a {acc.getRoleName()}, not a spin button")
            continue
        try:
            number, text = spoken_value(acc)
        except NotImplementedError:
            offenders.append(f"'{name}' has no value or no text")
            continue
        if text != said or not said.startswith(f"{int(number)}"):
            offenders.append(f"'{name}' holds {number} and says '{text}', not '{said}'")
        spinners.append((acc, number))
    if offenders or not spinners:
        print(f"'{title}': spinners a screen reader cannot read:")
        for o in offenders:
            print("  " + o)
        sys.exit(1)

    # The first one on the keyboard: Up, then Down, each told as a new value.
    acc, number = spinners[0]
    acc.queryComponent().grabFocus()
    for _ in range(30):
        if acc.getState().contains(pyatspi.STATE_FOCUSED):
            break
        time.sleep(0.1)
    else:
        sys.exit(f"'{acc.name}' does not take the focus")
    told = []

    def on_value(event):
        if event.source == acc:
            told.append(spoken_value(event.source))

    pyatspi.Registry.registerEventListener(on_value, "object:property-change:accessible-value")
    import subprocess
    GLib.timeout_add(300, lambda: subprocess.run(["xdotool", "key", "Up"]) and False)
    GLib.timeout_add(1300, lambda: subprocess.run(["xdotool", "key", "Down"]) and False)
    GLib.timeout_add(2500, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    up, down = int(number) + 1, int(number)
    if [int(n) for n, _ in told] != [up, down] or [t.split(" ")[0] for _, t in told] != [str(up), str(down)]:
        sys.exit(f"'{acc.name}' stepped Up and Down was told as {told}, not {up} then {down}")
    print(f"'{title}': {len(spinners)} spinners say their numbers; '{acc.name}' told {told}")


def train(title, button, prefix, seconds):
    from gi.repository import GLib

    told = []

    def on_name(event):
        name = event.source.name if event.source is not None else ""
        if name.startswith(prefix):
            told.append(name)

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    press(title, button)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    for name in told:
        print(name)
    panel = next((acc for acc in descendants(window(title)) if acc.name.startswith(prefix)), None)
    print(panel.description if panel is not None else "")


def print_menus(title):
    bar = next((acc for acc in descendants(window(title)) if acc.getRole() == pyatspi.ROLE_MENU_BAR), None)
    if bar is None:
        sys.exit(f"'{title}' has no menu bar on the accessibility bus")
    for i in range(bar.childCount):
        print(bar.getChildAtIndex(i).name)


def print_lines(title, names):
    labels = [acc for acc in descendants(window(title)) if acc.getRole() == pyatspi.ROLE_LABEL]
    for name in names:
        said = next((acc.name for acc in labels if acc.name.startswith(name + ": ")), None)
        if said is None:
            sys.exit(f"'{title}': no line '{name}' read with its text; the labels read: "
                     + "; ".join(acc.name for acc in labels))
        print(" ".join(said.split()))


def main():
    command = sys.argv[1]
    if command == "controls":
        check_controls(sys.argv[2])
    elif command == "name":
        print(find(sys.argv[2], sys.argv[3]).description)
    elif command == "role":
        print(window(sys.argv[2]).getRoleName())
    elif command == "spinners":
        check_spinners(sys.argv[2], sys.argv[3:])
    elif command == "press":
        press(sys.argv[2], sys.argv[3])
    elif command == "menus":
        print_menus(sys.argv[2])
    elif command == "lines":
        print_lines(sys.argv[2], sys.argv[3:])
    elif command == "train":
        train(sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
