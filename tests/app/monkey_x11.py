"""The X11 side of the editor's soak: the windows on the display, real input through XTest,
the window manager's requests (close, focus) and a sign of life from the program's message thread.

The display is the test's own, so every window on it belongs to the program under test."""

from dataclasses import dataclass
import time

from Xlib import X, XK, Xatom, display as xdisplay, error as xerror
from Xlib.ext import damage, xtest
from Xlib.protocol import event as xevent


@dataclass(frozen=True)
class Window:
    handle: object          # the Xlib window
    wid: int
    title: str
    x: int
    y: int
    width: int
    height: int
    override_redirect: bool  # popup lists, menus and tooltips: no window manager ever manages them

    def describe(self):
        return "0x%x %r %dx%d+%d+%d" % (self.wid, self.title, self.width, self.height, self.x, self.y)


class Screen:
    def __init__(self):
        self.display = xdisplay.Display()
        # Windows go away between a look and a request; what a request to a window that has gone
        # would say is of no interest to a user's hand either.
        self.display.set_error_handler(lambda *args: None)
        self.root = self.display.screen().root
        # A window manager has these atoms before any program starts; JUCE looks them up only if
        # they exist when it starts, and without them it would not understand a close request.
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.wm_delete_window = self.display.intern_atom("WM_DELETE_WINDOW")
        self.display.intern_atom("WM_TAKE_FOCUS")
        self.display.intern_atom("_NET_WM_PING")
        self._watch_drawing()

    # -- windows -----------------------------------------------------------------------------

    def visible_windows(self):
        """The mapped top-level windows, bottom to top."""
        found = []
        try:
            children = self.root.query_tree().children
        except xerror.XError:
            return found
        for handle in children:
            try:
                attributes = handle.get_attributes()
                if attributes.map_state != X.IsViewable:
                    continue
                geometry = handle.get_geometry()
                title = self._title_of(handle)
            except xerror.XError:
                continue
            found.append(Window(handle, handle.id, title, geometry.x, geometry.y,
                                geometry.width, geometry.height, bool(attributes.override_redirect)))
        return found

    def _title_of(self, handle):
        # JUCE writes WM_NAME as UTF8_STRING, which Xlib's get_wm_name (STRING only) reads as empty.
        name = handle.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if name is None:
            return ""
        value = name.value
        return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)

    # -- input ---------------------------------------------------------------------------------

    def move(self, x, y):
        xtest.fake_input(self.display, X.MotionNotify, x=int(x), y=int(y))
        self.display.sync()

    def click(self, x, y, button=1, count=1):
        self.move(x, y)
        time.sleep(0.02)
        for _ in range(count):
            xtest.fake_input(self.display, X.ButtonPress, button)
            self.display.sync()
            time.sleep(0.02)
            xtest.fake_input(self.display, X.ButtonRelease, button)
            self.display.sync()
            time.sleep(0.03)
        self.nudge(x, y)

    def nudge(self, x, y):
        # JUCE reads its connection only when the socket becomes readable: input that arrived
        # during one of its round trips waits in Xlib's queue until the next event comes.
        time.sleep(0.02)
        self.move(x + 1, y)
        time.sleep(0.02)
        self.move(x, y)

    def key(self, combination):
        """A key with modifiers, xdotool style: "ctrl+shift+z", "Tab", "F1", "p"."""
        names = combination.split("+")
        codes = []
        for name in names:
            code, shifted = self._keycode(name)
            if shifted and "shift" not in names:
                codes.append(self._keycode("Shift_L")[0])
            codes.append(code)
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
            self.display.sync()
            time.sleep(0.01)
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
            self.display.sync()
            time.sleep(0.01)

    def type_text(self, text):
        for character in text:
            self.key(_KEYSYM_NAMES.get(character, character))
            time.sleep(0.02)

    def _keycode(self, name):
        name = _MODIFIER_NAMES.get(name, name)
        keysym = XK.string_to_keysym(name)
        pairs = list(self.display.keysym_to_keycodes(keysym))
        if not pairs:
            raise ValueError("no key for %r" % name)
        unshifted = [code for code, index in pairs if index == 0]
        if unshifted:
            return unshifted[0], False
        return pairs[0][0], True

    def pointer(self):
        reply = self.root.query_pointer()
        return reply.root_x, reply.root_y

    # -- what a window manager does ------------------------------------------------------------

    def request_close(self, window):
        """The close button of a window manager: WM_DELETE_WINDOW to the window's owner."""
        message = xevent.ClientMessage(window=window.handle, client_type=self.wm_protocols,
                                       data=(32, [self.wm_delete_window, X.CurrentTime, 0, 0, 0]))
        window.handle.send_event(message, event_mask=0)
        self.display.sync()

    def destroy(self, window):
        """What `xdotool windowclose` does: the window is destroyed from outside."""
        window.handle.destroy()
        self.display.sync()

    def focus(self, window):
        self.display.set_input_focus(window.handle, X.RevertToParent, X.CurrentTime)
        self.display.sync()

    # -- signs of life -------------------------------------------------------------------------

    def _watch_drawing(self):
        # Every drawing on the screen is reported: the program's repaints are its message
        # thread at work (JUCE paints only there).
        if not self.display.has_extension("DAMAGE"):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.display.damage_query_version()
        self.damage_event = self.display.query_extension("DAMAGE").first_event + damage.DamageNotifyCode
        self.damage = self.root.damage_create(damage.DamageReportNonEmpty)
        self.display.sync()

    def ask_for_repaint(self, window):
        """An expose of one pixel, as the server sends when a window is uncovered: JUCE repaints
        that pixel from its message thread."""
        exposed = xevent.Expose(window=window.handle, x=0, y=0, width=1, height=1, count=0)
        window.handle.send_event(exposed, event_mask=X.ExposureMask)
        self.display.sync()

    def drawing_seen(self):
        """Whether anything was drawn since the last call."""
        seen = False
        while self.display.pending_events():
            if self.display.next_event().type == self.damage_event:
                seen = True
        if seen:
            self.display.damage_subtract(self.damage)
            self.display.sync()
        return seen


_MODIFIER_NAMES = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
_KEYSYM_NAMES = {"/": "slash", ".": "period", "_": "underscore", "-": "minus", "~": "asciitilde",
                 " ": "space"}
