"""Plays a whole Easy game over AT-SPI, as a player who cannot see the board.

Started by a11y-session beside the real game. Everything it learns about the game
comes from what AT-SPI shows: the window and the toolbar by role and name, the
board as a table whose cells read "7 given, row 1 column 3", the ring's nine digit
buttons. It starts an Easy game through the toolbar's action, reads the givens,
has the project's solver work out the rest and enters it: most digits through a
cell's "Press" and a ring digit's "Press", every few cells instead by moving the
pointer to the cell's extents and typing the digit. Each entry is known by the
cell's name-change event, never by reading the name again. One entry is wrong on
purpose: Check Error must mark it ("wrong" in the name), and it is put right. A
Check Error with every entry right brings "Sudoku is OK so far..", and the last
digit "Puzzle solved"; both boxes are read and closed through their OK button's
action. Every action must answer at once: the box-opening ones too, whose reply
comes before their box is closed (it is closed only after the reply).

Usage: /usr/bin/python3 play_easy_game.py SOLVER
  SOLVER  the velmor_solve program
"""

import statistics
import subprocess
import sys
import time

import pyatspi

from atspi_client import (
    ACTION_BOUND,
    KEY_DOWN,
    KEY_RIGHT,
    KEY_UP,
    Client,
    Failure,
    action_names,
    by_role,
    by_role_name,
    cell_name,
    describe,
    find_all,
    find_one,
    parse_cell,
    place,
    states_of,
)

TITLE = "Velmor 1.0"
TOOLBAR = (
    "Open",
    "Save Current Board",
    "Check Error",
    "Show hint",
    "Restart",
    "Show Solution",
    "Start new game : Easy",
    "Start new game : Normal",
    "Start new game : Hard",
    "Velmor Games on the Web",
)
MENU_ITEMS = ("New Game", "Easy", "Normal", "Hard", "Quit", "Tools", "Open", "Save",
              "Velmor Games on the Web")
# Every this many cells, the digit goes in by pointer and key instead of actions; and
# half-way between those, by the arrow keys and a typed digit.
TYPED_EVERY = 8
ARROWS_AT = 4


def check(condition, message):
    if not condition:
        raise Failure(message)


def solve(solver, givens):
    """The solution, [row][column] 0-based, of the givens (0 for an empty cell)."""
    # velmor_solve reads the grid column by column, each from the top row down.
    line = "".join(str(givens[row][column]) for column in range(9) for row in range(9))
    answer = subprocess.run([solver], input=line + "\n", capture_output=True, text=True,
                            check=True).stdout.split()
    check(len(answer) == 2 and answer[0] == "1", f"the solver found no single solution: {answer}")
    solution = [[0] * 9 for _ in range(9)]
    for index, character in enumerate(answer[1]):
        column, row = divmod(index, 9)
        solution[row][column] = int(character) if character.isdigit() else ord(character) - 64
    return solution


