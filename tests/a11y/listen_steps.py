"""The steps scripts/listen takes while Orca listens, and the report of what it said.

Drive mode plays the way a blind player does with Orca's help: a new Easy game from
the toolbar; the pointer over a given, over an empty cell (Orca's mouse review
speaks what lies under it); a click there, as Orca's click command makes one, which
selects the cell and opens the ring; the pointer over a ring digit; the right digit
typed; a click that closes the ring; Orca's flat review of the line under review
(its keys, sent as keys); then the rest of the board filled through actions up to
the "Puzzle solved" box, read by Orca, and its OK. Each step is written to STEPS with
the time it began.

Report mode prints, under each step, the SPEECH OUTPUT lines of Orca's debug file
that fall between that step's start and the next's (Orca stamps every line with the
time of day).

Usage: /usr/bin/python3 listen_steps.py SOLVER STEPS
       /usr/bin/python3 listen_steps.py --report STEPS ORCA_DEBUG_FILE
"""

import datetime
import re
import sys

from atspi_client import Client, Failure, cell_name
from play_easy_game import Game, solve

# X keysyms of the keypad keys Orca's desktop layout reviews with (Num Lock off).
KP_UP = 0xFF97  # KP_8: flat review, the current line
KP_PAGE_UP = 0xFF9A  # KP_9: flat review, the next line
SETTLE = 2.0  # seconds for Orca to hear and speak after a step (mouse review waits)


class Steps:
    def __init__(self, client, path):
        self.client = client
        self.file = open(path, "w", encoding="utf-8")

    def begin(self, label):
        stamp = datetime.datetime.now().strftime("%H:%M:%S.%f")
        self.file.write(f"{stamp}\t{label}\n")
        self.file.flush()
        print(f"listen: {label}", flush=True)

    def settle(self):
        self.client.pump(SETTLE)


def click(client):
    client.registry.generateMouseEvent(-1, -1, "b1c")


def drive(solver, steps_path):
    client = Client()
    game = Game(client, solver)
    steps = Steps(client, steps_path)
    steps.begin("the game's window, before any step")
    game.find_window()
    game.find_controls()
    steps.settle()

    steps.begin('"Start new game : Easy" pressed through its action')
    game.start_easy()
    game.read_board()
    solution = solve(solver, game.givens)
    steps.settle()

    given = next((r, c) for r in range(9) for c in range(9) if game.givens[r][c])
    empty = [(r, c) for r in range(9) for c in range(9) if not game.givens[r][c]]
    r, c = empty[0]
    steps.begin(f"the pointer over a given (mouse review), row {given[0] + 1} column {given[1] + 1}")
    client.point_at(game.cells[given[0]][given[1]])
    steps.settle()

    steps.begin(f"the pointer over an empty cell (mouse review), row {r + 1} column {c + 1}")
    client.point_at(game.cells[r][c])
    steps.settle()

    steps.begin("a click on that cell, as the reader's click makes one: selected, ring open")
    since = client.mark()
    click(client)
    client.wait_state_event(since, game.ring[5], "showing", 1)
    steps.settle()

    digit = solution[r][c]
    steps.begin(f'the pointer over ring digit "{digit}" (mouse review)')
    client.point_at(game.ring[digit])
    steps.settle()

    steps.begin(f"the digit {digit} typed, the ring still open")
    since = client.mark()
    client.type_text(str(digit))
    client.wait_name_change(since, game.cells[r][c], cell_name(digit, r + 1, c + 1))
    steps.settle()

    steps.begin("a click on the cell, which closes the ring")
    since = client.mark()
    client.point_at(game.cells[r][c])
    click(client)
    client.wait_state_event(since, game.ring[5], "showing", 0)
    steps.settle()

    steps.begin("flat review: the current line (KP_8)")
    client.press_keysym(KP_UP)
    steps.settle()

    steps.begin("flat review: the next line (KP_9)")
    client.press_keysym(KP_PAGE_UP)
    steps.settle()

    steps.begin("the rest of the board filled through actions")
    for r, c in empty[1:-1]:
        game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c], r + 1, c + 1))
    steps.settle()

    r, c = empty[-1]
    steps.begin("the last digit: the Puzzle solved box")
    since = client.mark()
    game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c], r + 1, c + 1))
    steps.settle()
    steps.begin("OK of the box pressed through its action")
    game.close_box("Puzzle solved", since)
    steps.settle()
    steps.begin("the end")


SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: (.*)$")


def report(steps_path, debug_path):
    with open(steps_path, encoding="utf-8") as steps_file:
        steps = [line.rstrip("\n").split("\t", 1) for line in steps_file if "\t" in line]
    spoken = []
    with open(debug_path, encoding="utf-8", errors="replace") as debug_file:
        for line in debug_file:
            match = SPEECH.match(line.rstrip("\n"))
            if match:
                spoken.append(match.groups())
    print(f"listen: Orca's speech, {len(spoken)} utterances")
    before = [text for stamp, text in spoken if not steps or stamp < steps[0][0]]
    if before:
        print("== before the first step")
        for text in before:
            print(f"   SPEECH OUTPUT: {text}")
    for index, (start, label) in enumerate(steps):
        end = steps[index + 1][0] if index + 1 < len(steps) else "99"
        print(f"== {label}")
        for stamp, text in spoken:
            if start <= stamp < end:
                print(f"   SPEECH OUTPUT: {text}")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--report":
        report(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) != 3:
        print(__doc__.split("Usage:")[1], file=sys.stderr)
        return 2
    try:
        drive(sys.argv[1], sys.argv[2])
    except Failure as failure:
        print(f"listen: a step failed: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
