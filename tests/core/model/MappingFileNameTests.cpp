// Which file a name typed in the save chooser saves to, and whether saving there replaces one.
#include <gtest/gtest.h>
#include "model/MappingFileName.h"
#include "support/TempFolder.h"

namespace
{
    struct NameCase
    {
        const char* typed;     // relative to the test's folder
        const char* savedAs;   // nothing: the name is refused
    };

    TEST (MappingFileName, ANameWithoutExtensionGetsTheMappingFilesOne)
    {
        TempFolder folder;
        ASSERT_TRUE (folder.file ("my.maps").createDirectory().wasOk());

        const NameCase cases[] {
            { "q", "q.mapora" },
            { "q.mapora", "q.mapora" },
            { "q.MAPORA", "q.MAPORA" },
            { "q.txt", "q.txt" },                    // an extension the user typed is kept
            { "q.", "q.mapora" },                    // an empty extension is none
            { ".hidden", ".hidden.mapora" },         // a leading dot starts a hidden name
            { ".hidden.mapora", ".hidden.mapora" },
            { "my.maps/q", "my.maps/q.mapora" },     // a dot in the folder's name is no extension
            { "two words", "two words.mapora" },
            { " ", nullptr },
            { "   ", nullptr },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE ("typed \"" + juce::String (c.typed) + "\"");
            const auto target = mappingFileToSave (folder.file (c.typed));

            if (c.savedAs == nullptr)
            {
                EXPECT_EQ (target.problem.getErrorMessage(), "A mapping file needs a name that is not blank");
                continue;
            }

            EXPECT_TRUE (target.problem.wasOk());
            EXPECT_EQ (target.file.getFullPathName(), folder.file (c.savedAs).getFullPathName());
            EXPECT_FALSE (target.replacesAFile);
        }
    }

    // The overwrite question is about the file that will be replaced, not the name typed.
    TEST (MappingFileName, ReplacingIsJudgedByTheFinalName)
    {
        TempFolder folder;
        folder.write ("notes", "not a map");
        folder.write ("mine.mapora", "a map");

        struct ReplaceCase { const char* typed; bool replaces; };
        const ReplaceCase cases[] {
            { "notes", false },        // saved as notes.mapora; "notes" stays
            { "mine", true },
            { "mine.mapora", true },
            { "other", false },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.typed);
            EXPECT_EQ (mappingFileToSave (folder.file (c.typed)).replacesAFile, c.replaces);
        }

       #if ! JUCE_WINDOWS
        // A dangling link is replaced by the save, so it is asked about too.
        ASSERT_TRUE (folder.file ("nowhere").createSymbolicLink (folder.file ("link.mapora"), false));
        EXPECT_TRUE (mappingFileToSave (folder.file ("link")).replacesAFile);
       #endif
    }

    // Export Picture's chooser follows the same rule with its own extension.
    TEST (MappingFileName, APictureWithoutExtensionGetsPng)
    {
        TempFolder folder;
        folder.write ("sheet.png", "an old picture");

        const NameCase cases[] { { "q", "q.png" }, { "q.", "q.png" }, { "q.PNG", "q.PNG" }, { "q.mapora", "q.mapora" }, { " ", nullptr } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.typed);
            const auto target = pictureFileToSave (folder.file (c.typed));

            if (c.savedAs == nullptr)
                EXPECT_EQ (target.problem.getErrorMessage(), "A picture needs a name that is not blank");
            else
                EXPECT_EQ (target.file.getFullPathName(), folder.file (c.savedAs).getFullPathName());
        }

        EXPECT_TRUE (pictureFileToSave (folder.file ("sheet")).replacesAFile);
    }

    // Save File and the library's Save As choose their file by one rule: the chooser's name made a
    // mapping file's, a blank one refused in the caller's box, a file there replaced only when the
    // user agrees.
    TEST (MappingFileName, SavingAsksForTheFileByOneRule)
    {
        TempFolder folder;
        folder.write ("mine.mapora", "a map");

        struct Answers : SaveFileQuestions
        {
            std::optional<juce::File> typed;
            bool agree = true;
            juce::StringArray asked;

            std::optional<juce::File> chooseFileToSave (const juce::String& title, const juce::File& initial) override
            {
                asked.add ("choose " + title + " at " + initial.getFileName());
                return typed;
            }

            bool confirmOverwrite (const juce::File& file) override
            {
                asked.add ("replace " + file.getFileName());
                return agree;
            }

            void showWarning (const juce::String& title, const juce::String& message) override
            {
                asked.add ("warn " + title + ": " + message);
            }
        };

        struct SaveCase
        {
            const char* what;
            std::optional<const char*> typed;   // nothing: the chooser was cancelled
            bool agree;
            const char* savedTo;                // nothing: no file
            const char* asked;
        };

        const SaveCase cases[] {
            { "cancelled", std::nullopt, true, nullptr, "choose Save Map As at drums.mapora" },
            { "a bare name", "q", true, "q.mapora", "choose Save Map As at drums.mapora" },
            { "a blank name", "  ", true, nullptr,
              "choose Save Map As at drums.mapora\nwarn Map Library: A mapping file needs a name that is not blank" },
            { "a map there, replaced", "mine", true, "mine.mapora", "choose Save Map As at drums.mapora\nreplace mine.mapora" },
            { "a map there, kept", "mine.mapora", false, nullptr, "choose Save Map As at drums.mapora\nreplace mine.mapora" },
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.what);
            Answers answers;
            answers.agree = c.agree;

            if (c.typed)
                answers.typed = folder.file (*c.typed);

            const auto file = askMappingFileToSave (answers, "Save Map As", folder.file ("drums.mapora"), "Map Library");
            EXPECT_EQ (file.has_value(), c.savedTo != nullptr);

            if (file && c.savedTo != nullptr)
            {
                EXPECT_EQ (file->getFullPathName(), folder.file (c.savedTo).getFullPathName());
            }

            EXPECT_EQ (answers.asked.joinIntoString ("\n"), c.asked);
        }

        EXPECT_EQ (folder.file ("mine.mapora").loadFileAsString(), "a map") << "choosing writes nothing";
    }
}