class Game:
    def __init__(self, client, solver):
        self.client = client
        self.solver = solver
        self.typed = 0
        self.by_actions = 0
        self.by_arrows = 0
        self.heard_entries = 0
        self.cell_state_events = 0
        self.invalid_entry = None
        self.box_events = set()
        self.focus_events = 0
        self.title_event = False
        self.second_game_changes = 0

    # --- the window ---
    def find_window(self):
        client = self.client
        self.app = client.find_app("velmor")
        # Keep what is read of the game, as a screen reader's AT-SPI library does: names,
        # descriptions and states are then read once and updated only from events.
        self.app.set_cache_mask(pyatspi.cache.DEFAULT)
        end = time.monotonic() + 30
        while True:
            frames = [a for a in find_all(self.app, by_role(pyatspi.ROLE_FRAME))
                      if a.name == TITLE and "showing" in states_of(a)]
            if frames:
                self.frame = frames[0]
                return
            if time.monotonic() > end:
                raise Failure(f'no showing window "{TITLE}"')
            client.pump(0.1)

    def find_controls(self):
        frame = self.frame
        items = {a.name for a in find_all(frame, by_role(pyatspi.ROLE_MENU_ITEM))}
        missing = [name for name in MENU_ITEMS if name not in items]
        check(not missing, f"menu items missing: {missing} (found {sorted(items)})")
        self.toolbar = {}
        for name in TOOLBAR:
            self.toolbar[name] = find_one(frame, by_role_name(pyatspi.ROLE_PUSH_BUTTON, name),
                                          f'button "{name}"')
        self.board = find_one(frame, by_role_name(pyatspi.ROLE_TABLE, "Sudoku board"), "board table")
        self.status = find_one(frame, by_role(pyatspi.ROLE_STATUS_BAR), "status bar")
        # The ring's digits are found once the ring first opens (open_ring).
        self.ring = {}

    def ring_digits(self):
        """The push buttons named 1 to 9 that the board's panel lists before the board:
        the open ring's digits, which lie above it (the panel lists its shown children
        from the top of the stack down, and a closed ring's digits not at all)."""
        panel = self.board.parent
        above = [panel.getChildAtIndex(i) for i in range(self.board.getIndexInParent())]
        return {int(a.name): a for a in above
                if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name in {str(d) for d in range(1, 10)}}

    def start_easy(self):
        client = self.client
        since = client.mark()
        client.act(self.toolbar["Start new game : Easy"])
        # The game is there when Show Solution, greyed out until a game starts, is
        # heard turning enabled; the title is read then, and its change must have been
        # heard: a screen reader learns the level from it.
        client.wait_state_event(since, self.toolbar["Show Solution"], "enabled", 1)
        check(self.frame.name == f"{TITLE} - Easy", f"the window's title is {self.frame.name!r}")
        self.title_event = any(e.kind == "object:property-change:accessible-name"
                               and e.source == self.frame for e in client.heard[since:])
        check(self.title_event, "no name-change event for the window's new title")
        # Save and the four buttons after it wait for a game; now all take a press.
        for name, button in self.toolbar.items():
            check("enabled" in states_of(button) and "Press" in action_names(button),
                  f'button "{name}" in a game: {states_of(button)}, {action_names(button)}')

    # --- the board ---
    def read_board(self):
        table = self.board.queryTable()
        check((table.nRows, table.nColumns) == (9, 9),
              f"the board is {table.nRows} x {table.nColumns}, not 9 x 9")
        check(self.board.childCount == 81, f"the board has {self.board.childCount} children")
        self.cells = [[table.getAccessibleAt(r, c) for c in range(9)] for r in range(9)]
        self.givens = [[0] * 9 for _ in range(9)]
        for r in range(9):
            for c in range(9):
                cell = self.cells[r][c]
                check(self.board.getChildAtIndex(r * 9 + c) == cell,
                      f"child {r * 9 + c} of the board is not the cell at row {r + 1} column {c + 1}")
                check(cell.getRole() == pyatspi.ROLE_TABLE_CELL, f"{describe(cell)} is no table cell")
                digit, kind = parse_cell(cell)
                check(cell.description == "",
                      f"the cell at row {r + 1} column {c + 1}, not selected, is described "
                      f"{cell.description!r}")
                states = states_of(cell)
                if kind == "given":
                    check("read only" in states, f"given {cell.name!r} is not read-only ({states})")
                    check(not action_names(cell), f"given {cell.name!r} has actions")
                    self.givens[r][c] = digit
                else:
                    check(digit == 0 and kind is None, f"a new game shows {cell.name!r}")
                    check({"enabled", "sensitive"} <= states and "read only" not in states,
                          f"empty {cell.name!r} has states {states}")
                    check({"Press", "Clear"} <= set(action_names(cell)),
                          f"empty {cell.name!r} has actions {action_names(cell)}")
        check(not self.ring_digits(), "ring digits are listed with no ring open")

    # --- entering digits ---
    def open_ring(self, r, c):
        """Presses the cell, hears the ring open and the cell selected: it takes the
        focus, unless it had it already (a closed ring keeps its cell selected)."""
        client, cell = self.client, self.cells[r][c]
        selected = client.focused() == cell
        since = client.mark()
        client.act(cell, "Press")
        if not self.ring:
            # The first opening: the digits join the panel; find them there.
            end = time.monotonic() + 10
            while len(self.ring_digits()) < 9 and time.monotonic() < end:
                client.pump(0.05)
            self.ring = self.ring_digits()
            check(sorted(self.ring) == list(range(1, 10)),
                  f"the open ring lists digits {sorted(self.ring)}")
        client.wait_state_event(since, self.ring[5], "showing", 1)
        if not selected:
            client.wait_state_event(since, cell, "focused", 1)
            self.focus_events += 1
        check(client.focused() == cell, f"{describe(cell)} opened the ring but is not focused")
        check(cell.description == place(r + 1, c + 1),
              f"the selected cell at row {r + 1} column {c + 1} is described {cell.description!r}")
        for digit, button in self.ring.items():
            check("Press" in action_names(button), f"open ring: digit {digit} has no Press action")

    def close_ring(self, r, c):
        """Presses the ring's cell again and hears the ring close."""
        since = self.client.mark()
        self.client.act(self.cells[r][c], "Press", "Press (closes the ring)")
        self.client.wait_state_event(since, self.ring[5], "showing", 0)

    def enter_by_ring(self, r, c, digit, expected, label=None):
        client, cell = self.client, self.cells[r][c]
        self.open_ring(r, c)
        since = client.mark()
        client.act(self.ring[digit], "Press", label)
        client.wait_name_change(since, cell, expected)
        client.wait_state_event(since, self.ring[digit], "showing", 0)
        self.heard(since, cell)
        self.by_actions += 1

    def enter_by_typing(self, r, c, digit, expected):
        client, cell = self.client, self.cells[r][c]
        since = client.mark()
        client.point_at(cell)
        client.type_text(str(digit))
        client.wait_name_change(since, cell, expected)
        self.heard(since, cell)
        self.typed += 1
        # A cell under the pointer is selected; away from the board, none is, so the
        # next press is heard selecting its own cell.
        client.park_pointer()

    def enter_by_arrows(self, r, c, digit, expected):
        """Moves the selection from the cell before (in reading order, filled already)
        to this one with the Right key, hears it take the focus, and types the digit."""
        client, cell = self.client, self.cells[r][c]
        since = client.mark()
        client.press_keysym(KEY_RIGHT)
        client.wait_state_event(since, cell, "focused", 1)
        self.focus_events += 1
        since = client.mark()
        client.type_text(str(digit))
        client.wait_name_change(since, cell, expected)
        self.heard(since, cell)
        self.by_arrows += 1

    def check_column_moves(self, r, c):
        """Down and Up from the selected cell [r][c] move along its column, past givens."""
        client = self.client
        below = next((rr for rr in range(r + 1, 9) if not self.givens[rr][c]), None)
        if below is None:
            return
        for keysym, to in ((KEY_DOWN, below), (KEY_UP, r)):
            since = client.mark()
            client.press_keysym(keysym)
            client.wait_state_event(since, self.cells[to][c], "focused", 1)
            self.focus_events += 1

    def heard(self, since, cell):
        self.heard_entries += 1
        if [e for e in self.client.events_on(since, cell, "object:state-changed")
                if e.kind != "object:state-changed:focused"]:
            self.cell_state_events += 1

    def check_mouse_review(self, r, c):
        """The object under a cell's middle, and under a ring digit's, is that control."""
        self.expect_at_point(self.cells[r][c])
        self.open_ring(r, c)
        self.expect_at_point(self.ring[4])
        self.close_ring(r, c)

    def expect_at_point(self, target):
        box = target.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = box.x + box.width // 2, box.y + box.height // 2
        node = self.frame
        while True:
            child = node.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            if child is None or child == node:
                break
            node = child
        check(node == target, f"at ({x}, {y}) AT-SPI finds {describe(node)}, not {describe(target)}")

    # --- boxes ---
    def close_box(self, text, since, listen=0.0):
        """Hears the box that shows `text` come up, reads it and presses its OK
        through the action, after `listen` seconds; hears it go."""
        return self.answer_box(text, "OK", since, listen)

    def answer_box(self, text, button, since, listen=0.0):
        """Hears the box that shows `text` come up, reads it and presses its `button`
        through the action, after `listen` seconds for a screen reader to say it; hears
        it go."""
        client = self.client
        activated = client.wait_event(
            since, lambda e: e.kind == "window:activate" and e.source != self.frame,
            f'a box "{text}"')
        box = activated.source
        labels = find_all(box, lambda a: a.getRole() == pyatspi.ROLE_LABEL and text in a.name)
        check(labels, f"the box that came up does not say {text!r}: {describe(box)}")
        read = f"{box.getRoleName()} {box.name!r}: {labels[0].name!r}"
        ok = find_one(box, by_role_name(pyatspi.ROLE_PUSH_BUTTON, button),
                      f'{button} in "{text}" box')
        client.pump(listen)
        closed = client.mark()
        client.act(ok, "Press", f'Press {button} of "{text}"')
        client.wait_state_event(closed, box, "showing", 0)
        self.box_events.update(e.kind for e in client.heard[since:] if e.source == box)
        return read

    # --- the game ---
    def play(self):
        client = self.client
        self.find_window()
        self.find_controls()
        client.park_pointer()
        self.start_easy()
        self.read_board()
        solution = solve(self.solver, self.givens)
        empty = [(r, c) for r in range(9) for c in range(9) if not self.givens[r][c]]
        check(len(empty) >= 3, f"an Easy game with {len(empty)} empty cells")

        r, c = empty[0]
        self.check_mouse_review(r, c)
        right = solution[r][c]
        wrong = right % 9 + 1
        self.enter_by_ring(r, c, wrong, cell_name(wrong))
        since = client.mark()
        client.act(self.toolbar["Check Error"], label="Press Check Error (marks)")
        client.wait_name_change(since, self.cells[r][c], cell_name(wrong, "wrong"))
        self.invalid_entry = (
            "invalid entry" in states_of(self.cells[r][c]),
            bool(client.events_on(since, self.cells[r][c], "object:state-changed:invalid-entry")))
        self.enter_by_ring(r, c, right, cell_name(right))

        boxes = []
        for number, (r, c) in enumerate(empty[1:], start=1):
            digit = solution[r][c]
            expected = cell_name(digit)
            last = number == len(empty) - 1
            since = client.mark()
            if number % TYPED_EVERY == 0 and not last:
                self.enter_by_typing(r, c, digit, expected)
            elif number % TYPED_EVERY == ARROWS_AT and not last:
                self.enter_by_arrows(r, c, digit, expected)
            else:
                self.enter_by_ring(r, c, digit, expected, "Press the last digit" if last else None)
            if last:
                boxes.append(self.close_box("Puzzle solved", since))
            elif number == len(empty) // 2:
                since = client.mark()
                client.act(self.toolbar["Check Error"], label="Press Check Error (box)")
                boxes.append(self.close_box("Sudoku is OK so far..", since))
            if number == ARROWS_AT:
                self.check_column_moves(r, c)
        self.check_second_game()
        return len(empty), boxes

    def check_second_game(self):
        """Starts a Normal game after the first and reads every cell twice: as a caching
        client holds it (its AT-SPI library keeps the names and states it has read and
        updates them only from the game's events) and afresh. A screen reader caches, so
        the two must agree: every cell's content, place and read-only state."""
        client = self.client
        def seen(cell):
            return cell.name, cell.description, "read only" in states_of(cell)
        before = [[seen(cell) for cell in row] for row in self.cells]  # now in the cache
        since = client.mark()
        client.act(self.toolbar["Start new game : Normal"])
        # The caption changes last; every cell's events come before it.
        client.wait_event(since, lambda e: e.kind == "object:property-change:accessible-name"
                          and e.source == self.frame and e.any_data == f"{TITLE} - Normal",
                          "the caption of the second game")
        client.pump(0.5)
        stale, changed = [], 0
        for r, row in enumerate(self.cells):
            for c, cell in enumerate(row):
                cached = seen(cell)
                cell.clear_cache()
                fresh = seen(cell)
                if cached != fresh:
                    stale.append(f"row {r + 1} column {c + 1}: cached {cached}, afresh {fresh}")
                digit, kind = parse_cell(cell)
                check(fresh[2] == (kind == "given"), f"{fresh} is read-only only if a given")
                check(kind == "given" or digit == 0, f"the second game shows {fresh}")
                changed += fresh != before[r][c]
        check(not stale, f"a caching client reads a stale board: {stale[:5]}")
        # No cell that the new game leaves empty was ever named by a digit on the way:
        # that would tell the solution to anyone listening.
        for event in client.heard[since:]:
            if event.kind != "object:property-change:accessible-name":
                continue
            for r, row in enumerate(self.cells):
                for c, cell in enumerate(row):
                    if event.source == cell and cell.name == "empty":
                        check(event.any_data == "empty",
                              f"row {r + 1} column {c + 1} was named {event.any_data!r}")
        check(changed, "the second game looks like the first")
        self.second_game_changes = changed


