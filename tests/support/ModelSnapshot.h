#pragma once

#include <gtest/gtest.h>
#include "model/MappingIds.h"
#include "model/OrvPlus.h"
#include <vector>

// Everything of a model that a load may change, or that decides what the device is sent and
// what every control shows: the tree as text, the current map and protocol, the working tables.
struct ModelSnapshot
{
    juce::String tree, currentMode;
    Protocol protocol = Protocol::mackie;
    ProtocolTables tables;

    explicit ModelSnapshot (const OrvPlus& model)
        : tree (model.getRoot().toXmlString()),
          currentMode (model.getCurrentMap()[MappingIds::mode].toString()),
          protocol (model.getProtocol()),
          tables (model.getTables())
    {
    }
};

inline bool operator== (const ProtocolTables& a, const ProtocolTables& b)
{
    return a.mackieTable == b.mackieTable && a.logicTable == b.logicTable && a.userMcpTable == b.userMcpTable
        && a.userHuiFunction == b.userHuiFunction && a.userHuiAddress == b.userHuiAddress
        && a.userHuiKnobAddress == b.userHuiKnobAddress && a.userHuiFaderAddress == b.userHuiFaderAddress
        && a.userHuiJogAddress == b.userHuiJogAddress;
}

inline void expectSameModel (const ModelSnapshot& before, const OrvPlus& model)
{
    const ModelSnapshot after (model);
    EXPECT_EQ (before.tree, after.tree);
    EXPECT_EQ (before.currentMode, after.currentMode);
    EXPECT_EQ (before.protocol, after.protocol);
    EXPECT_TRUE (before.tables == after.tables);
}
