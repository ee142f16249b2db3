"""What the careless user does next: a weighted choice among clicks, keys, typing into file
choosers and window-manager requests, drawn from the test's seeded random source and aimed at the
windows on the screen at that moment. Each choice carries the line the event log gets."""

from dataclasses import dataclass
from typing import Callable
import os

# The version comes from the build, through ctest (tests/CMakeLists.txt).
MAIN_TITLE = "Zelvix Mapora V" + os.environ["MAPORA_VERSION"]
FILE_CHOOSER_TITLES = ("Save Mapping", "Load Mapping", "Choose The Firmware File")
WIZARD_TITLE_START = "Firmware Upgrade"

# The keys the editor, its dialogs and the wizard use, with how often a user presses them. T
# waits twice for 3 s with boxes in between: rare. p, r, a and o are the wizard's factory keys
# (r is also the editor's reset).
KEYS = [
    ("Tab", 8), ("shift+Tab", 6), ("Left", 3), ("Right", 3), ("Up", 3), ("Down", 3),
    ("space", 4), ("Return", 7), ("Escape", 5),
    ("r", 2), ("s", 3), ("shift+s", 1), ("u", 3), ("F1", 2), ("t", 0.25),
    ("ctrl+z", 3), ("ctrl+shift+z", 2), ("ctrl+y", 2),
    ("p", 1.5), ("a", 1.5), ("o", 1.5),
    ("1", 0.5), ("2", 0.5), ("3", 0.5), ("0", 0.5), ("7", 0.5), ("x", 0.5), ("m", 0.5),
]

# While a file chooser is open only keys that can neither move its focus to the path box or the
# "up" button nor step through the path box's folders are pressed: the chooser must never leave
# the work folder, since Save there writes wherever it shows.
CHOOSER_SAFE_KEYS = [("Return", 6), ("Escape", 4), ("BackSpace", 2), ("m", 1), ("1", 1), ("ctrl+z", 1)]


@dataclass
class Event:
    kind: str
    window: object          # monkey_x11.Window or None
    detail: str
    perform: Callable[[], None]
    presses_t: bool = False
    pause: float = 0.0

    def log_line(self, number, seconds):
        where = self.window.describe() if self.window is not None else "-"
        return "%5d %6.1fs %-8s %s %s" % (number, seconds, self.kind, where, self.detail)


def is_file_chooser(window):
    return window.title in FILE_CHOOSER_TITLES


def is_main(window):
    return window.title == MAIN_TITLE and not window.override_redirect


def is_tooltip(window):
    return window.override_redirect and window.title == "tooltip"


