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

from atspi_client import KEY_RIGHT  # noqa: E402
from orca_ear import begin, cpu_ticks, main  # noqa: E402

REST = 20.0


def cost(pid):
    """(clock ticks of processor time, context switches) of process `pid` so far."""
    switches = 0
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches += int(line.split()[1])
    return cpu_ticks(pid), switches


def drive(steps_path, orca_pid):
    client, game, steps = begin(steps_path, orca_pid, None,
                                "a game started, a cell selected and a digit typed")
    game.start_easy()
    client.press_keysym(KEY_RIGHT)
    client.type_text("5")
    steps.settle(2)
    pid = game.app.get_process_id()
    steps.begin(f"at rest for {REST:.0f} s")
    before = cost(pid)
    time.sleep(REST)
    after = cost(pid)
    print(f"at rest with Orca listening, {REST:.0f} s: {after[0] - before[0]} clock ticks of "
          f"processor time, {after[1] - before[1]} context switches", flush=True)
    steps.begin("the end")


if __name__ == "__main__":
    sys.exit(main(drive, lambda steps: [], __doc__.split("Runs through")[1], "at-rest"))
