"""Soaks the editor with random real input: clicks anywhere in every window, the keys it uses,
names typed into its file choosers, close requests to every window and now and then the main
window destroyed from outside. The program is restarted whenever it quits cleanly.

It fails on a crash or a non-zero exit, a sanitizer report, a JUCE assertion, a message thread
that stops repainting for 10 s, and a program left running without its main window.

    monkey.py --program APP --files FOLDER --out FOLDER [--seed N] [--events N]

Runs on the display in DISPLAY, which must be the test's own; the environment (HOME, TMPDIR)
is passed on to the program. Every event goes to OUT/events.log, one line each, so that a
failure can be looked at again with the same seed."""

import argparse
import os
import random
import sys
import time

from monkey_events import Hand, is_main
from monkey_program import Program, describe_status
from monkey_x11 import Screen

HANG_SECONDS = 10.0        # no repaint for this long while asked for one: a hang
T_KEY_ALLOWANCE = 8.0      # the T key's two 3-second waits on top
WINDOWLESS_SECONDS = 10.0  # running without a main window for this long
START_SECONDS = 90.0       # a sanitizer build on a busy machine starts slowly
PAUSE = 0.1                # between events: a fast, careless hand


class Failure(Exception):
    pass


class Soak:
    def __init__(self, options):
        self.options = options
        self.rng = random.Random(options.seed)
        self.screen = Screen()
        self.program = Program([os.path.abspath(options.program)], options.files, options.out)
        self.hand = Hand(self.screen, self.rng, options.files)
        self.log = open(os.path.join(options.out, "events.log"), "w")
        self.recent = []
        self.number = 0
        self.restarts = 0
        self.t_pressed_at = -1e9
        self.main_seen_at = 0.0
        self.main_seen_event = 0
        self.life_seen_at = 0.0
        self.life_seen_event = 0
        self.asked_at = 0.0
        self.finishing = False
        self.began = time.monotonic()
        self.met = {}   # events per window title: how far into the dialogs the run got

    # -- the run --------------------------------------------------------------------------------

    def run(self):
        self._note("seed %d, %d events, program %s" % (self.options.seed, self.options.events,
                                                       self.options.program))
        self._start()
        for self.number in range(1, self.options.events + 1):
            windows = self._look()
            event = self.hand.next_event(windows)
            self._note(event.log_line(self.number, time.monotonic() - self.began))
            if event.window is not None:
                title = event.window.title or "(untitled)"
                self.met[title] = self.met.get(title, 0) + 1
            event.perform()
            if event.presses_t:
                self.t_pressed_at = time.monotonic()
            self._settle(PAUSE + event.pause)
        self._finish()

    def _start(self):
        self.program.start()
        self._note("      %6.1fs start    pid %d (start %d)"
                   % (time.monotonic() - self.began, self.program.pid, self.program.starts))
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            self._check_program(starting=True)
            if any(is_main(w) for w in self.screen.visible_windows()):
                now = time.monotonic()
                self.main_seen_at = self.life_seen_at = self.asked_at = now
                return
            time.sleep(0.1)
        raise Failure("no main window within %d s of a start" % START_SECONDS)

    def _finish(self):
        """The end of the run: the program must quit cleanly through its own way out (the
        close button, then Quit in the "Unsaved Changes" box), and its exit checks (leaks,
        JUCE's leak detector) must find nothing."""
        self.finishing = True
        self._note("      %6.1fs end      Escape to lists, close requests to the other windows, then Quit"
                   % (time.monotonic() - self.began))
        for _ in range(10):
            if self.program.status() is not None:
                break
            windows = self.screen.visible_windows()
            boxes = [w for w in windows if w.title == "Unsaved Changes"]
            for box in boxes:
                self.screen.focus(box)
                self.screen.key("Return")
            if any(w.override_redirect for w in windows):
                # An open list or menu goes as a user dismisses it; the random events have had
                # their chance to send it close requests.
                self.screen.key("Escape")
            for window in [w for w in windows if not is_main(w) and w not in boxes
                           and not w.override_redirect]:
                self.screen.request_close(window)
            if not boxes:
                for main in [w for w in windows if is_main(w)]:
                    self.screen.request_close(main)
            self._settle(1.5)
        if self.program.wait(30) is None:
            raise Failure("the program did not quit at the end of the run")
        self._check_program(starting=False)

    # -- watching -------------------------------------------------------------------------------

    def _look(self):
        self._check_program(starting=False)
        windows = self.screen.visible_windows()
        if self.finishing:
            return windows
        now = time.monotonic()
        if any(is_main(w) for w in windows):
            self.main_seen_at = now
            self.main_seen_event = self.number
        elif now - self.main_seen_at > WINDOWLESS_SECONDS:
            raise Failure("the program runs on without its main window, gone after event %d (%s)"
                          % (self.main_seen_event,
                             ", ".join(w.describe() for w in windows) or "no windows at all"))
        self._check_life(windows, now)
        return windows

    def _check_life(self, windows, now):
        """Asks for a repaint of one pixel whenever nothing was drawn for a moment; a message
        thread that does not draw for HANG_SECONDS is stuck. With no window left to ask there
        is no question: the check for the main window speaks then."""
        target = next((w for w in windows if is_main(w)), None) or (windows[-1] if windows else None)
        if self.screen.drawing_seen() or target is None:
            self.life_seen_at = now
            self.life_seen_event = self.number
        quiet = now - self.life_seen_at
        allowed = HANG_SECONDS + (T_KEY_ALLOWANCE if now - self.t_pressed_at < 20 else 0.0)
        if quiet > allowed:
            raise Failure("the program stopped repainting after event %d: no repaint for %.1f s "
                          "though asked for one" % (self.life_seen_event, quiet))
        if quiet > 0.5 and now - self.asked_at > 0.5 and target is not None:
            self.screen.ask_for_repaint(target)
            self.asked_at = now

    def _check_program(self, starting):
        faults = self.program.new_faults()
        if faults:
            raise Failure("the program reported: " + "; ".join(dict.fromkeys(faults)))
        status = self.program.status()
        if status is None:
            return
        faults = self.program.all_faults()
        if faults:
            raise Failure("the program reported: " + "; ".join(dict.fromkeys(faults)))
        if status != 0:
            raise Failure("the program %s" % describe_status(status))
        if starting:
            raise Failure("the program quit while starting")
        if not self.finishing:
            self.restarts += 1
            self._note("      %6.1fs restart  the program quit with status 0 (restart %d)"
                       % (time.monotonic() - self.began, self.restarts))
            self._start()

    def _settle(self, seconds):
        """Waits, watching the program the while."""
        end = time.monotonic() + seconds
        while True:
            self._look()
            left = end - time.monotonic()
            if left <= 0:
                return
            time.sleep(min(left, 0.1))

    # -- reporting ------------------------------------------------------------------------------

    def _note(self, line):
        self.log.write(line + "\n")
        self.log.flush()
        self.recent = (self.recent + [line])[-20:]

    def report_failure(self, failure):
        out = sys.stderr
        print("FAIL: %s" % failure, file=out)
        print("  seed %d, event %d of %d, %d restarts; replay: --seed %d --events %d"
              % (self.options.seed, self.number, self.options.events, self.restarts,
                 self.options.seed, self.number), file=out)
        print("  events log: %s" % os.path.join(self.options.out, "events.log"), file=out)
        print("  last events:", file=out)
        for line in self.recent:
            print("    " + line, file=out)
        if self.program.output_path:
            print("  program output (%s):" % self.program.output_path, file=out)
            for line in self.program.output_tail():
                print("    app: " + line, file=out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--files", required=True, help="the work folder the program starts in")
    parser.add_argument("--out", required=True, help="where the event log and the program's output go")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=600)
    options = parser.parse_args()
    os.makedirs(options.out, exist_ok=True)

    started = time.monotonic()
    soak = Soak(options)
    try:
        soak.run()
    except Failure as failure:
        # A sanitizer report is written on its way out: the program gets a moment to finish it.
        soak.program.wait(3)
        soak.report_failure(failure)
        soak.program.stop()
        return 1
    except BaseException:
        soak.program.stop()
        raise
    print("ok: %d events, seed %d, %d starts (%d restarts after a clean quit), %.0f s"
          % (options.events, options.seed, soak.program.starts, soak.restarts,
             time.monotonic() - started))
    print("events per window: " + ", ".join("%s %d" % (title, count) for title, count
                                             in sorted(soak.met.items(), key=lambda item: -item[1])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
