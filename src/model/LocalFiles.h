#pragma once

#include <juce_core/juce_core.h>

// What a path the user gives really is. Paths arrive as text, and two different texts (a link,
// "./", a second hard link) can name one file, so files are compared as files.

// Whether a path names a regular file (after following links): not a folder, a FIFO, a device
// or a socket. Opening a FIFO blocks until someone writes to it, and a device never ends, so
// files the user names are checked with this before they are opened.
bool isRegularFile (const juce::File& file);

// Whether a path names anything at all, a dangling link included.
bool pathExists (const juce::File& file);

// Whether two paths name the same existing file.
bool isSameFile (const juce::File& a, const juce::File& b);

// Opens a file of the current user's own for writing, emptied, creating it if need be: never
// through a symbolic link, and never a file that is not regular, has other links, or belongs to
// another user (as one left in a shared temporary folder may). Nothing and a reason otherwise.
std::unique_ptr<juce::OutputStream> createOwnFileAfresh (const juce::File& file, juce::String& problem);

// Gives a file new contents, all or nothing: they are written beside it and renamed over it, so
// a failed write (a full disk) leaves no truncated file and the old one as it was. The new file
// takes the old one's mode and, where the system allows, its owner. A folder is never replaced,
// nor a file the user may not write; false when nothing was replaced.
bool replaceFileContents (const juce::File& file, const void* data, size_t size);
