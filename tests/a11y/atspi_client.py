"""A client of the game over AT-SPI, the way a screen reader is one.

It finds the game's application and window on the accessibility bus, walks its
objects, presses them through their actions and timing every action, moves the
pointer and types through the registry, and listens: every event of the kinds a
screen reader registers for is kept as it arrives, and a wait looks only at events
that came after a mark. Nothing here reads a name or a state again to learn of a
change; a change is known by its event.

Runs on Debian's /usr/bin/python3 (pyatspi from python3-pyatspi).
"""

import collections
import re
import time

import pyatspi
from gi.repository import Atspi, GLib

# An action answers at once when its reply comes within this many seconds; a busy
# two-core machine is allowed its delays, a reply held back by a box is not.
ACTION_BOUND = 2.0

# X keysyms of the arrow keys, for Client.press_keysym.
KEY_LEFT, KEY_UP, KEY_RIGHT, KEY_DOWN = 0xFF51, 0xFF52, 0xFF53, 0xFF54

EVENT_KINDS = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:state-changed",
    "object:children-changed",
    "window:create",
    "window:activate",
    "focus:",
)


class Failure(Exception):
    """What the game showed or did differs from what a player relies on."""


Heard = collections.namedtuple("Heard", "index kind source detail1 any_data")


class Client:
    def __init__(self):
        # Calls to the game get time enough to be measured: a call held back
        # by a box shows as a slow action instead of an error.
        Atspi.set_timeout(4 * int(ACTION_BOUND * 1000), 4 * int(ACTION_BOUND * 1000))
        self.registry = pyatspi.Registry
        self.heard = []
        self.timings = []  # (label, seconds) for every action
        self.registry.registerEventListener(self._on_event, *EVENT_KINDS)

    # --- listening ---
    def _on_event(self, event):
        data = event.any_data
        if event.type == "object:property-change:accessible-name" and not isinstance(data, str):
            # Qt's bridge sends the object instead of its new name; the event has
            # emptied the client's cached name, and a screen reader reads it now.
            data = event.source.name
        self.heard.append(Heard(len(self.heard), event.type, event.source, event.detail1, data))

    def pump(self, seconds=0.0):
        """Hands the events that arrived to the listener, for at least `seconds`."""
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.01)

    def mark(self):
        """A point in the stream of events; waits look only at what came after it."""
        self.pump()
        return len(self.heard)

    def wait_event(self, since, matches, what, timeout=15.0):
        """The first event after `since` for which matches(event) holds."""
        end = time.monotonic() + timeout
        seen = since
        while True:
            for event in self.heard[seen:]:
                if matches(event):
                    return event
            seen = len(self.heard)
            if time.monotonic() > end:
                raise Failure(f"no event for {what} within {timeout:.0f} s (events {since}..{len(self.heard)})")
            self.pump(0.02)

    def wait_name_change(self, since, source, name, timeout=15.0):
        """The name-change event that gives `source` the name `name`."""
        return self.wait_event(
            since,
            lambda e: e.kind == "object:property-change:accessible-name"
            and e.source == source
            and e.any_data == name,
            f'"{name}"',
            timeout,
        )

    def wait_state_event(self, since, source, state, value, timeout=15.0):
        kind = "object:state-changed:" + state
        return self.wait_event(
            since,
            lambda e: e.kind == kind and e.source == source and e.detail1 == value,
            f"{state}={value} on {describe(source)} {source!r}",
            timeout,
        )

    def focused(self):
        """The object that has the focus by the events heard so far, or None: the last to
        take it, unless it let it go again (the new focus may take it before the old one
        lets go)."""
        self.pump()
        focus = None
        for event in self.heard:
            if event.kind == "object:state-changed:focused":
                if event.detail1:
                    focus = event.source
                elif event.source == focus:
                    focus = None
        return focus

    def events_on(self, since, source, prefix):
        return [e for e in self.heard[since:] if e.source == source and e.kind.startswith(prefix)]

    # --- acting ---
    def act(self, accessible, action="Press", label=None):
        """Does `action` on `accessible` and records how long its reply took."""
        actions = accessible.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if action not in names:
            raise Failure(f"{describe(accessible)} has no action {action!r} (it has {names})")
        label = label or f"{action} {describe(accessible)}"
        start = time.monotonic()
        try:
            done = actions.doAction(names.index(action))
        except GLib.Error as error:
            raise Failure(f"{label}: no answer within {time.monotonic() - start:.1f} s ({error})")
        took = time.monotonic() - start
        self.timings.append((label, took))
        if not done:
            raise Failure(f"{label}: the game refused the action")
        if took > ACTION_BOUND:
            raise Failure(f"{label}: the answer took {took:.2f} s, not at once")
        return took

    def point_at(self, accessible):
        """Moves the pointer to the middle of `accessible`'s extents on the screen."""
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        self.registry.generateMouseEvent(x, y, "abs")
        return x, y

    def park_pointer(self):
        """Moves the pointer to the screen's top left corner, away from the game."""
        self.registry.generateMouseEvent(1, 1, "abs")
        self.pump(0.3)

    def type_text(self, text):
        self.registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)

    def press_keysym(self, keysym):
        """Presses and releases the key of X keysym `keysym` (0xffb8 is KP_8)."""
        self.registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    # --- finding ---
    def find_app(self, name, timeout=30.0):
        end = time.monotonic() + timeout
        while True:
            desktop = self.registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.name == name and app.childCount:
                    return app
            if time.monotonic() > end:
                raise Failure(f"no application {name!r} on the accessibility bus")
            self.pump(0.1)


def states_of(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def action_names(accessible):
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def describe(accessible):
    try:
        return f"{accessible.getRoleName()} {accessible.name!r}"
    except Exception:  # noqa: the object may be gone already
        return "a vanished object"


def find_all(root, matches):
    """Every object under `root` (root included), depth first, for which matches holds."""
    found = []
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        if matches(node):
            found.append(node)
        stack.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
    return found


def find_one(root, matches, what):
    found = find_all(root, matches)
    if len(found) != 1:
        raise Failure(f"expected one {what}, found {len(found)}")
    return found[0]


def by_role_name(role, name):
    """Matches objects of `role` (a pyatspi.ROLE_ constant) named `name`. Roles are
    compared by value: their spoken names change between AT-SPI releases ("push
    button" became "button")."""
    return lambda a: a.getRole() == role and a.name == name


def by_role(role):
    return lambda a: a.getRole() == role


CELL_NAME = re.compile(r"^(?:(\d)(?: (given|wrong))?|empty)$")


def parse_cell(cell):
    """(digit or 0, "given"/"wrong"/None) from a cell's name, which says what it shows
    ("7 given"). Where it is, the selected cell's description says ("row 1 column 3")."""
    name = CELL_NAME.match(cell.name)
    if not name:
        raise Failure(f"a cell's name does not read as a cell: {cell.name!r}")
    digit, kind = name.groups()
    return int(digit or 0), kind


def place(row, column):
    """What the selected cell's description says, for 1-based row and column."""
    return f"row {row} column {column}"


def cell_name(digit, kind=None):
    """What a cell showing `digit` (0: nothing) is named: "7", "7 given", "7 wrong", "empty"."""
    return f"{digit} {kind}" if kind else (str(digit) if digit else "empty")


def spoken_cell(digit, row, column):
    """What the game says of a cell that changed: "7, row 1 column 3"."""
    return f"{cell_name(digit)}, {place(row, column)}"
