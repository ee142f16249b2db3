#pragma once

#include "editor/EditorSession.h"

// An editor session over a model of the test's own, started as the editor starts. For
// expectations computed beside another program (the command-line tool runs as its own process,
// on its own process model) and for comparing several protocols side by side. Tests of the
// editor itself use the program's session, EditorSession::forProcess().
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
