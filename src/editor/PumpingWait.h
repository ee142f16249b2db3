#pragma once

// Waits while keeping the windows alive: the message loop runs in slices of 100 ms while more
// than 100 ms remain, and the rest is slept. The time is rounded to whole milliseconds.
void waitPumpingMessages (double milliseconds);
