/*
 * Holds the wizard's state apart from its widgets and decides which step automatic mode starts
 * next. The completed step, the progress and the enabled buttons change under one lock; the mode
 * flags are the caller's, held by reference, and are also read and written outside it. setBusy and
 * setStep both overwrite the whole button set, so the later call wins and their order within a
 * step matters.
 */
#include "WizardFlow.h"

namespace tarvik
{
const char* const WizardFlow::plainTitle = "Firmware Upgrade";

WizardFlow::WizardFlow (WizardModeFlags& m, bool isOnline)
    : modes (m), onlineAtConstruction (isOnline), online (isOnline), enabled (buttonsAfter (WizardStep::none))
{
}

//==============================================================================
void WizardFlow::setStep (WizardStep completed, ClosedSteps closed)
{
    const juce::ScopedLock sl (lock);

    if ((int) completed < 0)
    {
        step = WizardStep::none;
        progress = 0.0;
    }
    else
    {
        // The steps share the bar evenly: completing erase (1) gives (1 + 1) / 5 = 0.4, completing
        // upgrade (4) gives 1.0.
        progress = ((int) completed + 1) / (double) numWizardSteps;
        step = completed;

        // Counts each entry into this state, so setting it twice for one upgrade would count that
        // upgrade twice.
        if (modes.automatic && completed == WizardStep::upgrade)
            ++modes.completedUpgrades;
    }

    enabled = buttonsAfter (step, closed);
}

WizardStep WizardFlow::getStep() const
{
    const juce::ScopedLock sl (lock);
    return step;
}

double WizardFlow::getProgress() const
{
    const juce::ScopedLock sl (lock);
    return progress;
}

void WizardFlow::setUploadProgress (juce::uint32 done, juce::uint32 total)
{
    const juce::ScopedLock sl (lock);
    // Starts from 0.8, which is what a completed obtainFirmware shows ((3 + 1) / 5); an upload
    // half done gives 0.9. A total of 0 counts as nothing done instead of dividing by zero.
    progress = 0.8 + 0.2 * (total == 0 ? 0.0 : (double) done / (double) total);
}

void WizardFlow::setBusy (bool b)
{
    modes.busy = b;
    const juce::ScopedLock sl (lock);
    // The set from before the wait is not restored: set() turns on all five bits, and a following
    // setStep has to narrow them.
    enabled = b ? StepButtons() : StepButtons().set();
}

StepButtons WizardFlow::getEnabledButtons() const
{
    const juce::ScopedLock sl (lock);
    return enabled;
}

StepButtons WizardFlow::buttonsAfter (WizardStep completed, ClosedSteps closed)
{
    StepButtons buttons;
    const int index = (int) completed;

    // After erase (1) buttons 0, 1 and 2 come on. After upgrade (4) the bound on i stops at button
    // 4, and an index of 5 or more fails the loop's condition at once.
    if (index < 0)
        buttons.set (0);
    else
        for (int i = 0; i < numWizardSteps && index < numWizardSteps && i <= index + 1; ++i)
            buttons.set ((size_t) i);

    if (closed != ClosedSteps::none)
        buttons.reset (0);

    if (closed == ClosedSteps::connectAndErase)
        buttons.reset (1);

    return buttons;
}

//==============================================================================
juce::String WizardFlow::titleBase() const
{
    // The repeat counter takes the place of the all-ports dot, as in "Firmware Upgrade[3/20]".
    if (modes.repeat)
        return juce::String (plainTitle) + "[" + juce::String (modes.completedUpgrades) + "/"
               + juce::String (WizardModeFlags::repeatLimit) + "]";

    return modes.allPorts ? juce::String (plainTitle) + "." : juce::String (plainTitle);
}

juce::String WizardFlow::title (const juce::String& suffix) const
{
    return suffix.isEmpty() ? titleBase() : titleBase() + ": " + suffix;
}

juce::String WizardFlow::titleAfterAllPortsKey() const
{
    return modes.allPorts ? juce::String (plainTitle) + "." : juce::String (plainTitle);
}

juce::String WizardFlow::titleAfterOfflineKey() const
{
    // Outside repeat mode titleBase() would already carry the all-ports dot, and the append below
    // would double it; hence the plain title.
    auto text = modes.repeat ? titleBase() : juce::String (plainTitle);

    if (modes.allPorts)
        text << ".";

    if (! online)
        text << " [M]";

    return text;
}

//==============================================================================
void WizardFlow::toggleAllPorts()    { modes.allPorts = ! modes.allPorts; }
void WizardFlow::toggleAutomatic()   { modes.automatic = ! modes.automatic; }
void WizardFlow::toggleOnline()      { online = ! online; }

void WizardFlow::toggleRepeat()
{
    modes.repeat = ! modes.repeat;
    modes.stopRequested = false;
}

void WizardFlow::requestStop()
{
    modes.stopRequested = true;
    modes.repeat = false;
}

void WizardFlow::startConnect()
{
    // A switch made with toggleOnline therefore lasts until the next Connect.
    online = onlineAtConstruction;
    modes.stopRequested = false;
}

//==============================================================================
bool WizardFlow::searchForDevices (const std::function<juce::StringArray()>& look,
                                   const std::function<void (int)>& pauseBefore) const
{
    constexpr int waitsPerSearch = 5;
    const int searches = modes.automatic ? 3 : 1;

    // With nothing found, one search looks 1 + 5 + 1 = 7 times, so automatic mode looks up to 21
    // times. A close is noticed between searches; the one under way still goes through its
    // remaining pauses.
    for (int i = 0; i < searches && ! closeRequested; ++i)
    {
        auto found = look();

        for (int wait = 1; wait <= waitsPerSearch && found.isEmpty(); ++wait)
        {
            pauseBefore (wait);
            found = look();
        }

        // One last look: a device that has just appeared is taken rather than waited for again.
        if (found.isEmpty())
            found = look();

        if (! found.isEmpty())
            return true;
    }

    return false;
}

juce::String WizardFlow::searchWaitSuffix (int wait)
{
    return "(" + juce::String (wait) + ")";
}

//==============================================================================
bool WizardFlow::continuesAutomatically() const
{
    return modes.automatic && ! closeRequested;
}

std::optional<WizardStep> WizardFlow::nextStep (WizardStep finished, StepEnd end)
{
    // A step given up for a close starts nothing.
    if (end == StepEnd::abandoned)
        return std::nullopt;

    if (finished == WizardStep::upgrade)
        return nextAfterUpgrade();

    if (! continuesAutomatically())
        return std::nullopt;

    switch (finished)
    {
        // Only a recognised device, and only a device in upgrade mode, is taken further unasked.
        case WizardStep::connect:  if (end == StepEnd::succeeded) return WizardStep::erase; break;
        case WizardStep::erase:    if (end == StepEnd::succeeded) return WizardStep::activate; break;

        // A port that would not open, or a download that failed, still leads on: the upload
        // then fails with the text that says what is missing.
        case WizardStep::activate: if (end != StepEnd::stopped) return WizardStep::obtainFirmware; break;

        case WizardStep::obtainFirmware:
            // A stop request does not break the chain at Connect, Erase or Activate; it is tested
            // here, before the upload would start.
            if (end != StepEnd::stopped && ! modes.stopRequested)
                return WizardStep::upgrade;
            break;

        case WizardStep::none:
        case WizardStep::upgrade:
            break;
    }

    return std::nullopt;
}

std::optional<WizardStep> WizardFlow::nextAfterUpgrade()
{
    // A failed upload is repeated as well: it counts nothing, so the limit waits for successes.
    if (! continuesAutomatically() || modes.stopRequested || ! modes.repeat)
        return std::nullopt;

    // setStep has already counted the upgrade that just ended, so after the 20th success the test
    // is 20 < 20 and the chain ends.
    if (modes.completedUpgrades < WizardModeFlags::repeatLimit)
        return WizardStep::connect;

    // Repeat mode itself stays on; from 0, a later run can count to the limit again.
    modes.completedUpgrades = 0;
    return std::nullopt;
}
}
