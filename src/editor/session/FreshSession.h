#pragma once

#include "EditorSession.h"

// An editor session over a model of its own, started as the editor starts: for whatever works
// on maps without the editor's window, the command-line tool's commands and each test. Nothing
// is shared with any other session, and the settings file is never written.
namespace detail
{
    struct OwnModel
    {
        OrvPlus ownModel;
    };
}

class FreshSession : private detail::OwnModel, public EditorSession
{
public:
    explicit FreshSession (int jogMode = 0) : EditorSession (ownModel, jogMode) {}
};
