"""What the game costs at rest while a screen reader listens: its processor time (clock
ticks) and context switches over 20 s, after a game has been started, a cell selected
by an arrow key and a digit typed. A game at rest should cost nothing: no timer, no
polling, no traffic on the accessibility bus.

Runs through tests/a11y/with-orca inside tests/a11y/a11y-session, as bench/at-rest does:
       /usr/bin/python3 at_rest_with_orca.py drive STEPS ORCA_PID
       /usr/bin/python3 at_rest_with_orca.py judge STEPS ORCA_DEBUG_FILE
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "a11y"))

from atspi_client import Client  # noqa: E402
from orca_ear import Steps  # noqa: E402
from play_easy_game import Game  # noqa: E402

REST = 20.0
RIGHT = 0xFF53


def game_pid(app):
    return app.get_process_id()


def cost(pid):
    """(clock ticks of processor time, context switches) of process `pid` so far."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    switches = 0
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches += int(line.split()[1])
    return ticks, switches


def drive(steps_path, orca_pid):
    client = Client()
    game = Game(client, None)
    steps = Steps(client, steps_path, orca_pid)
    steps.begin("a game started, a cell selected and a digit typed")
    game.find_window()
    game.find_controls()
    client.park_pointer()
    game.start_easy()
    client.press_keysym(RIGHT)
    client.type_text("5")
    steps.settle(2)
    pid = game_pid(game.app)
    steps.begin(f"at rest for {REST:.0f} s")
    before = cost(pid)
    time.sleep(REST)
    after = cost(pid)
    print(f"at rest with Orca listening, {REST:.0f} s: {after[0] - before[0]} clock ticks of "
          f"processor time, {after[1] - before[1]} context switches", flush=True)
    steps.begin("the end")


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "judge":
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "drive":
        drive(sys.argv[2], int(sys.argv[3]))
        return 0
    print(__doc__.split("Runs through")[1], file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
