"""Orca as the ear of a test: the steps a drive takes while Orca listens, and what
Orca said during each, read from its debug file once it has ended.

A drive writes each step to the steps file as it begins it (the time of day, a tab, the
label), and may write after it what must be heard during that step: a line with a tab,
a kind, a tab and words. The kinds: "hear", words heard exactly once within what Orca
said; "utter", an utterance of exactly these words, said once; "not", words that must
not be heard. Orca stamps every line of its debug file with the time of day; an
utterance belongs to the step whose start it follows.

Runs on Debian's /usr/bin/python3.
"""

import datetime
import re
import sys
import time

from atspi_client import Client, Failure
from play_easy_game import Game

SETTLE = 2.0  # seconds for Orca to hear and speak after a step (mouse review waits)
SPEECH = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: (.*)$")
# An utterance as Orca writes it: its text quoted, then the voice settings it used.
UTTERANCE = re.compile(r"^'(.*)'\s*(?:\{.*\}|\[.*\])?$")


def cpu_ticks(pid):
    """The processor time process `pid` has used so far, in clock ticks."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


class Steps:
    def __init__(self, client, path, orca_pid):
        self.client = client
        self.file = open(path, "w", encoding="utf-8")
        self.orca_pid = orca_pid

    def begin(self, label):
        stamp = datetime.datetime.now().strftime("%H:%M:%S.%f")
        self.file.write(f"{stamp}\t{label}\n")
        self.file.flush()
        print(f"orca: {label}", flush=True)

    def expect(self, kind, words):
        self.file.write(f"\t{kind}\t{words}\n")
        self.file.flush()

    def hear(self, words):
        """`words` must be heard exactly once during the current step."""
        self.expect("hear", words)

    def hear_utterance(self, words):
        """Exactly one utterance of the current step must be `words`, no more, no less."""
        self.expect("utter", words)

    def not_hear(self, words):
        """`words` must not be heard during the current step."""
        self.expect("not", words)

    def settle(self, times=1):
        """Gives Orca time to hear and speak: at least SETTLE seconds, and then until
        it has used no processor time for a second (on a busy machine it lags)."""
        self.client.pump(SETTLE * times)
        end = time.monotonic() + 60
        before = cpu_ticks(self.orca_pid)
        while time.monotonic() < end:
            self.client.pump(1.0)
            now = cpu_ticks(self.orca_pid)
            if now == before:
                return
            before = now


class Step:
    def __init__(self, start, label):
        self.start, self.label = start, label
        self.expected, self.said = [], []


def read(steps_path, debug_path):
    """The steps with what Orca said during each, and what it said before the first."""
    steps = []
    with open(steps_path, encoding="utf-8") as steps_file:
        for line in steps_file:
            fields = line.rstrip("\n").split("\t")
            if fields[0]:
                steps.append(Step(fields[0], fields[1]))
            elif steps:
                steps[-1].expected.append((fields[1], fields[2]))
    before = []
    with open(debug_path, encoding="utf-8", errors="replace") as debug_file:
        for line in debug_file:
            match = SPEECH.match(line.rstrip("\n"))
            if not match:
                continue
            stamp, text = match.groups()
            quoted = UTTERANCE.match(text)
            text = quoted.group(1) if quoted else text
            owner = [step for step in steps if step.start <= stamp]
            (owner[-1].said if owner else before).append(text)
    return steps, before


def report(steps, before):
    """Prints what Orca said, step by step."""
    count = len(before) + sum(len(step.said) for step in steps)
    print(f"orca: Orca's speech, {count} utterances")
    if before:
        print("== before the first step")
        for text in before:
            print(f"   {text!r}")
    for step in steps:
        print(f"== {step.label}")
        for text in step.said:
            print(f"   {text!r}")


def judge(steps):
    """The failures: words not heard exactly once, or heard where they must not be."""
    failures = []
    for step in steps:
        said = " | ".join(step.said)
        for kind, words in step.expected:
            if kind == "hear" and said.count(words) != 1:
                failures.append(f'{step.label}: "{words}" heard {said.count(words)} times; '
                                f'Orca said: {said!r}')
            utterances = sum(1 for text in step.said if text.strip() == words)
            if kind == "utter" and utterances != 1:
                failures.append(f'{step.label}: "{words}" said {utterances} times as an '
                                f'utterance; Orca said: {said!r}')
            if kind == "not" and words in said:
                failures.append(f'{step.label}: "{words}" must not be heard; Orca said: {said!r}')
    return failures


def begin(steps_path, orca_pid, solver, label):
    """The client, the game found on the bus with its controls, and the steps, the first
    of them begun: `label`, with the pointer parked away from the game."""
    client = Client()
    game = Game(client, solver)
    steps = Steps(client, steps_path, orca_pid)
    steps.begin(label)
    game.find_window()
    game.find_controls()
    client.park_pointer()
    return client, game, steps


def main(drive, judge_steps, usage, name):
    """The command line with-orca gives a drive:
         drive STEPS ORCA_PID [ARG...]  runs drive(STEPS, ORCA_PID, ARG...) while Orca listens;
         judge STEPS ORCA_DEBUG_FILE    prints what Orca said and returns judge_steps(steps)'s
                                        failures as the status, once Orca has ended."""
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "judge":
        steps, before = read(args[1], args[2])
        report(steps, before)
        failures = judge_steps(steps)
        for failure in failures:
            print(f"{name}: FAILED: {failure}", file=sys.stderr)
        return 1 if failures else 0
    if len(args) >= 3 and args[0] == "drive":
        try:
            drive(args[1], int(args[2]), *args[3:])
        except Failure as failure:
            print(f"{name}: a step failed: {failure}", file=sys.stderr)
            return 1
        return 0
    print(usage, file=sys.stderr)
    return 2
