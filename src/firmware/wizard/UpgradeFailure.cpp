/*
 * Builds and converts step results: fail pairs a kind with its text, from gives a plain
 * juce::Result a kind, and toResult drops the kind but keeps the text.
 */
#include "UpgradeFailure.h"

namespace tarvik
{
UpgradeResult UpgradeResult::fail (UpgradeFailureKind kind, const juce::String& text)
{
    // A failure must say which: `none` is success.
    jassert (kind != UpgradeFailureKind::none);
    UpgradeResult result;
    result.failure = { kind, text };
    return result;
}

UpgradeResult UpgradeResult::from (const juce::Result& result, UpgradeFailureKind kindOnFailure)
{
    return result.wasOk() ? ok() : fail (kindOnFailure, result.getErrorMessage());
}

juce::Result UpgradeResult::toResult() const
{
    return wasOk() ? juce::Result::ok() : juce::Result::fail (failure.text);
}
}
