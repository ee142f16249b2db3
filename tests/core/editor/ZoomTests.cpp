// The editor's zoom steps, the step a desktop scale starts with, and the largest step whose
// window fits the screen.
#include <gtest/gtest.h>
#include "editor/Zoom.h"

namespace
{
    TEST (Zoom, StepsUpAndDownStopAtTheEnds)
    {
        struct Case { int from, up, down; };
        // The steps are 100, 125, 150, 175 and 200. At an end the step stays where it is, and a
        // value outside the range goes to the nearest end in both directions: 60 gives 100 twice,
        // 250 gives 200 twice.
        const Case cases[] {
            { 100, 125, 100 }, { 125, 150, 100 }, { 150, 175, 125 }, { 175, 200, 150 }, { 200, 200, 175 },
            { 110, 125, 100 },     // between two steps: the nearer step in each direction
            { 60, 100, 100 }, { 250, 200, 200 },
        };

        for (const auto& c : cases)
        {
            EXPECT_EQ (zoom::nextStep (c.from), c.up) << c.from;
            EXPECT_EQ (zoom::previousStep (c.from), c.down) << c.from;
        }

        // Four steps up reach 200 % from 100 %; four down come back.
        auto percent = zoom::normal;
        for (int i = 0; i < 4; ++i) percent = zoom::nextStep (percent);
        EXPECT_EQ (percent, 200);
        for (int i = 0; i < 4; ++i) percent = zoom::previousStep (percent);
        EXPECT_EQ (percent, 100);
    }

    TEST (Zoom, ADesktopScaleStartsAtTheNearestStep)
    {
        // A scale halfway between two steps goes up: 1.125 is 112.5 %, which gives 125. 1.66 is 9
        // away from 175 and 16 from 150, so it gives 175. Zero and not-a-number both fall back to
        // 100.
        const std::pair<double, int> cases[] {
            { 1.0, 100 }, { 1.1, 100 }, { 1.125, 125 }, { 1.2, 125 }, { 1.5, 150 }, { 1.66, 175 },
            { 2.0, 200 }, { 3.0, 200 }, { 0.5, 100 }, { 0.0, 100 }, { std::nan (""), 100 },
        };

        for (const auto& [scale, step] : cases)
            EXPECT_EQ (zoom::nearestStep (scale), step) << scale;

        EXPECT_TRUE (zoom::isStep (175));
        EXPECT_FALSE (zoom::isStep (120));
        EXPECT_FALSE (zoom::isStep (0));
    }

    TEST (Zoom, TheLargestStepWhoseWindowFitsTheScreen)
    {
        // The editor's size at 100 %, from which the widths and heights below are multiplied: 701
        // x 676 doubled is 1402 x 1352.
        const zoom::Size editor { 701, 676 };
        struct Case { zoom::Size frame, screen; int wanted, fitted; const char* what; };
        // With a frame of 2 x 30 on a 1280 x 1024 screen, 150 % needs 1014 + 30 = 1044 in height
        // and is refused, while 125 % needs 845 + 30 = 875 and fits. The last row keeps 100 %
        // although 676 is more than 600.
        const Case cases[] {
            { {}, { 1920, 1440 }, 200, 200, "1402 x 1352 fits" },
            { {}, { 1402, 1352 }, 200, 200, "exactly" },
            { {}, { 1401, 1352 }, 200, 175, "a pixel too narrow" },
            { {}, { 1402, 1351 }, 200, 175, "a pixel too low" },
            { {}, { 1280, 1024 }, 200, 150, "1014 px high at 150 %" },
            { {}, { 1280, 1024 }, 125, 125, "a smaller wish is kept" },
            { { 2, 30 }, { 1280, 1024 }, 200, 125, "the frame counts, unzoomed: 1014 + 30" },
            { {}, { 1024, 768 }, 200, 100, "only 100 %" },
            { {}, { 800, 600 }, 150, 100, "never below 100 %, even off the screen" },
        };

        for (const auto& c : cases)
        {
            const zoom::ScreenRoom room { editor, c.frame, c.screen };
            EXPECT_EQ (zoom::fittingStep (c.wanted, room), c.fitted) << c.what;
        }

        // 701 x 676 at 125 % is 876.25 x 845, and at 175 % 1226.75 x 1183: JUCE makes the
        // window 876 x 845 and 1227 x 1183.
        EXPECT_TRUE (zoom::fits (125, { editor, {}, { 876, 845 } }));
        // These pairs pin rounding to the nearest pixel: rounding up would already refuse the 876
        // wide screen, and cutting off the fraction would accept the 1226 wide one.
        EXPECT_FALSE (zoom::fits (125, { editor, {}, { 875, 845 } }));
        EXPECT_TRUE (zoom::fits (175, { editor, {}, { 1227, 1183 } }));
        EXPECT_FALSE (zoom::fits (175, { editor, {}, { 1226, 1183 } }));
    }

    TEST (Zoom, StatusTexts)
    {
        EXPECT_EQ (zoom::changedText (150), "Zoom 150 %");
        // The wished step comes first and the one used instead second.
        EXPECT_EQ (zoom::doesNotFitText (200, 150), "Zoom 200 % does not fit this screen: 150 %");
    }
}
