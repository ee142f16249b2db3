/*
 * Puts a saved map and saved tables back by overwriting the model's own, which stay the same
 * objects.
 */
#include "OrvPlus.h"
#include "MappingIds.h"

void OrvPlus::restoreMap (const juce::ValueTree& copyOfMap)
{
    auto map = getRoot().getChildWithProperty (MappingIds::mode, copyOfMap[MappingIds::mode]);

    if (map.isValid())
        map.copyPropertiesAndChildrenFrom (copyOfMap.createCopy(), nullptr);
}

void OrvPlus::restoreTables (const ProtocolTables& tables)
{
    getTables() = tables;
}