class Hand:
    """The monkey's hand: chooses and performs one event at a time."""

    def __init__(self, screen, rng, files_folder):
        self.screen = screen
        self.rng = rng
        self.files = files_folder
        self.typed = 0

    def next_event(self, windows):
        chooser_open = any(is_file_chooser(w) for w in windows)
        main = next((w for w in windows if is_main(w)), None)
        # With the main window alone, a close request mostly just quits (nothing unsaved).
        kinds = [("click", 38), ("key", 30), ("hover", 4), ("close", 6 if len(windows) > 1 else 1.5),
                 ("wait", 2)]
        if main is not None:
            kinds.append(("button", 16))
            kinds.append(("destroy", 0.5))
        if chooser_open:
            kinds.append(("type", 18))
        kind = self._pick(kinds)
        return getattr(self, "_" + kind)(windows, main, chooser_open)

    # -- the kinds of event ---------------------------------------------------------------------

    def _click(self, windows, main, chooser_open):
        targets = [w for w in windows if not is_tooltip(w)]
        if not targets:
            return self._wait(windows, main, chooser_open)
        # The topmost window is usually the one that takes input (a modal dialog or a popup).
        window = targets[-1] if self.rng.random() < 0.6 else self.rng.choice(targets)
        if chooser_open and window.override_redirect:
            # A popup over a chooser can only be its path list: choosing from it leaves the folder.
            return self._close(windows, main, chooser_open, window)
        x, y = self._point_in(window, chooser_open)
        count = 2 if self.rng.random() < 0.12 else 1
        give_focus = not window.override_redirect and self.rng.random() < 0.7
        return Event("click", window, "(%d, %d)%s%s" % (x, y, " double" if count == 2 else "",
                                                          " focus" if give_focus else ""),
                     lambda: self._click_in(window, x, y, count, give_focus))

    def _button(self, windows, main, chooser_open):
        """A click on something that leads somewhere: the main window's buttons and lists, the
        wizard's step buttons; this is how a run reaches the dialogs and comes back."""
        wizard = next((w for w in windows if w.title.startswith(WIZARD_TITLE_START)
                       and w.width >= 500 and w.height >= 450), None)
        if wizard is not None and self.rng.random() < 0.5:
            step = self.rng.randrange(5)
            x, y = 62 + 96 * step, wizard.height - 362
            return Event("click", wizard, "(%d, %d) step %d" % (x, y, step),
                         lambda: self._click_in(wizard, x, y, 1, True))
        h = main.height
        name, x, y = self._pick([
            (("Firmware Upgrade", 83, h - 19), 3), (("Connect", 297, h - 19), 3),
            (("Send Data", 403, h - 19), 2), (("Load File", 509, h - 19), 3),
            (("Save File", 615, h - 19), 3), (("Control Protocol", 105, h - 84), 1),
            (("Control Mode", 238, h - 84), 2), (("type list", 105, h - 49), 1),
            (("channel list", 238, h - 49), 1), (("number list", 416, h - 49), 2),
            (("logo", 50, 35), 1),
            (("surface", self.rng.randrange(20, 690), self.rng.randrange(70, 560)), 5),
        ])
        return Event("click", main, "(%d, %d) %s" % (x, y, name),
                     lambda: self._click_in(main, x, y, 1, True))

    def _key(self, windows, main, chooser_open):
        table = CHOOSER_SAFE_KEYS if chooser_open else KEYS
        key = self._pick(table)
        focus_top = None
        candidates = [w for w in windows if not w.override_redirect]
        if candidates and self.rng.random() < 0.5:
            focus_top = candidates[-1]
        focus_note = " focus 0x%x" % focus_top.wid if focus_top is not None else ""
        return Event("key", focus_top, key + focus_note, lambda: self._press(key, focus_top),
                     presses_t=key == "t")

    def _type(self, windows, main, chooser_open):
        """A name typed into a file chooser, only ever of a place inside the work folder."""
        chooser = next(w for w in reversed(windows) if is_file_chooser(w))
        self.typed += 1
        firmware = chooser.title == "Choose The Firmware File"
        suffix = ".bin" if firmware else ".mapora"
        existing = sorted(f for f in os.listdir(self.files) if f.endswith(suffix))
        names = [
            (os.path.join(self.files, self.rng.choice(existing)) if existing else "none" + suffix, 4),
            (os.path.join(self.files, "monkey%d%s" % (self.typed, suffix)), 2),
            ("relative%d%s" % (self.typed, suffix), 3),
            ("sub/inner%d%s" % (self.typed, suffix), 1),
            ("zelvix_v1.07.bin", 1),
            (self.files, 1),
            ("".join(self.rng.choice("abcxyz019") for _ in range(self.rng.randrange(1, 9))), 2),
        ]
        into_path_box = self.rng.random() < 0.25
        text = self._pick([("monkey", 2), ("sub", 1), ("files", 1), ("nowhere/deeper", 1)]) \
            if into_path_box else self._pick(names)
        returns = self._pick([(0, 1), (1, 3), (2, 2)])
        box = "path box" if into_path_box else "name box"
        x, y = self._path_box_point(chooser) if into_path_box else (chooser.width // 2, chooser.height - 63)
        return Event("type", chooser, "%s (%d, %d) %r + Return x%d" % (box, x, y, text, returns),
                     lambda: self._type_into(chooser, x, y, text, returns))

    def _hover(self, windows, main, chooser_open):
        targets = [w for w in windows if not w.override_redirect] or windows
        if not targets:
            return self._wait(windows, main, chooser_open)
        window = self.rng.choice(targets)
        x, y = self._point_in(window, chooser_open)
        return Event("hover", window, "(%d, %d)" % (x, y),
                     lambda: self.screen.move(window.x + x, window.y + y))

    def _close(self, windows, main, chooser_open, window=None):
        if window is None:
            if not windows:
                return self._wait(windows, main, chooser_open)
            # The main window's close quits at once when nothing is unsaved: asked less often, a
            # run gets deeper into the dialogs between restarts.
            window = self._pick([(w, 1 if is_main(w) else 4) for w in windows])
        return Event("close", window, "WM_DELETE_WINDOW", lambda: self.screen.request_close(window))

    def _destroy(self, windows, main, chooser_open):
        return Event("destroy", main, "XDestroyWindow (xdotool windowclose)",
                     lambda: self.screen.destroy(main))

    def _wait(self, windows, main, chooser_open):
        seconds = self.rng.choice([0.5, 1.0, 1.5])
        return Event("wait", None, "%.1f s" % seconds, lambda: None, pause=seconds)

    # -- doing it -------------------------------------------------------------------------------

    def _click_in(self, window, x, y, count, give_focus):
        if give_focus:
            self.screen.focus(window)
        self.screen.click(window.x + x, window.y + y, count=count)

    def _press(self, key, focus_window):
        if focus_window is not None:
            self.screen.focus(focus_window)
        self.screen.key(key)
        x, y = self.screen.pointer()
        self.screen.nudge(x, y)

    def _type_into(self, chooser, x, y, text, returns):
        self.screen.focus(chooser)
        self.screen.click(chooser.x + x, chooser.y + y)
        self.screen.key("ctrl+a")
        self.screen.type_text(text)
        for _ in range(returns):
            self.screen.key("Return")
        self.screen.nudge(chooser.x + x, chooser.y + y)

    # -- where ----------------------------------------------------------------------------------

    def _point_in(self, window, chooser_open):
        w, h = window.width, window.height
        if is_file_chooser(window) and h > CHOOSER_LIST_TOP + 8:
            # Its title, or anywhere below the path box and the "up" button: the file list, the
            # name box and the buttons, never a way out of the folder.
            if self.rng.random() < 0.1:
                return self.rng.randrange(4, w - 4), self.rng.randrange(0, CHOOSER_TITLE_BOTTOM)
            return self.rng.randrange(4, w - 4), self.rng.randrange(CHOOSER_LIST_TOP, h - 4)
        if not window.override_redirect and not is_main(window) and self.rng.random() < 0.5:
            # Dialogs and boxes keep their buttons along the bottom.
            return self.rng.randrange(2, max(3, w - 2)), self.rng.randrange(max(1, h - 45), max(2, h - 2))
        return self.rng.randrange(0, max(1, w)), self.rng.randrange(0, max(1, h))

    @staticmethod
    def _path_box_point(window):
        return CHOOSER_PATH_BOX

    def _pick(self, weighted):
        items = [item for item, _ in weighted]
        weights = [weight for _, weight in weighted]
        return self.rng.choices(items, weights)[0]


# JUCE's chooser window, measured from its top-left corner (its top is laid out the same at any
# size): its title above, the path box's text, and the top of the file list below the path box
# and the "up" button.
CHOOSER_TITLE_BOTTOM = 45
CHOOSER_PATH_BOX = (150, 61)
CHOOSER_LIST_TOP = 82
