#!/usr/bin/python3
"""Prints Mirava's window as a screen reader reads it over AT-SPI.

Waits for the application named "Mirava" on the accessibility bus, then prints
one line per showing object, indented by depth:

    role "name" («description») [states] {actions} text: "..."

and at the end the actionable objects (focusable or with an action) that
have no name. With --tab LABEL it first does the action of the navigation tab
LABEL, as a screen reader would, and prints the tree after that. With --events SECONDS it prints instead the events the
application sends while it runs: notifications shown, names changed, checked
and selected states, focus.
"""
import argparse
import sys
import time

import pyatspi

SHOWN_STATES = [
    (pyatspi.STATE_FOCUSABLE, "focusable"),
    (pyatspi.STATE_FOCUSED, "focused"),
    (pyatspi.STATE_CHECKABLE, "checkable"),
    (pyatspi.STATE_CHECKED, "checked"),
    (pyatspi.STATE_SELECTABLE, "selectable"),
    (pyatspi.STATE_SELECTED, "selected"),
    (pyatspi.STATE_MODAL, "modal"),
    (pyatspi.STATE_EDITABLE, "editable"),
    (pyatspi.STATE_INVALID_ENTRY, "invalid"),
]


def find_application(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name.lower():
                return app
        time.sleep(0.2)
    sys.exit(f"no application named {name} on the accessibility bus")


def actions_of(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    names = [action.getName(i) for i in range(action.nActions)]
    return [n for n in names if n.lower() != "setfocus"]


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def describe(acc, depth, lines, unnamed):
    states = acc.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    line = "  " * depth + acc.getRoleName()
    if acc.name:
        line += f' "{acc.name}"'
    if acc.description:
        line += f" («{acc.description}»)"
    flags = [word for state, word in SHOWN_STATES if states.contains(state)]
    if flags:
        line += " [" + ",".join(flags) + "]"
    actions = actions_of(acc)
    if actions:
        line += " {" + ",".join(actions) + "}"
    if acc.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
        text = text_of(acc)
        if text and text != acc.name:
            line += f' text: "{text}"'
    lines.append(line)
    actionable = states.contains(pyatspi.STATE_FOCUSABLE) or actions
    if actionable and not acc.name.strip():
        unnamed.append(line.strip())
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            describe(child, depth + 1, lines, unnamed)


def find(acc, role, name):
    if acc.getRole() == role and acc.name == name:
        return acc
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        found = find(child, role, name) if child is not None else None
        if found is not None:
            return found
    return None


def choose_tab(app, label):
    tab = find(app, pyatspi.ROLE_PAGE_TAB, label)
    if tab is None:
        sys.exit(f"no page tab named {label}")
    tab.queryAction().doAction(0)
    time.sleep(1.5)


def dump(app):
    lines, unnamed = [], []
    for i in range(app.childCount):
        describe(app.getChildAtIndex(i), 0, lines, unnamed)
    print("\n".join(lines))
    print()
    if unnamed:
        print("Actionable objects without a name:")
        print("\n".join("  " + u for u in unnamed))
    else:
        print("Every actionable object has a name.")


def listen(app_name, seconds):
    def report(event):
        source = event.source
        try:
            if source.getApplication().name.lower() != app_name.lower():
                return
            role, name = source.getRoleName(), source.name
        except Exception:  # the object went away meanwhile
            return
        print(f'{event.type} detail={event.detail1} {role} "{name}"', flush=True)

    kinds = [
        "object:state-changed:showing",
        "object:state-changed:checked",
        "object:state-changed:selected",
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "focus:",
    ]
    pyatspi.Registry.registerEventListener(report, *kinds)
    import threading

    threading.Timer(seconds, pyatspi.Registry.stop).start()
    pyatspi.Registry.start()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--name", default="Mirava")
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--events", type=float, metavar="SECONDS")
    parser.add_argument("--tab", metavar="LABEL")
    args = parser.parse_args()
    app = find_application(args.name, args.timeout)
    if args.tab:
        choose_tab(app, args.tab)
    if args.events:
        listen(args.name, args.events)
    else:
        dump(app)


if __name__ == "__main__":
    main()
