#include "OrvPlus.h"
#include "MappingIds.h"

namespace
{
    // Under usrdef-hui a knob, the fader and a jog-wheel control keep their HUI function in
    // `value`: the fader's transmitted row depends on it, and a saved map gives its functions
    // back to the working tables through it. A button's value is the function its address names.
    bool keepsFunctionInValue (Protocol p, int n)
    {
        return p == Protocol::usrdefHui && kindOfControl (n) != ControlKind::button;
    }
}

// The device surface shows the tables, not whatever the tree last held: before any button is
// bound, every control of the current map is rewritten from the working tables.
void OrvPlus::rewriteDerivedProperties (bool jogUsesControlTable)
{
    const auto p = getProtocol();
    auto controls = getCurrentMap().getChildWithName (MappingIds::controls);

    for (auto control : controls)
    {
        if (! control.hasType (MappingIds::control))
            continue;

        const auto n = intProperty (control, MappingIds::id);

        if (! isControlId (n))
            continue;

        control.setProperty (MappingIds::value1, readControlHuiByte (p, n, 1), nullptr);
        control.setProperty (MappingIds::value2, readControlHuiByte (p, n, 2), nullptr);
        control.setProperty (MappingIds::value,
                             keepsFunctionInValue (p, n) ? getTables().userHuiFunction[(size_t) (n - 1)]
                                                         : readControlValue (p, n, jogUsesControlTable),
                             nullptr);
        control.setProperty (MappingIds::type,
                             isHuiFamily (p) ? toKey (MessageType::cc)
                                             : messageTypeKeyOfNibble (readControlType (p, n)),
                             nullptr);
        control.setProperty (MappingIds::chan, readControlChannel (p, n), nullptr);
    }
}
