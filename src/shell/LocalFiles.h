#pragma once

#include <juce_core/juce_core.h>
#include <functional>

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
// takes the old one's mode and, where the system allows, its owner. Through a symbolic link (or a
// chain of them) the file at its end is written, beside itself, and the links stay; a link that
// names no file yet makes that file, when its folder exists. A folder is never replaced, nor a
// file the user may not write; false when nothing was replaced.
bool replaceFileContents (const juce::File& file, const void* data, size_t size);

// The file a write to `file` gives new contents: `file` itself, or the file at the end of its
// links, in its folder as the system finds it. An invalid file when the links cannot be followed
// (a loop, a folder that is not there, a link another user left in a shared folder such as /tmp).
juce::File fileWrittenThrough (const juce::File& file);

// ".tmp": how the name of every temporary written beside a user's file ends. Such a name is also
// hidden ("." first), so no "*.mapora" pattern ever shows one as a map, even one a killed save
// left behind.
extern const char* const temporaryExtension;

// Gives a finished file a name that nobody has, or nothing: it never replaces a file there, and
// two programs after the same name cannot both have it.
enum class NewName { made, taken, failed };
NewName moveToNewName (const juce::File& from, const juce::File& to);

// For tests: called with the written temporary of each replaceFileContents just before it is
// renamed into place (a test can look at it there, or end the process as a kill would).
void setReplacementWrittenHook (std::function<void (const juce::File& temporary)>);
