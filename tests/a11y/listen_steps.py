"""The steps scripts/listen takes while Orca listens, and the report of what it said.

Drive mode plays the way a blind player does with Orca's help: a new Easy game from
the toolbar; the pointer over a given, over an empty cell (Orca's mouse review
speaks what lies under it); that cell selected; Orca's flat review of its line and
of the cell itself, and Orca's own click on it, which opens the ring (Orca's keys,
sent as keys); the pointer over a ring digit; the right digit typed; the ring
closed and the line reviewed again, as it stands and after flat review is left
and entered again; then the rest of the board filled through
actions up to the "Puzzle solved" box, read by Orca, and its OK. Each step is
written to STEPS with the time it began; after each, Orca (process ORCA_PID) is
given time until it has caught up.

Judge mode prints, under each step, the SPEECH OUTPUT lines of Orca's debug file
that fall between that step's start and the next's (orca_ear.py).

Usage (through tests/a11y/with-orca):
       /usr/bin/python3 listen_steps.py drive STEPS ORCA_PID SOLVER
       /usr/bin/python3 listen_steps.py judge STEPS ORCA_DEBUG_FILE
"""

import sys

from atspi_client import cell_name
from orca_ear import begin, main
from play_easy_game import solve

# X keysyms of the keypad keys of Orca's desktop layout (Num Lock off).
KP_UP = 0xFF97  # KP_8: flat review, the current line
KP_BEGIN = 0xFF9D  # KP_5: flat review, the current item
KP_DIVIDE = 0xFFAF  # KP_/: a left click on the item under review
KP_SUBTRACT = 0xFFAD  # KP_-: flat review on or off


def drive(steps_path, orca_pid, solver):
    client, game, steps = begin(steps_path, orca_pid, solver, "the game's window, before any step")
    steps.settle()

    steps.begin('"Start new game : Easy" pressed through its action')
    game.start_easy()
    game.read_board()
    solution = solve(solver, game.givens)
    steps.settle()

    empty = [(r, c) for r in range(9) for c in range(9) if not game.givens[r][c]]
    r, c = empty[0]
    cell = game.cells[r][c]
    # The cell under review by the pointer lies on another row than the one selected
    # later, so that what Orca says of each stands apart.
    other = next((er, ec) for er, ec in empty if er != r)
    given = next((gr, gc) for gr in range(9) for gc in range(9)
                 if game.givens[gr][gc] and gr not in (r, other[0]))
    steps.begin(f"the pointer over a given (mouse review), row {given[0] + 1} column {given[1] + 1}")
    client.point_at(game.cells[given[0]][given[1]])
    steps.settle()
    client.park_pointer()

    steps.begin(f"the pointer over an empty cell (mouse review; the game selects the cell "
                f"under the pointer), row {other[0] + 1} column {other[1] + 1}")
    client.point_at(game.cells[other[0]][other[1]])
    steps.settle()
    client.park_pointer()

    steps.begin(f"the pointer away; row {r + 1} column {c + 1} pressed through its action: "
                "selected, ring open")
    game.open_ring(r, c)
    steps.settle()

    steps.begin("the cell pressed again: the ring closes, the cell stays selected")
    game.close_ring(r, c)
    steps.settle()

    steps.begin("flat review: the current line (KP_8)")
    client.press_keysym(KP_UP)
    steps.settle()

    steps.begin("flat review: the current item (KP_5)")
    client.press_keysym(KP_BEGIN)
    steps.settle()

    steps.begin("Orca's click on the item under review (KP_/): the ring opens")
    since = client.mark()
    client.press_keysym(KP_DIVIDE)
    client.wait_state_event(since, game.ring[5], "showing", 1)
    steps.settle()

    digit = solution[r][c]
    steps.begin(f'the pointer over ring digit "{digit}" (mouse review)')
    client.point_at(game.ring[digit])
    steps.settle()
    # Away from the board, so that no other cell takes the selection when the ring
    # closes; a typed digit goes into the ring's cell wherever the pointer is.
    client.park_pointer()

    steps.begin(f"the digit {digit} typed; the ring stays open")
    since = client.mark()
    client.type_text(str(digit))
    # The game hands every key to the registry, which waits for Orca to say whether
    # it takes it: a busy Orca holds the digit back.
    client.wait_name_change(since, cell, cell_name(digit), timeout=60)
    steps.settle()

    steps.begin("the cell pressed through its action: the ring closes")
    game.close_ring(r, c)
    steps.settle()

    steps.begin("flat review: the current line (KP_8), after the digit")
    client.press_keysym(KP_UP)
    steps.settle()

    steps.begin("flat review left and entered again (KP_-, KP_-), then the current line (KP_8)")
    for key in (KP_SUBTRACT, KP_SUBTRACT, KP_UP):
        client.press_keysym(key)
        steps.settle()

    steps.begin("the rest of the board filled through actions")
    client.park_pointer()
    for r, c in empty[1:-1]:
        game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c]))
        client.pump(0.2)
    steps.settle()

    r, c = empty[-1]
    steps.begin("the last digit: the Puzzle solved box")
    since = client.mark()
    game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c]))
    steps.settle(2)
    steps.begin("OK of the box pressed through its action")
    game.close_box("Puzzle solved", since)
    steps.settle()
    steps.begin("the end")


if __name__ == "__main__":
    # Nothing to judge: the report is all.
    sys.exit(main(drive, lambda steps: [], __doc__.split("Usage")[1], "listen"))
