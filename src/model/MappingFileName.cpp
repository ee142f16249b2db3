#include "MappingFileName.h"
#include "../shell/LocalFiles.h"

const char* const mappingFileExtension = ".mapora";
const char* const blankMappingFileName = "A mapping file needs a name that is not blank";
const char* const blankPictureFileName = "A picture needs a name that is not blank";

namespace
{
    // A dot at the start makes a hidden file's name, not an extension (".hidden" has none), and
    // one at the end leaves the extension empty ("q." is saved as "q.mapora").
    bool hasExtension (const juce::String& name)
    {
        const auto dot = name.lastIndexOfChar ('.');
        return dot > 0 && dot < name.length() - 1;
    }

    // `extension` with its dot.
    MappingFileTarget fileToSave (const juce::File& typed, const juce::String& extension, const char* blankName)
    {
        const auto name = typed.getFileName();

        if (name.trim().isEmpty())
            return { {}, juce::Result::fail (blankName) };

        MappingFileTarget target;
        target.file = hasExtension (name) ? typed
                                          : typed.getSiblingFile ((name.endsWithChar ('.') ? name.dropLastCharacters (1) : name) + extension);
        // A dangling link is there too: saving replaces it.
        target.replacesAFile = pathExists (target.file);
        return target;
    }
}

MappingFileTarget mappingFileToSave (const juce::File& typed)
{
    return fileToSave (typed, mappingFileExtension, blankMappingFileName);
}

MappingFileTarget pictureFileToSave (const juce::File& typed)
{
    return fileToSave (typed, ".png", blankPictureFileName);
}

std::optional<juce::File> askMappingFileToSave (SaveFileQuestions& questions, const juce::String& title,
                                                const juce::File& initial, const juce::String& warningTitle)
{
    const auto typed = questions.chooseFileToSave (title, initial);

    if (! typed)
        return std::nullopt;

    const auto target = mappingFileToSave (*typed);

    if (target.problem.failed())
    {
        questions.showWarning (warningTitle, target.problem.getErrorMessage());
        return std::nullopt;
    }

    if (target.replacesAFile && ! questions.confirmOverwrite (target.file))
        return std::nullopt;

    return target.file;
}