def yes_no(flag):
    return "yes" if flag else "no"


def main():
    if len(sys.argv) != 2:
        print("usage: play_easy_game.py SOLVER", file=sys.stderr)
        return 2
    client = Client()
    game = Game(client, sys.argv[1])
    try:
        filled, boxes = game.play()
    except Failure as failure:
        print(f"a11y play: FAILED: {failure}", file=sys.stderr)
        for kind, source, detail1, data in [(e.kind, describe(e.source), e.detail1, e.any_data)
                                            for e in client.heard[-40:] if "showing" not in e.kind]:
            print(f"  last events: {kind} {source} {detail1} {data!r}", file=sys.stderr)
        return 1
    times = [seconds for _, seconds in client.timings]
    slowest = max(client.timings, key=lambda t: t[1])
    for box in boxes:
        print(f"a11y play: box {box}")
    box_opening = [f"{label} {seconds * 1000:.0f} ms" for label, seconds in client.timings
                   if "Check Error" in label or "OK" in label or "last" in label]
    print(f"a11y play: a second game read from a caching client's store and afresh agree on "
          f"all 81 cells ({game.second_game_changes} of them changed)")
    print(f"a11y play: box-opening and box-closing actions: {', '.join(box_opening)}")
    print(f"a11y play: the marked cell: INVALID_ENTRY state {yes_no(game.invalid_entry[0])}, "
          f"its event {yes_no(game.invalid_entry[1])}; the title's change heard: "
          f"{yes_no(game.title_event)}; entries with a state event (besides focus) on their "
          f"cell: {game.cell_state_events} of {game.heard_entries}; cells heard taking the "
          f"focus: {game.focus_events}; events on the boxes: {sorted(game.box_events)}")
    print(f"a11y play: PASS: solved an Easy game over AT-SPI: {81 - filled} givens read, "
          f"{filled} cells filled ({game.by_actions} entries by actions, {game.typed} by pointer "
          f"and key, {game.by_arrows} by arrow keys and key, 1 wrong entry marked and put right), {game.heard_entries} entries heard; "
          f"{len(times)} actions, median {statistics.median(times) * 1000:.0f} ms, slowest "
          f"{slowest[1] * 1000:.0f} ms ({slowest[0]}), bound {ACTION_BOUND * 1000:.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
