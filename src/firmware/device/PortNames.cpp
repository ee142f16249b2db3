#include "PortNames.h"
#include "UpgradeMode.h"
#include "../../link/MidiPorts.h"
#include "../../shell/MessageLoopWait.h"

namespace tarvik
{
namespace portnames
{
    namespace
    {
        // Ports of the operating system's own software synthesiser are never a device.
        bool isSystemPort (const juce::String& name)
        {
            return name.contains ("Microsoft");
        }
    }

    bool namesUpgradePort (const juce::String& name)
    {
        return name.containsWholeWord (upgradePortName);
    }

    juce::StringArray deviceInputs (bool includeUpgradePorts)
    {
        juce::StringArray found;

        for (const auto& name : midiports::ports().getInputNames())
        {
            if (name.isEmpty() || isSystemPort (name) || found.contains (name))
                continue;

            if (! includeUpgradePorts && isUpgradePortName (name))
                continue;

            found.add (name);
        }

        return found;
    }

    juce::StringArray chooserOutputs()
    {
        juce::StringArray found;

        for (const auto& name : midiports::ports().getOutputNames())
            if (name.isNotEmpty() && ! isSystemPort (name) && ! found.contains (name))
                found.add (name);

        return found;
    }

    int preselectedIndex (const juce::StringArray& names, const juce::String& preferred)
    {
        int first = -1, count = 0;

        for (int i = 0; i < names.size(); ++i)
        {
            if (names[i].contains (preferred))
            {
                if (first < 0)
                    first = i;

                ++count;
            }
        }

        return count == 1 ? first : -1;
    }

    int refreshFallbackIndex (const juce::StringArray& names, const juce::String& preferred)
    {
        return preferred.isEmpty() ? 0 : juce::jmax (0, preselectedIndex (names, preferred));
    }

    bool chooserAccepts (const juce::String& choice, const juce::String& preferred)
    {
        if (preferred.isEmpty())
            return ! isSystemPort (choice);

        return choice.contains (upgradePortName);
    }

    int searchPreselection (const std::function<int()>& look, int pauseMs)
    {
        constexpr int looks = 3, pausesAfterALook = 3;

        for (int i = 0; i < looks; ++i)
        {
            const auto index = look();

            if (index >= 0)
                return index;

            for (int pause = 0; pause < pausesAfterALook; ++pause)
                messageloop::runFor (pauseMs);
        }

        return -1;
    }
}
}
