"""What a player who cannot see the board hears from Orca, asserted step by step.

Started by with-orca inside a11y-session, beside the real game and a listening Orca.
It plays a new Easy game by keyboard and the toolbar's actions: the arrow keys select
cells, digits are typed, a hint is taken, a wrong digit is marked by Check Error, the
game is restarted through its question box, and the board is filled up to the "Puzzle
solved" box. For each step it writes down what Orca must say exactly once (and what it
must not say), worked out from the board it read over AT-SPI; once Orca has ended, the
judge compares that with Orca's speech.

Usage (through tests/a11y/with-orca):
       /usr/bin/python3 hear_with_orca.py drive STEPS ORCA_PID SOLVER
       /usr/bin/python3 hear_with_orca.py judge STEPS ORCA_DEBUG_FILE
"""

import sys

from atspi_client import KEY_RIGHT, cell_name, place, spoken_cell
from orca_ear import SETTLE, begin, judge, main
from play_easy_game import TITLE, solve


def says_new_names(game):
    """Whether the game's Qt sends a new name with its change event (6.8 on): Orca then
    says the focused cell's new name and the window's new title itself, and the game
    leaves them out of its announcements."""
    version = tuple(int(part) for part in game.app.get_toolkit_version().split(".")[:2])
    return version >= (6, 8)


def drive(steps_path, orca_pid, solver):
    client, game, steps = begin(steps_path, orca_pid, solver, "the game's window")
    by_name = says_new_names(game)
    steps.settle()

    steps.begin('"Start new game : Easy" pressed')
    game.start_easy()
    game.read_board()
    solution = solve(solver, game.givens)
    empty = [(r, c) for r in range(9) for c in range(9) if not game.givens[r][c]]
    steps.hear(f"{len(empty)} empty cells")
    # The level: in the new title where Orca says it, else in the announcement.
    steps.hear(f"{TITLE} - Easy" if by_name else f"Easy, {len(empty)} empty cells")
    steps.settle()

    def arrow(keysym, to, label):
        r, c = to
        steps.begin(label)
        since = client.mark()
        client.press_keysym(keysym)
        client.wait_state_event(since, game.cells[r][c], "focused", 1)
        # The cell's place, once, whatever else of its row Orca reads.
        steps.hear(place(r + 1, c + 1))
        steps.settle()

    def typed(to, digit, label):
        r, c = to
        steps.begin(label)
        since = client.mark()
        client.type_text(str(digit))
        client.wait_name_change(since, game.cells[r][c], cell_name(digit))
        if by_name:
            # Orca says the focused cell's new name; the game adds nothing.
            steps.hear_utterance(f"{digit}.")
            steps.not_hear(place(r + 1, c + 1))
        else:
            steps.hear(spoken_cell(digit, r + 1, c + 1))
        steps.settle()

    first, second, third = empty[0], empty[1], empty[2]
    arrow(KEY_RIGHT, first, "Right with no cell selected: the first empty cell")
    arrow(KEY_RIGHT, second, "Right: the next empty cell")
    typed(second, solution[second[0]][second[1]], "the right digit typed")

    steps.begin('"Show hint" pressed: the first empty cell is filled')
    since = client.mark()
    client.act(game.toolbar["Show hint"])
    r, c = first
    client.wait_name_change(since, game.cells[r][c], cell_name(solution[r][c]))
    steps.hear(f"hint {solution[r][c]}, {place(r + 1, c + 1)}")
    steps.settle()

    arrow(KEY_RIGHT, third, "Right: the third empty cell")
    r, c = third
    wrong = solution[r][c] % 9 + 1
    typed(third, wrong, "a wrong digit typed")

    steps.begin('"Check Error" pressed: one wrong digit, in the focused cell')
    since = client.mark()
    client.act(game.toolbar["Check Error"])
    client.wait_name_change(since, game.cells[r][c], cell_name(wrong, "wrong"))
    steps.hear(f"1 wrong: {place(r + 1, c + 1)}")
    if by_name:
        steps.hear_utterance(f"{wrong} wrong.")
    steps.settle()

    steps.begin('"Restart" pressed and its question answered Yes')
    question = "Are you sure you want to reset this game to the initial state?"
    since = client.mark()
    client.act(game.toolbar["Restart"])
    game.answer_box(question, "Yes", since, listen=SETTLE)
    client.wait_name_change(since, game.cells[r][c], cell_name(0))
    steps.hear(question)
    steps.hear("3 cells emptied")
    steps.settle()

    # A box of two words, which a screen reader may take for a stray label.
    steps.begin("the board filled through actions but for its last empty cell")
    client.park_pointer()
    for r, c in empty[:-1]:
        game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c]))
        client.pump(0.2)
    steps.settle()
    steps.begin('the last digit: the "Puzzle solved" box')
    r, c = empty[-1]
    since = client.mark()
    game.enter_by_ring(r, c, solution[r][c], cell_name(solution[r][c]))
    game.close_box("Puzzle solved", since, listen=SETTLE)
    steps.hear("Puzzle solved")
    steps.settle()
    steps.begin("the end")


if __name__ == "__main__":
    sys.exit(main(drive, judge, __doc__.split("Usage")[1], "orca"))
