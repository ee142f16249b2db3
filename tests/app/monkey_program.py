"""The program under the soak: started with its output in files, restarted after a clean quit,
and watched for what counts as a fault: a crash, a sanitizer report, a JUCE assertion."""

import os
import re
import signal
import subprocess

# A Debug build of JUCE writes "JUCE Assertion failure in FILE:LINE" to standard error
# (juce::logAssertion through DBG); the sanitizers write their reports there too.
FAULT_PATTERNS = re.compile(
    r"JUCE Assertion failure in \S+"
    r"|ERROR: AddressSanitizer[^\n]*"
    r"|ERROR: LeakSanitizer[^\n]*"
    r"|runtime error:[^\n]*"
    r"|SUMMARY: \w+Sanitizer[^\n]*"
    r"|\*\*\* Leaked objects detected[^\n]*")


def describe_status(status):
    if status < 0:
        try:
            return "was killed by %s" % signal.Signals(-status).name
        except ValueError:
            return "was killed by signal %d" % -status
    return "exited with status %d" % status


class Program:
    def __init__(self, command, folder, output_folder):
        self.command = command
        self.folder = folder
        self.output_folder = output_folder
        self.process = None
        self.starts = 0
        self.output_path = None
        self._read_up_to = 0

    def start(self):
        self.starts += 1
        self.output_path = os.path.join(self.output_folder, "program-%d.log" % self.starts)
        self._read_up_to = 0
        with open(self.output_path, "wb") as output:
            self.process = subprocess.Popen(self.command, cwd=self.folder, stdin=subprocess.DEVNULL,
                                            stdout=output, stderr=subprocess.STDOUT)

    @property
    def pid(self):
        return self.process.pid

    def status(self):
        """None while it runs, else its exit status (negative: the signal that ended it)."""
        return self.process.poll()

    def wait(self, seconds):
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def new_faults(self):
        """Fault lines written since the last look."""
        with open(self.output_path, "rb") as output:
            output.seek(self._read_up_to)
            text = output.read()
        # Only whole lines: a report being written is read again once it is complete.
        end = text.rfind(b"\n") + 1
        self._read_up_to += end
        return FAULT_PATTERNS.findall(text[:end].decode("utf-8", "replace"))

    def all_faults(self):
        self._read_up_to = 0
        with open(self.output_path, "rb") as output:
            text = output.read()
        return FAULT_PATTERNS.findall(text.decode("utf-8", "replace"))

    def output_tail(self, lines=150):
        with open(self.output_path, "rb") as output:
            text = output.read().decode("utf-8", "replace")
        # The X error handler's notes about atoms are noise of a window-manager-less display.
        kept = [line for line in text.splitlines() if "BadAtom" not in line]
        return kept[-lines:]
